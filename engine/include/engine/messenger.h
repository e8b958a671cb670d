#pragma once

// Named method channels between the application and the native plug-ins. Both sides share one
// Messenger: a plug-in registers a handler for its channel, the application invokes methods on
// it. Header-only, so the application library and the program need not link each other.

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QVariant>
#include <expected>
#include <functional>
#include <utility>

// One call on a channel: the method's name and its arguments (maps, lists and plain values).
struct MethodCall {
  QString method;
  QVariant arguments;
};

// A call that failed: a code ("notImplemented", "unavailable", ...) and a readable message.
struct MethodError {
  QString code;
  QString message;
};

using MethodResult = std::expected<QVariant, MethodError>;
using MethodHandler = std::function<QCoro::Task<MethodResult>(MethodCall)>;

inline MethodResult methodNotImplemented(const QString& channel, const QString& method) {
  return std::unexpected(MethodError{QStringLiteral("notImplemented"),
                                     QStringLiteral("No handler for %1 on channel %2").arg(method, channel)});
}

// The switchboard of named channels.
class Messenger {
 public:
  virtual ~Messenger() = default;
  // Sets the channel's handler; an empty handler removes it.
  virtual void setMethodHandler(const QString& channel, MethodHandler handler) = 0;
  virtual bool hasHandler(const QString& channel) const = 0;
  // Calls the channel's handler; a channel without one answers "notImplemented".
  virtual QCoro::Task<MethodResult> invokeMethod(QString channel, MethodCall call) = 0;
};

// The plain in-process messenger the engine runs, and tests use with fake handlers.
class ChannelMessenger : public Messenger {
 public:
  void setMethodHandler(const QString& channel, MethodHandler handler) override {
    if (handler) {
      handlers_.insert(channel, std::move(handler));
    } else {
      handlers_.remove(channel);
    }
  }

  bool hasHandler(const QString& channel) const override { return handlers_.contains(channel); }

  QCoro::Task<MethodResult> invokeMethod(QString channel, MethodCall call) override {
    auto it = handlers_.constFind(channel);
    if (it == handlers_.constEnd()) co_return methodNotImplemented(channel, call.method);
    // A copy: the handler may replace itself while the call waits.
    MethodHandler handler = *it;
    co_return co_await handler(std::move(call));
  }

 private:
  QHash<QString, MethodHandler> handlers_;
};

class QWidget;

// A plug-in's handle on the engine: the messenger and the engine's view.
class PluginRegistrar {
 public:
  virtual ~PluginRegistrar() = default;
  virtual Messenger* messenger() = 0;
  // The widget that shows the application; its window() is the main window once attached.
  virtual QWidget* view() = 0;
  // Asked when the user closes the main window (its close button, Alt+F4); answering false keeps
  // the window open. One handler for the engine: a later one replaces it, an empty one removes it.
  // Without a handler the window closes.
  virtual void setCloseRequestHandler(std::function<bool()> handler) { (void)handler; }
};
