#pragma once

#include <QCoroTask>
#include <memory>

#include "core/network/reachability_checker.h"

// Whether the device is online, as repositories ask before they call the service.
class ConnectionChecker {
 public:
  virtual ~ConnectionChecker() = default;
  virtual QCoro::Task<bool> isConnected() = 0;
};

// Asks the shared reachability checker.
class ConnectionCheckerImp : public ConnectionChecker {
 public:
  explicit ConnectionCheckerImp(std::shared_ptr<ReachabilityChecker> internetConnection)
      : internetConnection_(std::move(internetConnection)) {}

  QCoro::Task<bool> isConnected() override { return internetConnection_->hasConnection(); }

 private:
  std::shared_ptr<ReachabilityChecker> internetConnection_;
};
