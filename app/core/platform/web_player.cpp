/*
 * Remembers one player window by id and address, and decides from that whether to raise it,
 * replace it or open the first. The closing report empties the record and may arrive while play is
 * suspended, so the record is tested again after an await. When opening fails, the address goes to
 * the system's browser and nothing is remembered.
 */
#include "core/platform/web_player.h"

#include <QDesktopServices>
#include <QVariantMap>

#include "core/platform/platform_channels.h"
#include "core/platform/web_view_window.h"

namespace {

struct Shown {
  int id = 0;
  QUrl address;
};
std::optional<Shown> shown;

// The window's closing, whoever closed it, forgets it.
void listenForClosing() {
  WebPageEvents& events = WebPageEvents::instance();
  // Repeated on each play because the messenger may have been exchanged; the flag below keeps the
  // signal connection from being made twice.
  events.listen();
  static bool connected = false;
  if (connected) return;
  connected = true;
  QObject::connect(&events, &WebPageEvents::closed, &events, [](int id) {
    // A late report about a replaced window must not forget its successor: with window 8
    // remembered, closed(7) changes nothing.
    if (shown && id == shown->id) shown.reset();
  });
}

}  // namespace

std::optional<int> WebPlayer::shownWindow() { return shown ? std::optional<int>(shown->id) : std::nullopt; }

QCoro::Task<std::optional<int>> WebPlayer::play(QUrl address, QString title) {
  listenForClosing();
  if (shown && shown->address == address) {
    QVariant which = QVariantMap{{QStringLiteral("id"), shown->id}};
    QString channel = channels::webViewWindow;
    QString method = QStringLiteral("raise");
    const MethodResult raised = co_await invokePlatform(std::move(channel), std::move(method), std::move(which));
    // The window may have closed during the await, so the record is tested before its id is read.
    // A raise that fails falls through to closing and opening afresh.
    if (raised && raised->toBool() && shown) co_return shown->id;
  }
  if (shown) {
    QVariant which = QVariantMap{{QStringLiteral("id"), shown->id}};
    // Forgotten after its id is copied and before the await, so shownWindow does not name a window
    // that is being closed.
    shown.reset();
    QString channel = channels::webViewWindow;
    QString method = QStringLiteral("close");
    co_await invokePlatform(std::move(channel), std::move(method), std::move(which));
  }
  QVariant arguments = QVariantMap{{QStringLiteral("url"), address.toString()},
                                   {QStringLiteral("title"), title},
                                   {QStringLiteral("width"), 1280},
                                   {QStringLiteral("height"), 720},
                                   {QStringLiteral("player"), true}};
  QString channel = channels::webViewWindow;
  QString method = QStringLiteral("open");
  const MethodResult result = co_await invokePlatform(std::move(channel), std::move(method), std::move(arguments));
  if (!result) {
    // Without a web-view window the system's browser plays it.
    QDesktopServices::openUrl(address);
    co_return std::nullopt;
  }
  const QVariantMap answer = result->toMap();
  // Here the plug-in has already sent the page to the browser, so openUrl is not called a second
  // time.
  if (answer.value(QStringLiteral("shownIn")).toString() == QLatin1String("browser")) co_return std::nullopt;
  const int id = answer.value(QStringLiteral("id")).toInt();
  shown = Shown{id, address};
  co_return id;
}
