#include "core/platform/platform_channels.h"

namespace {
Messenger* currentMessenger = nullptr;
}

void setPlatformMessenger(Messenger* messenger) { currentMessenger = messenger; }

Messenger* platformMessenger() { return currentMessenger; }

QCoro::Task<MethodResult> invokePlatform(QString channel, QString method, QVariant arguments) {
  if (!currentMessenger) {
    co_return std::unexpected(MethodError{QStringLiteral("unavailable"), QStringLiteral("No engine messenger")});
  }
  // Built apart from the co_await: g++ 12 destroys a temporary made inside it twice.
  MethodCall call{std::move(method), std::move(arguments)};
  co_return co_await currentMessenger->invokeMethod(std::move(channel), std::move(call));
}
