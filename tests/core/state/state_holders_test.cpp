// State holders: which states reach listeners, in what order, and what survives failures
// and a holder that goes away while a handler waits.
#include <gtest/gtest.h>

#include <qcorosignal.h>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QtGlobal>
#include <coroutine>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include "core/state/bloc.h"
#include "core/state/cubit.h"
#include "support/gate.h"

namespace state_holders_test {

struct Idle {
  bool operator==(const Idle&) const = default;
};
struct Busy {
  int id = 0;
  bool operator==(const Busy&) const = default;
};
struct Done {
  int id = 0;
  bool operator==(const Done&) const = default;
};
using State = std::variant<Idle, Busy, Done>;

// Every state the holder's listeners saw, read from the holder when changed() fired.
template <class Holder>
std::shared_ptr<std::vector<State>> record(Holder& holder) {
  auto seen = std::make_shared<std::vector<State>>();
  QObject::connect(&holder, &StateNotifier::changed, &holder, [&holder, seen] { seen->push_back(holder.state()); });
  return seen;
}

class TestCubit : public Cubit<State> {
 public:
  using Cubit::Cubit;
  using Cubit::publish;
};

struct PublishRuleRow {
  const char* name;
  PublishRule rule;
  std::vector<State> published;
  std::vector<State> seen;
};

TEST(StateHoldersTest, CubitPublishesPerItsRule) {
  const std::vector<State> sequence{Idle{}, Busy{1}, Busy{1}, Busy{2}, Done{2}, Done{2}, Idle{}};
  const std::vector<PublishRuleRow> rows{
      {"only differing states", PublishRule::WhenChanged, sequence, {Busy{1}, Busy{2}, Done{2}, Idle{}}},
      {"every state", PublishRule::Every, sequence, sequence},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TestCubit cubit(Idle{}, row.rule);
    auto seen = record(cubit);
    for (const auto& state : row.published) cubit.publish(state);
    EXPECT_EQ(*seen, row.seen);
    EXPECT_EQ(cubit.state(), row.published.back());
  }
}

TEST(StateHoldersTest, ClosedCubitKeepsItsLastState) {
  TestCubit cubit(Idle{}, PublishRule::Every);
  auto seen = record(cubit);
  cubit.publish(Busy{1});
  cubit.close();
  cubit.publish(Done{1});
  EXPECT_TRUE(cubit.isClosed());
  EXPECT_EQ(*seen, std::vector<State>{Busy{1}});
  EXPECT_EQ(cubit.state(), State{Busy{1}});
}

// Load publishes Busy, waits at the gate when told to, then publishes Done. Crash throws,
// at once or after the gate. Stray has no handler.
struct Load {
  int id = 0;
  bool waits = false;
};
struct Crash {
  bool afterWait = false;
};
struct Stray {};
using Event = std::variant<Load, Crash, Stray>;

// What the handlers saw of their emitter after a wait; outlives the holder.
struct HandlerLog {
  int finished = 0;
  std::vector<bool> closedAfterWait;
};

class TestBloc : public Bloc<Event, State> {
 public:
  TestBloc(EventHandling handling, Gate& gate, std::shared_ptr<HandlerLog> log) : Bloc(Idle{}, handling) {
    // Only the gate and the log are captured: both outlive the holder in these tests.
    on<Load>([&gate, log](Load event, Emitter publish) -> QCoro::Task<> {
      publish(Busy{event.id});
      if (event.waits) {
        co_await gate.wait();
        log->closedAfterWait.push_back(publish.isClosed());
      }
      publish(Done{event.id});
      ++log->finished;
    });
    on<Crash>([&gate](Crash event, Emitter) -> QCoro::Task<> {
      if (event.afterWait) co_await gate.wait();
      throw std::runtime_error("boom");
    });
  }
};

// Collects console warnings for the lifetime of the object.
class WarningCatcher {
 public:
  WarningCatcher() {
    messages().clear();
    previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type == QtWarningMsg) messages().push_back(text);
    });
  }
  ~WarningCatcher() { qInstallMessageHandler(previous_); }
  static std::vector<QString>& messages() {
    static std::vector<QString> list;
    return list;
  }

 private:
  QtMessageHandler previous_ = nullptr;
};

const std::vector<EventHandling> kHandlings{EventHandling::Concurrent, EventHandling::Queued};

const char* nameOf(EventHandling handling) { return handling == EventHandling::Concurrent ? "concurrent" : "queued"; }

TEST(StateHoldersTest, HandlerStartsInsideAdd) {
  for (auto handling : kHandlings) {
    SCOPED_TRACE(nameOf(handling));
    Gate gate;
    auto log = std::make_shared<HandlerLog>();
    TestBloc bloc(handling, gate, log);
    bloc.add(Load{1, true});
    // No event loop has run: the handler got as far as its first wait.
    EXPECT_EQ(bloc.state(), State{Busy{1}});
    EXPECT_TRUE(gate.hasWaiters());
    gate.open();
    EXPECT_EQ(bloc.state(), State{Done{1}});
  }
}

struct OrderRow {
  EventHandling handling;
  std::vector<State> seen;
};

