#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The addresses that the build settings name: the service, the web sites, the gateways and the
// reachability probes. A build made for the tests (KELVORA_ADDRESSES_FROM_ENVIRONMENT) lets the
// environment's KELVORA_SERVICE_HOST and KELVORA_PROBE_HOST take the place of the local demo
// service's two origins, so that several runs of the whole program each talk to a service of
// their own; a build for students reads no address from the environment.
namespace buildAddresses {

QString serviceHost();
QString webSiteHost();
QString scholarshipSiteHost();
QString analyticsCollectHost();
QString cardGatewayHost();
QList<QUrl> probeUrls();

}  // namespace buildAddresses
