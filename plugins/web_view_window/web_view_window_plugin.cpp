// A web page for the application (web view window), shown through the web page host.

#include "web_view_window/web_view_window_plugin.h"

#include <memory>

#include "common/plugin_support.h"
#include "common/web_page_host.h"

void WebViewWindowPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  std::shared_ptr<WebPageHost> host = WebPageHost::create();
  plugin::answerOn(
      registrar, QStringLiteral("kelvora/web_view_window"), [host](const MethodCall& call) -> MethodResult {
        if (call.method != QLatin1String("open"))
          return methodNotImplemented(QStringLiteral("web_view_window"), call.method);
        const QVariantMap a = plugin::args(call);
        const QString shownIn =
            host->open(QUrl(a.value(QStringLiteral("url")).toString()), a.value(QStringLiteral("title")).toString());
        if (shownIn.isEmpty())
          return plugin::fail(QStringLiteral("refused"), QStringLiteral("Only web addresses can be opened"));
        return plugin::ok(shownIn);
      });
}
