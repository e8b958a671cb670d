/*
 * Chooses how web pages are shown and keeps the one host that callers of shared() use. shared()
 * builds it through create(), which takes the separate web page process when that support is
 * compiled in and its executable is found, and the system's browser otherwise. Both kinds of host
 * test an address with isWebAddress() before opening it.
 */
#include "common/web_page_host.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>

#include "kelvora/build_settings.h"

#ifdef KELVORA_HAS_WEB_PAGE_PROCESS
#include "common/web_page_process_host.h"
#endif

namespace {

// Pages open in the system's browser: nothing to close, raise or capture afterwards.
class SystemBrowserHost : public WebPageHost {
 public:
  QString kind() const override { return QStringLiteral("browser"); }
  int open(const Request& request) override {
    if (!isWebAddress(request.url) || !QDesktopServices::openUrl(request.url)) return 0;
    // Counts from 1, because 0 means refused.
    return ++opened_;
  }
  bool close(int) override { return false; }
  bool raise(int) override { return false; }
  bool capture(int, const QString&) override { return false; }

 private:
  int opened_ = 0;
};

}  // namespace

bool WebPageHost::isWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

QString WebPageHost::defaultProfileFolder() {
  const QString company = QString::fromUtf8(buildSettings::companyName.data(), buildSettings::companyName.size());
  const QString product = QString::fromUtf8(buildSettings::productName.data(), buildSettings::productName.size());
#ifdef Q_OS_WIN
  // The user's own roaming application data, beside the program's database.
  QString base = qEnvironmentVariable("APPDATA");
  if (base.isEmpty()) base = QDir::homePath();
#else
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
  return QDir(base).filePath(company + QLatin1Char('/') + product + QStringLiteral("/web_profile"));
}

std::unique_ptr<WebPageHost> WebPageHost::create(const QString& profileFolder) {
#ifdef KELVORA_HAS_WEB_PAGE_PROCESS
  const QString program = WebPageProcessHost::program();
  if (!program.isEmpty()) return std::make_unique<WebPageProcessHost>(program, profileFolder);
#else
  Q_UNUSED(profileFolder);
#endif
  return std::make_unique<SystemBrowserHost>();
}

WebPageHost& WebPageHost::shared() {
  // Becomes null when the application object deletes the host, so a later call builds a new one
  // instead of returning a dangling reference.
  static QPointer<WebPageHost> host;
  if (!host) {
    // release() gives up ownership here; the parent set below takes it over.
    host = create(defaultProfileFolder()).release();
    // Ends with the application object, which ends the web page process.
    host->setParent(QCoreApplication::instance());
  }
  return *host;
}
