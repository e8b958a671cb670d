// Network connectivity: what the system knows of the link (online, offline or unknown). The
// application's own reachability check still decides whether the service can be reached.

#include "connectivity/connectivity_plugin.h"

#include <QNetworkInformation>

#include "common/plugin_support.h"

namespace {

QString currentState() {
  if (!QNetworkInformation::instance() &&
      !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    return QStringLiteral("unknown");
  }
  switch (QNetworkInformation::instance()->reachability()) {
    case QNetworkInformation::Reachability::Online: return QStringLiteral("online");
    case QNetworkInformation::Reachability::Disconnected: return QStringLiteral("offline");
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site: return QStringLiteral("local");
    default: return QStringLiteral("unknown");
  }
}

}  // namespace

void ConnectivityPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  plugin::answerOn(registrar, QStringLiteral("kelvora/connectivity"), [](const MethodCall& call) -> MethodResult {
    if (call.method == QLatin1String("check")) return plugin::ok(currentState());
    return methodNotImplemented(QStringLiteral("connectivity"), call.method);
  });
}
