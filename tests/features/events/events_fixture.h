#pragma once

// The events stack against the demo events of the fake service: the real data source, repository,
// use cases and EventBloc over real HTTP on loopback.

#include <QCoreApplication>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/network/remote_call.h"
#include "fake_service/event_routes.h"
#include "features/events/data/datasources/remote_event_datasource.h"
#include "features/events/data/repositories/event_repository_impl.h"
#include "features/events/presentation/bloc/event_bloc.h"
#include "support/service_with_probes.h"

// The member's token while it lives; none for a guest.
struct TokenFor {
  explicit TokenFor(std::optional<QString> token) {
    setTokenSource([token]() -> QCoro::Task<std::optional<QString>> { co_return token; });
  }
  ~TokenFor() { setTokenSource({}); }
};

struct EventsFixture : ServiceWithProbes {
  EventRoutes routes{service};
  std::shared_ptr<EventRepository> repository =
      std::make_shared<EventRepositoryImpl>(std::make_shared<RemoteEventDatasourceImpl>());

  std::shared_ptr<EventBloc> eventBloc() const {
    return std::make_shared<EventBloc>(std::make_shared<GetEvent>(repository),
                                       std::make_shared<SetReminder>(repository));
  }

  // Every later page at `offset` answers with `count` demo events (numbered from `firstId`).
  void pageOf(int offset, int count, int firstId = 1) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
      const int id = firstId + i;
      events.push_back({{"id", id},
                        {"title", "Event " + std::to_string(id)},
                        {"slug", EventRoutes::slugOf(id)},
                        {"event_date", "Jan 5, 2027"}});
    }
    const nlohmann::ordered_json body{{"status", 1}, {"message", "Events"}, {"data", {{"events", events}}}};
    routes.fail(EventRoutes::pageKey(offset), FakeReply::json(200, body.dump()));
  }

  std::vector<RecordedRequest> requestsFor(const std::string& method, const std::string& prefix) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service.requests())
      if (request.method == method && request.path.rfind(prefix, 0) == 0) found.push_back(request);
    return found;
  }
  // The list requests, as their targets.
  std::vector<std::string> listTargets() const {
    std::vector<std::string> targets;
    for (const RecordedRequest& request : requestsFor("GET", EventRoutes::kEventsPath))
      if (request.path == EventRoutes::kEventsPath) targets.push_back(request.target);
    return targets;
  }
};

// Waits, for at most a generous bound, until the condition holds; the tests assert on what
// happened, never on how long it took.
template <class Condition>
bool eventually(Condition condition) {
  return QTest::qWaitFor(condition, 20000);
}

inline const EventLoaded* loadedOf(const EventBloc& bloc) { return std::get_if<EventLoaded>(&bloc.state()); }

inline qsizetype eventCount(const EventBloc& bloc) { return loadedOf(bloc) ? loadedOf(bloc)->events.size() : -1; }

// Every state the holder publishes, in order.
struct StateLog {
  std::vector<EventState> states;
  QObject context;
  explicit StateLog(EventBloc& bloc) {
    QObject::connect(&bloc, &StateNotifier::changed, &context, [this, &bloc] { states.push_back(bloc.state()); });
  }
  template <class T>
  int count() const {
    int n = 0;
    for (const EventState& state : states) n += std::holds_alternative<T>(state);
    return n;
  }
};
