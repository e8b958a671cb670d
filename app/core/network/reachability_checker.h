#pragma once

#include <QCoroTask>
#include <QList>
#include <QUrl>
#include <memory>

// Tells whether the internet can be reached: one HEAD request to each probe address at once,
// 3 s each; true on the first 200, false once all have failed. The service's own host is never
// probed, so a reachable service alone does not count as being online.
class ReachabilityChecker {
 public:
  ReachabilityChecker(QList<QUrl> probes, QUrl serviceHost, int timeoutMs = 3000);
  virtual ~ReachabilityChecker() = default;

  // The process's one checker over the probe addresses of the build settings.
  static std::shared_ptr<ReachabilityChecker> shared();

  virtual QCoro::Task<bool> hasConnection();

  const QList<QUrl>& probes() const { return probes_; }

 private:
  QList<QUrl> probes_;
  int timeoutMs_;
};
