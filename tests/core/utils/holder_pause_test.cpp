#include "core/utils/holder_pause.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTest>
#include <memory>

namespace holder_pause_test {

QCoro::Task<> pauseThenMark(std::chrono::milliseconds span, QPointer<QObject> holder, std::shared_ptr<bool> over) {
  co_await pauseWhileHeld(span, std::move(holder));
  *over = true;
}

// A long pause ends as its holder goes, in the same turn: a job waiting between steps when the
// program ends is not left waiting on a timer that will never fire.
TEST(HolderPause, EndsAtItsSpanOrAtOnceWhenTheHolderGoes) {
  {
    auto holder = std::make_unique<QObject>();
    auto over = std::make_shared<bool>(false);
    QCoro::Task<> pausing = pauseThenMark(std::chrono::hours(1), holder.get(), over);
    QCoreApplication::processEvents();
    EXPECT_FALSE(*over);
    holder.reset();
    EXPECT_TRUE(*over);
  }
  {
    QObject holder;
    auto over = std::make_shared<bool>(false);
    QCoro::Task<> pausing = pauseThenMark(std::chrono::milliseconds(1), &holder, over);
    EXPECT_FALSE(*over);
    EXPECT_TRUE(QTest::qWaitFor([&] { return *over; }));
  }
  {
    // No holder left: no pause at all.
    auto over = std::make_shared<bool>(false);
    QCoro::Task<> pausing = pauseThenMark(std::chrono::hours(1), QPointer<QObject>(), over);
    EXPECT_TRUE(*over);
  }
}

}  // namespace holder_pause_test
