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

// Reports an event to the application on "<channel>/events", where the application answers if it
// listens; nothing waits for the answer.
inline void report(Messenger* messenger, const QString& channel, QString method, QVariantMap arguments) {
  MethodCall call{std::move(method), std::move(arguments)};
  [[maybe_unused]] QCoro::Task<MethodResult> answered =
      messenger->invokeMethod(channel + QStringLiteral("/events"), std::move(call));
}

// Registers a handler that answers every method synchronously.
template <class Handle>
void answerOn(PluginRegistrar* registrar, const QString& channel, Handle handle) {
  registrar->messenger()->setMethodHandler(
      channel, [handle](MethodCall call) -> QCoro::Task<MethodResult> { co_return handle(call); });
}

}  // namespace plugin
