/*
 * Turns the web page plug-ins' reports into Qt signals, and wraps the calls that open, close and
 * raise page windows. Reports from both event channels reach the one WebPageEvents object, whose
 * receivers tell pages apart by id. Opening a window registers the handlers first, so that early
 * reports find them; close and raise do not register them.
 */
#include "core/platform/web_view_window.h"

#include <QVariantMap>

#include "core/platform/platform_channels.h"

WebPageEvents& WebPageEvents::instance() {
  // Created on first use and not deleted, so it stays valid for receivers while other statics are
  // destroyed at exit.
  static WebPageEvents* events = new WebPageEvents;
  return *events;
}

void WebPageEvents::listen() {
  // Without a messenger nothing is recorded, so a later call can still register. The two handlers
  // are set together, which is why testing one channel is enough.
  Messenger* messenger = platformMessenger();
  // A messenger set anew (even at the same address) has none of our handlers yet.
  if (!messenger || (messenger == listeningOn_ && messenger->hasHandler(channels::webViewWindowEvents))) return;
  listeningOn_ = messenger;
  auto report = [](MethodCall call) -> QCoro::Task<MethodResult> {
    const QVariantMap args = call.arguments.toMap();
    const int id = args.value(QStringLiteral("id")).toInt();
    if (call.method == QLatin1String("urlRequested")) {
      // Directly connected slots run inside this emit, before the plug-in gets its answer.
      emit instance().urlRequested(id, QUrl(args.value(QStringLiteral("url")).toString()));
    } else if (call.method == QLatin1String("closed")) {
      emit instance().closed(id);
    }
    // An unknown method emits nothing but is still answered as a success with an empty value.
    co_return QVariant();
  };
  messenger->setMethodHandler(channels::webViewWindowEvents, report);
  messenger->setMethodHandler(channels::embeddedWebViewEvents, report);
}

namespace web_view_window {

QCoro::Task<std::optional<int>> open(QUrl address, QString title, QSize size) {
  WebPageEvents::instance().listen();
  QVariant arguments = QVariantMap{{QStringLiteral("url"), address.toString()},
                                   {QStringLiteral("title"), title},
                                   {QStringLiteral("width"), size.width()},
                                   {QStringLiteral("height"), size.height()}};
  QString channel = channels::webViewWindow;
  QString method = QStringLiteral("open");
  const MethodResult result = co_await invokePlatform(std::move(channel), std::move(method), std::move(arguments));
  if (!result) co_return std::nullopt;
  const QVariantMap answer = result->toMap();
  // A successful answer can still mean that there is no window to control, so this is tested
  // before an id is read.
  if (answer.value(QStringLiteral("shownIn")).toString() == QLatin1String("browser")) co_return std::nullopt;
  co_return answer.value(QStringLiteral("id")).toInt();
}

QCoro::Task<bool> close(int id) {
  QVariant which = QVariantMap{{QStringLiteral("id"), id}};
  QString channel = channels::webViewWindow;
  QString method = QStringLiteral("close");
  const MethodResult result = co_await invokePlatform(std::move(channel), std::move(method), std::move(which));
  // The result is tested first because an error holds no value to read. A failed call and an
  // answer of false look the same to the caller.
  co_return result && result->toBool();
}

QCoro::Task<bool> raise(int id) {
  QVariant which = QVariantMap{{QStringLiteral("id"), id}};
  QString channel = channels::webViewWindow;
  QString method = QStringLiteral("raise");
  const MethodResult result = co_await invokePlatform(std::move(channel), std::move(method), std::move(which));
  co_return result && result->toBool();
}

}  // namespace web_view_window
