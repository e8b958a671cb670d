// The search wait: sequences of changes against a hand-driven clock, then a real field.
#include "core/common/search_debouncer.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <variant>
#include <vector>

namespace search_debouncer_test {

using std::chrono::milliseconds;

// A timer that only moves when the test says so.
class ManualTimer final : public DebounceTimer {
 public:
  // A start while already waiting replaces both the deadline and the callback, so there is at most
  // one pending timeout. Started at 300 with 500 ms, it is due at 800.
  void start(milliseconds delay, std::function<void()> onTimeout) override {
    delays.push_back(delay);
    deadline_ = now_ + delay;
    onTimeout_ = std::move(onTimeout);
    active_ = true;
  }
  // The callback and deadline stay stored, but advance() ignores them while the timer is inactive.
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }

  // Reaching the deadline exactly is enough: a 500 ms wait fires at 500 and not at 499. One call
  // fires at most once, however far it moves the clock.
  void advance(milliseconds by) {
    now_ += by;
    if (active_ && now_ >= deadline_) {
      // Cleared before the callback, so code that runs in it sees the timer as no longer active.
      active_ = false;
      onTimeout_();
    }
  }

  // Keeps the delay of each start, including restarts, so a test can check both how long the waits
  // are and how many were begun.
  std::vector<milliseconds> delays;

 private:
  milliseconds now_{0};
  milliseconds deadline_{0};
  std::function<void()> onTimeout_;
  bool active_ = false;
};

// The step types of a sequence. Type replaces the whole text instead of adding to it, and Wait
// moves the manual clock.
struct Type {
  QString text;
};
// Stands for a move that leaves the text as it is, such as the cursor going left.
struct Touch {};
struct Cancel {};
struct Wait {
  int ms;
};
using Step = std::variant<Type, Touch, Cancel, Wait>;

struct Sequence {
  const char* name;
  std::vector<Step> steps;
  // The texts expected in order. An empty list means nothing fired, while a list with one empty
  // string means the empty text was fired.
  QStringList fired;
};

class Harness {
 public:
  Harness() {
    auto timer = std::make_unique<ManualTimer>();
    // The plain pointer has to be taken before the move, which leaves the local one null. The
    // debouncer owns the timer from then on, so this pointer is good only while the debouncer
    // keeps it.
    timer_ = timer.get();
    debouncer = std::make_unique<SearchDebouncer>(std::move(timer));
    // The connection captures this, so the harness must stay where it was built.
    QObject::connect(debouncer.get(), &SearchDebouncer::fired, [this](const QString& text) { fired << text; });
  }
  // A step holds one of the four types, so one of these lines acts. get_if gives null for the
  // others.
  void run(const Step& step) {
    if (const auto* type = std::get_if<Type>(&step)) debouncer->setText(type->text);
    if (std::holds_alternative<Touch>(step)) debouncer->touch();
    if (std::holds_alternative<Cancel>(step)) debouncer->cancel();
    if (const auto* wait = std::get_if<Wait>(&step)) timer_->advance(milliseconds(wait->ms));
  }
  ManualTimer& timer() { return *timer_; }

  std::unique_ptr<SearchDebouncer> debouncer;
  QStringList fired;

 private:
  ManualTimer* timer_ = nullptr;
};