TEST(StateHoldersTest, HandlersOverlapUnlessQueued) {
  const std::vector<OrderRow> rows{
      // The second handler runs while the first waits, and finishes first.
      {EventHandling::Concurrent, {Busy{1}, Busy{2}, Done{2}, Done{1}}},
      // The second handler starts only after the first finished.
      {EventHandling::Queued, {Busy{1}, Done{1}, Busy{2}, Done{2}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(nameOf(row.handling));
    Gate gate;
    auto log = std::make_shared<HandlerLog>();
    TestBloc bloc(row.handling, gate, log);
    auto seen = record(bloc);
    bloc.add(Load{1, true});
    bloc.add(Load{2, false});
    gate.open();
    EXPECT_EQ(*seen, row.seen);
    EXPECT_EQ(log->finished, 2);
  }
}

TEST(StateHoldersTest, QueueKeepsArrivalOrderOfManyEvents) {
  Gate gate;
  auto log = std::make_shared<HandlerLog>();
  TestBloc bloc(EventHandling::Queued, gate, log);
  auto seen = record(bloc);
  bloc.add(Load{1, true});
  for (int id = 2; id <= 4; ++id) bloc.add(Load{id, false});
  EXPECT_EQ(*seen, std::vector<State>{Busy{1}});
  gate.open();
  EXPECT_EQ(*seen, (std::vector<State>{Busy{1}, Done{1}, Busy{2}, Done{2}, Busy{3}, Done{3}, Busy{4}, Done{4}}));
}

struct FailureRow {
  const char* name;
  Event failing;
  const char* warning;
};

TEST(StateHoldersTest, FailingEventIsReportedAndLaterEventsStillRun) {
  const std::vector<FailureRow> rows{
      {"throws at once", Crash{false}, "boom"},
      {"throws after a wait", Crash{true}, "boom"},
      {"has no handler", Stray{}, "no handler"},
  };
  for (auto handling : kHandlings) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(nameOf(handling)) + ", " + row.name);
      WarningCatcher warnings;
      Gate gate;
      auto log = std::make_shared<HandlerLog>();
      TestBloc bloc(handling, gate, log);
      bloc.add(row.failing);
      bloc.add(Load{2, false});
      gate.open();
      EXPECT_EQ(bloc.state(), State{Done{2}});
      ASSERT_EQ(warnings.messages().size(), 1u);
      EXPECT_TRUE(warnings.messages().front().contains(row.warning)) << warnings.messages().front().toStdString();
      // The holder goes on taking events afterwards.
      bloc.add(Load{3, false});
      EXPECT_EQ(bloc.state(), State{Done{3}});
    }
  }
}

TEST(StateHoldersTest, SuspendedHandlerOutlivesItsHolderSafely) {
  enum class End { Destroyed, Closed };
  for (auto handling : kHandlings) {
    for (auto end : {End::Destroyed, End::Closed}) {
      SCOPED_TRACE(std::string(nameOf(handling)) + (end == End::Destroyed ? ", destroyed" : ", closed"));
      Gate gate;
      auto log = std::make_shared<HandlerLog>();
      auto bloc = std::make_unique<TestBloc>(handling, gate, log);
      auto seen = record(*bloc);
      bloc->add(Load{1, true});
      bloc->add(Load{2, true});
      const int waiting = handling == EventHandling::Concurrent ? 2 : 1;
      if (end == End::Destroyed)
        bloc.reset();
      else
        bloc->close();
      gate.open();
      // Each handler that was waiting resumed, saw its holder gone and published nothing.
      EXPECT_EQ(log->closedAfterWait, std::vector<bool>(waiting, true));
      EXPECT_EQ(log->finished, waiting);
      if (bloc) {
        // A closed holder keeps the last state published before closing and takes no events.
        const State last = waiting == 2 ? State{Busy{2}} : State{Busy{1}};
        bloc->add(Load{3, false});
        EXPECT_EQ(bloc->state(), last);
        EXPECT_EQ(seen->back(), last);
      }
    }
  }
}

// A single event type (no variant) whose handler waits on a real Qt signal.
class TimerBloc : public Bloc<Load, State> {
 public:
  TimerBloc(QTimer& timer, std::shared_ptr<HandlerLog> log) : Bloc(Idle{}) {
    on<Load>([&timer, log](Load event, Emitter publish) -> QCoro::Task<> {
      publish(Busy{event.id});
      co_await qCoro(&timer, &QTimer::timeout);
      log->closedAfterWait.push_back(publish.isClosed());
      publish(Done{event.id});
      ++log->finished;
    });
  }
};

TEST(StateHoldersTest, HandlerWaitingOnQtSignalOutlivesItsHolder) {
  QTimer timer;
  timer.setSingleShot(true);
  auto log = std::make_shared<HandlerLog>();
  auto bloc = std::make_unique<TimerBloc>(timer, log);
  bloc->add(Load{1});
  EXPECT_EQ(bloc->state(), State{Busy{1}});
  bloc.reset();
  timer.start(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return log->finished == 1; }));
  EXPECT_EQ(log->closedAfterWait, std::vector<bool>{true});
}

}  // namespace state_holders_test
