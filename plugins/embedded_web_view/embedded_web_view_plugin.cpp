// A web page for the application (embedded web view), shown through the web page host.

#include "embedded_web_view/embedded_web_view_plugin.h"

#include <memory>

#include "common/plugin_support.h"
#include "common/web_page_host.h"

void EmbeddedWebViewPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  std::shared_ptr<WebPageHost> host = WebPageHost::create();
  plugin::answerOn(
      registrar, QStringLiteral("kelvora/embedded_web_view"), [host](const MethodCall& call) -> MethodResult {
        if (call.method != QLatin1String("open"))
          return methodNotImplemented(QStringLiteral("embedded_web_view"), call.method);
        const QVariantMap a = plugin::args(call);
        const QString shownIn =
            host->open(QUrl(a.value(QStringLiteral("url")).toString()), a.value(QStringLiteral("title")).toString());
        if (shownIn.isEmpty())
          return plugin::fail(QStringLiteral("refused"), QStringLiteral("Only web addresses can be opened"));
        return plugin::ok(shownIn);
      });
}
