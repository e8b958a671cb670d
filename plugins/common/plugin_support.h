#pragma once

// Small helpers the plug-ins share: reading call arguments and answering calls.

#include <QVariantMap>

#include "engine/messenger.h"

namespace plugin {

inline QVariantMap args(const MethodCall& call) { return call.arguments.toMap(); }

inline MethodResult ok(QVariant value = {}) { return MethodResult(std::move(value)); }

inline MethodResult fail(QString code, QString message) {
  return std::unexpected(MethodError{std::move(code), std::move(message)});
}

// Registers a handler that answers every method synchronously.
template <class Handle>
void answerOn(PluginRegistrar* registrar, const QString& channel, Handle handle) {
  registrar->messenger()->setMethodHandler(
      channel, [handle](MethodCall call) -> QCoro::Task<MethodResult> { co_return handle(call); });
}

}  // namespace plugin
