/*
 * Turns the texts of the build settings into addresses and, in a build that allows it, swaps their
 * origin for one named by the environment. Hosts pass through fromBuild and probes through
 * probeUrls; both rely on moved, which leaves an address at another origin unchanged.
 */
#include "core/apis/build_addresses.h"

#include <kelvora/build_settings.h>

#include <string_view>

namespace {

QString text(std::string_view setting) { return QString::fromUtf8(setting.data(), qsizetype(setting.size())); }

// Scheme, host and port of an address, as it is written in the build settings.
QString originOf(std::string_view setting) {
  return QUrl(text(setting)).adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

// `address` with `origin` in front replaced by the environment's `variable`, when it is set.
QString moved(QString address, const QString& origin, const char* variable) {
  if constexpr (buildSettings::addressesFromEnvironment) {
    // Trailing slashes go, because the rest of the address brings its own.
    QString replacement = qEnvironmentVariable(variable);
    while (replacement.endsWith(QLatin1Char('/'))) replacement.chop(1);
    // A plain prefix is not enough: an origin with port 80 also begins an address with port 8080,
    // so the end or a slash must follow.
    const bool atOrigin = address.startsWith(origin) &&
                          (address.size() == origin.size() || address.at(origin.size()) == QLatin1Char('/'));
    if (!replacement.isEmpty() && !origin.isEmpty() && atOrigin) address.replace(0, origin.size(), replacement);
  }
  return address;
}

QString fromBuild(std::string_view setting) {
  return moved(text(setting), originOf(buildSettings::serviceHost), "KELVORA_SERVICE_HOST");
}

}  // namespace

namespace buildAddresses {

QString serviceHost() { return fromBuild(buildSettings::serviceHost); }
QString webSiteHost() { return fromBuild(buildSettings::webSiteHost); }
QString scholarshipSiteHost() { return fromBuild(buildSettings::scholarshipSiteHost); }
QString analyticsCollectHost() { return fromBuild(buildSettings::analyticsCollectHost); }
QString cardGatewayHost() { return fromBuild(buildSettings::cardGatewayHost); }

QList<QUrl> probeUrls() {
  QList<QUrl> urls;
  // The first probe sets the origin to replace, so the list must not be empty.
  const QString probeOrigin = originOf(buildSettings::probeUrls.front());
  for (std::string_view url : buildSettings::probeUrls)
    urls.push_back(QUrl(moved(text(url), probeOrigin, "KELVORA_PROBE_HOST")));
  return urls;
}

}  // namespace buildAddresses
