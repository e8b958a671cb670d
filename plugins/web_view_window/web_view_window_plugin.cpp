// Web pages in windows of their own (web view window), shown through the web page host. The
// application learns of each top-level address the page asks for and of the window's closing on
// "kelvora/web_view_window/events" ("urlRequested" {id, url}, "closed" {id}).

#include "web_view_window/web_view_window_plugin.h"

#include <QSet>
#include <memory>

#include "common/plugin_support.h"
#include "common/web_page_host.h"

namespace {

const QString kChannel = QStringLiteral("kelvora/web_view_window");

struct Windows : std::enable_shared_from_this<Windows> {
  Messenger* messenger = nullptr;
  QSet<int> open;
  bool listening = false;

  // The host is the program's shared one; it is looked at only when a page is asked for, so the
  // web page process starts with the first page and not before.
  WebPageHost& host() {
    WebPageHost& shared = WebPageHost::shared();
    if (!listening) {
      listening = true;
      // The reports stop with the plug-in (its messenger goes with the engine).
      std::weak_ptr<Windows> self = weak_from_this();
      QObject::connect(&shared, &WebPageHost::urlRequested, &shared, [self](int id, const QUrl& url) {
        auto windows = self.lock();
        if (windows && windows->open.contains(id))
          plugin::report(windows->messenger, kChannel, QStringLiteral("urlRequested"),
                         {{QStringLiteral("id"), id}, {QStringLiteral("url"), url.toString()}});
      });
      QObject::connect(&shared, &WebPageHost::closed, &shared, [self](int id) {
        auto windows = self.lock();
        if (windows && windows->open.remove(id))
          plugin::report(windows->messenger, kChannel, QStringLiteral("closed"), {{QStringLiteral("id"), id}});
      });
    }
    return shared;
  }
};

}  // namespace

void WebViewWindowPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  auto windows = std::make_shared<Windows>();
  windows->messenger = registrar->messenger();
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
      if (!WebPageHost::isWebAddress(request.url))
        return plugin::fail(QStringLiteral("refused"), QStringLiteral("Only web addresses can be opened"));
      WebPageHost& host = windows->host();
      const int opened = host.open(request);
      if (opened == 0)
        return plugin::fail(QStringLiteral("refused"), QStringLiteral("Only web addresses can be opened"));
      if (host.kind() == QLatin1String("window")) windows->open.insert(opened);
      return plugin::ok(QVariantMap{{QStringLiteral("id"), opened}, {QStringLiteral("shownIn"), host.kind()}});
    }
    if (call.method == QLatin1String("close"))
      return plugin::ok(windows->open.contains(id) && windows->host().close(id));
    if (call.method == QLatin1String("raise"))
      return plugin::ok(windows->open.contains(id) && windows->host().raise(id));
    return methodNotImplemented(QStringLiteral("web_view_window"), call.method);
  });
}