TEST(SearchDebouncerTest, ChangeSequencesFireOnceTheFieldIsStill) {
  const std::vector<Sequence> sequences{
      {"fires 500 ms after a change", {Type{"a"}, Wait{500}}, {"a"}},
      {"not before 500 ms", {Type{"a"}, Wait{499}}, {}},
      {"each change restarts the wait", {Type{"p"}, Wait{300}, Type{"ph"}, Wait{300}, Type{"phy"}, Wait{499}}, {}},
      {"typing fires once, with the last text",
       {Type{"p"}, Wait{300}, Type{"ph"}, Wait{300}, Type{"phy"}, Wait{499}, Wait{1}},
       {"phy"}},
      {"a pause between words fires for each", {Type{"a"}, Wait{500}, Type{"ab"}, Wait{500}}, {"a", "ab"}},
      {"fires once, not again while still", {Type{"a"}, Wait{500}, Wait{5000}}, {"a"}},
      {"a cleared field fires the empty text", {Type{"a"}, Wait{500}, Type{""}, Wait{500}}, {"a", ""}},
      {"a same-text move restarts the wait", {Type{"ma"}, Wait{400}, Touch{}, Wait{400}}, {}},
      {"and fires the unchanged text", {Type{"ma"}, Wait{400}, Touch{}, Wait{400}, Wait{100}}, {"ma"}},
      {"a move alone fires the current text", {Touch{}, Wait{500}}, {""}},
      {"cancel drops the pending wait", {Type{"x"}, Wait{200}, Cancel{}, Wait{1000}}, {}},
      {"a change after cancel waits afresh", {Type{"x"}, Cancel{}, Type{"xy"}, Wait{500}}, {"xy"}},
  };
  for (const Sequence& sequence : sequences) {
    // A new harness per sequence puts the clock back to 0 and leaves no pending wait behind. In
    // the typing case the changes come at 0, 300 and 600, so the deadline ends at 1100: the 499 ms
    // wait stops at 1099 and the last 1 ms fires "phy".
    Harness harness;
    for (const Step& step : sequence.steps) harness.run(step);
    EXPECT_EQ(harness.fired, sequence.fired) << sequence.name;
  }
}

TEST(SearchDebouncerTest, WaitsHalfASecond) {
  Harness harness;
  harness.debouncer->setText("a");
  harness.debouncer->touch();
  // Two entries show that touch() began a wait of its own, with the same length as the one from
  // the text change.
  EXPECT_EQ(harness.timer().delays, (std::vector<milliseconds>{milliseconds(500), milliseconds(500)}));
  EXPECT_TRUE(harness.debouncer->isPending());
}

TEST(SearchDebouncerTest, FollowsAFieldWithOrWithoutItsCursor) {
  struct Row {
    bool cursorMovesCount;
    QStringList firedAfterMove;
  };
  // Type, wait 400 ms, move the cursor, wait 100 ms: the move either restarted the wait or not.
  const Row rows[] = {{false, {"phy"}}, {true, {}}};
  for (const Row& row : rows) {
    Harness harness;
    QLineEdit field;
    harness.debouncer->watch(&field, row.cursorMovesCount);
    // The manual clock stands still while the keys are typed, so the three changes share one
    // deadline at 500.
    QTest::keyClicks(&field, "phy");
    harness.run(Wait{400});
    // At 400 the cursor moves. If moves count, the deadline goes from 500 to 900, otherwise it
    // stays at 500 and the next 100 ms fire the text.
    QTest::keyClick(&field, Qt::Key_Left);
    harness.run(Wait{100});
    EXPECT_EQ(harness.fired, row.firedAfterMove) << row.cursorMovesCount;
    // The clock is now at 900, where the restarted wait fires too. Either way "phy" has been fired
    // exactly once.
    harness.run(Wait{400});
    EXPECT_EQ(harness.fired, QStringList{"phy"}) << row.cursorMovesCount;
    // A text set by the program counts like typing.
    field.setText("chemistry");
    harness.run(Wait{500});
    EXPECT_EQ(harness.fired, (QStringList{"phy", "chemistry"})) << row.cursorMovesCount;
  }
}

TEST(SearchDebouncerTest, WatchingAnotherFieldStopsFollowingTheFirst) {
  Harness harness;
  QLineEdit first;
  QLineEdit second;
  harness.debouncer->watch(&first);
  harness.debouncer->watch(&second);
  first.setText("old");
  // Checked before the second field changes, since that change starts a wait of its own.
  EXPECT_FALSE(harness.debouncer->isPending());
  second.setText("new");
  harness.run(Wait{500});
  EXPECT_EQ(harness.fired, QStringList{"new"});
}

TEST(SearchDebouncerTest, RealTimerFiresOnceFromTheEventLoop) {
  SearchDebouncer debouncer;
  QSignalSpy spy(&debouncer, &SearchDebouncer::fired);
  debouncer.setText("bio");
  // Both texts are set before the event loop runs, so the first wait is replaced and cannot fire
  // "bio".
  debouncer.setText("biology");
  // Returns at the first signal, so the 20 seconds are a limit for slow machines and not the time
  // the test takes.
  ASSERT_TRUE(spy.wait(20000));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString(), "biology");
  EXPECT_FALSE(debouncer.isPending());
}

}  // namespace search_debouncer_test
