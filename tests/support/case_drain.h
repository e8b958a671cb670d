#pragma once

// Many cases share one process and the program's service address is the process's: work that a
// case leaves running (a holder's last check: a database read, then a call to the service) would
// otherwise resume in the next case and reach that case's service. As each case ends, that work
// runs to its end, against nothing once the case's service has gone.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <chrono>
#include <cstdio>
#include <string>

#include "shell/startup/app_startup.h"

class CaseDrain : public ::testing::EmptyTestEventListener {
 public:
  explicit CaseDrain(std::chrono::milliseconds limit = std::chrono::seconds(10)) : limit_(limit) {}

  void OnTestEnd(const ::testing::TestInfo& info) override {
    if (!QCoreApplication::instance()) return;
    if (!finishPendingWork(limit_))
      std::fprintf(stderr, "[  WARNING ] %s.%s left work running past %lld ms: %s\n", info.test_suite_name(),
                   info.name(), static_cast<long long>(limit_.count()), workStillRunning().c_str());
  }

 private:
  std::chrono::milliseconds limit_;
};
