#include "common/web_page_host.h"

#include <QDesktopServices>

namespace {

class SystemBrowserHost : public WebPageHost {
 public:
  QString open(const QUrl& url, const QString&) override {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return {};
    return QDesktopServices::openUrl(url) ? QStringLiteral("browser") : QString();
  }
};

}  // namespace

std::unique_ptr<WebPageHost> WebPageHost::create() { return std::make_unique<SystemBrowserHost>(); }
