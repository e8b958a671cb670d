#pragma once

// The fake service with the reachability probes on a server of their own, as the program meets
// them: the service address points at the service, and the probes answer 200 while `online` or
// sit on a port nobody listens on. The whole program built against the demo service finds them on
// the demo ports instead, and goes offline when the probes answer with a failure.

#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <string>

#include "core/apis/service_address.h"
#include "core/network/connection_checker.h"
#include "core/network/reachability_checker.h"
#include "support/closed_port.h"
#include "support/fake_service.h"

struct ServiceWithProbes {
  FakeService service;
  FakeService probes;
  std::optional<ServiceAddress::Override> address;
  bool online = true;  // whether the probes answer

  // Ports 0: the system chooses.
  explicit ServiceWithProbes(int servicePort = 0, int probePort = 0) : service(servicePort), probes(probePort) {
    answerProbes(200);
    address.emplace(QString::fromStdString(service.baseUrl()));
  }

  // Every probe, on any path, is answered with this status.
  void answerProbes(int status) {
    probes.setFallback([status](const RecordedRequest&) {
      return std::optional<FakeReply>(FakeReply::text(status, "", "text/plain"));
    });
  }

  // Nothing answers at the service's address any more.
  void serviceDown() {
    address.reset();
    address.emplace(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
  }

  // The four probe addresses, on the probe server or, offline, on a port nobody listens on.
  QList<QUrl> probeUrls() const {
    const std::string base = online ? probes.baseUrl() : "http://127.0.0.1:" + std::to_string(closedPort());
    QList<QUrl> urls;
    for (int i = 0; i < 4; ++i) urls.push_back(QUrl(QString::fromStdString(base + "/probe")));
    return urls;
  }

  std::shared_ptr<ReachabilityChecker> reachability() const {
    return std::make_shared<ReachabilityChecker>(probeUrls(), QUrl(QString::fromStdString(service.baseUrl())));
  }

  std::shared_ptr<ConnectionChecker> checker() const { return std::make_shared<ConnectionCheckerImp>(reachability()); }
};
