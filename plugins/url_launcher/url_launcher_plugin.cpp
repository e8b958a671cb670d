// URL launching: hands http(s), mailto and tel addresses to the system; nothing else.

#include "url_launcher/url_launcher_plugin.h"

#include <QDesktopServices>
#include <QUrl>

#include "common/plugin_support.h"

namespace {

// Both channel methods go through this check, so canLaunch and launch agree on what is allowed;
// "example.com" has no scheme and gives false.
bool isLaunchable(const QUrl& url) {
  static const QStringList schemes = {"http", "https", "mailto", "tel"};
  return url.isValid() && schemes.contains(url.scheme().toLower());
}

}  // namespace

void UrlLauncherPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  plugin::answerOn(registrar, QStringLiteral("kelvora/url_launcher"), [](const MethodCall& call) -> MethodResult {
    // A missing url argument becomes an empty, invalid QUrl, so both methods answer false instead
    // of failing.
    const QUrl url(plugin::args(call).value(QStringLiteral("url")).toString());
    if (call.method == QLatin1String("canLaunch")) return plugin::ok(isLaunchable(url));
    if (call.method == QLatin1String("launch")) {
      // Checked here too, since a caller may launch without asking canLaunch first.
      if (!isLaunchable(url)) return plugin::ok(false);
      return plugin::ok(QDesktopServices::openUrl(url));
    }
    return methodNotImplemented(QStringLiteral("url_launcher"), call.method);
  });
}
