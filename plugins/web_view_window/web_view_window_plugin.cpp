// Web pages in windows of their own (web view window), shown through the web page host. The
// application learns of each top-level address the page asks for and of the window's closing on
// "kelvora/web_view_window/events" ("urlRequested" {id, url}, "closed" {id}).

#include "web_view_window/web_view_window_plugin.h"

#include <memory>

#include "common/open_pages.h"
#include "common/plugin_support.h"
#include "common/web_page_host.h"

namespace {

const QString kChannel = QStringLiteral("kelvora/web_view_window");

}  // namespace

void WebViewWindowPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  auto windows = std::make_shared<OpenPages>(registrar->messenger(), kChannel, true);
  plugin::answerOn(registrar, kChannel, [windows](const MethodCall& call) -> MethodResult {
    const QVariantMap a = plugin::args(call);
    const int id = a.value(QStringLiteral("id")).toInt();
    if (call.method == QLatin1String("open")) {
      WebPageHost::Request request;
      request.url = QUrl(a.value(QStringLiteral("url")).toString());
      request.title = a.value(QStringLiteral("title")).toString();
      request.size =
          QSize(a.value(QStringLiteral("width"), 1280).toInt(), a.value(QStringLiteral("height"), 720).toInt());
      request.player = a.value(QStringLiteral("player")).toBool();
      // Refused before the host is touched: a refused address starts nothing.
      if (!WebPageHost::isWebAddress(request.url)) return OpenPages::refused();
      const int opened = windows->open(request);
      if (opened == 0) return OpenPages::refused();
      return plugin::ok(
          QVariantMap{{QStringLiteral("id"), opened}, {QStringLiteral("shownIn"), windows->host().kind()}});
    }
    if (call.method == QLatin1String("close")) return plugin::ok(windows->contains(id) && windows->host().close(id));
    if (call.method == QLatin1String("raise")) return plugin::ok(windows->contains(id) && windows->host().raise(id));
    return methodNotImplemented(QStringLiteral("web_view_window"), call.method);
  });
}
