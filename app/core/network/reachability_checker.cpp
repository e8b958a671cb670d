/*
 * Turns several parallel HEAD requests into a single yes or no. The constructor filters the probe
 * list once; each hasConnection() call then builds its own ProbeRace, feeds it from the replies'
 * finished signals and sleeps until it emits. Calls share only the probe list and the timeout.
 */
#include "core/network/reachability_checker.h"

#include <QCoroSignal>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "core/apis/build_addresses.h"
#include "core/network/http_client.h"

namespace {

bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
             b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

// Collects the probe answers and announces the verdict once: the first 200, or all failed.
class ProbeRace : public QObject {
  Q_OBJECT
 public:
  explicit ProbeRace(int pending) : pending_(pending) {}

  // With three probes, two failures leave pending_ at 1 and stay silent; a third emits false,
  // whereas a 200 at any point emits true at once.
  void answer(bool ok) {
    if (decided_) return;
    --pending_;
    if (ok || pending_ == 0) {
      decided_ = true;
      Q_EMIT decided(ok);
    }
  }

 Q_SIGNALS:
  void decided(bool connected);

 private:
  int pending_;
  bool decided_ = false;
};

}  // namespace

ReachabilityChecker::ReachabilityChecker(QList<QUrl> probes, QUrl serviceHost, int timeoutMs) : timeoutMs_(timeoutMs) {
  for (const auto& probe : probes) {
    if (!sameOrigin(probe, serviceHost)) probes_.push_back(probe);
  }
}

std::shared_ptr<ReachabilityChecker> ReachabilityChecker::shared() {
  static std::shared_ptr<ReachabilityChecker> checker = [] {
    return std::make_shared<ReachabilityChecker>(buildAddresses::probeUrls(), QUrl(buildAddresses::serviceHost()));
  }();
  return checker;
}

QCoro::Task<bool> ReachabilityChecker::hasConnection() {
  // With no probes nothing would ever call answer(), and the wait below would not end.
  if (probes_.isEmpty()) co_return false;

  auto race = std::make_unique<ProbeRace>(static_cast<int>(probes_.size()));
  QList<QPointer<QNetworkReply>> replies;
  for (const auto& probe : probes_) {
    // Under the shared client's bounds: a probe that trickles its answer still ends in time.
    HttpRequest request{"HEAD", probe};
    request.timeoutMs = timeoutMs_;
    request.deadlineMs = timeoutMs_;
    QNetworkReply* reply = HttpClient::shared().start(std::move(request));
    replies.push_back(reply);
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // The race is the context object, so destroying it drops the connection and r cannot dangle.
    QObject::connect(reply, &QNetworkReply::finished, race.get(), [reply, r = race.get()] {
      r->answer(reply->error() == QNetworkReply::NoError &&
                reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200);
    });
  }
  const bool connected = co_await qCoro(race.get(), &ProbeRace::decided);
  // The later answers are not needed.
  for (auto& reply : replies) {
    // Finished replies delete themselves, hence the QPointer test. abort() emits finished too,
    // which reaches answer() again and is ignored there because decided_ is set.
    if (reply && reply->isRunning()) reply->abort();
  }
  co_return connected;
}

#include "reachability_checker.moc"
