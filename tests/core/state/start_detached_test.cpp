// Starting a task nobody waits for: an exception that escapes it is reported with the task's name
// and owner, also when the owner is gone by then; a task that ends well says nothing.
#include <gtest/gtest.h>

#include <QObject>
#include <coroutine>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/state/start_detached.h"
#include "support/captured_messages.h"
#include "support/gate.h"

namespace start_detached_test {

QCoro::Task<int> failAfter(Gate& gate) {
  co_await gate.wait();
  throw std::runtime_error("disk full");
}

QCoro::Task<> finishAfter(Gate& gate, bool& done) {
  co_await gate.wait();
  done = true;
}

TEST(StartDetachedTest, EscapedExceptionIsReportedWithTaskAndOwner) {
  for (bool ownerGone : {false, true}) {
    SCOPED_TRACE(ownerGone ? "owner destroyed first" : "owner alive");
    CapturedMessages messages;
    Gate gate;
    auto owner = std::make_unique<QObject>();
    owner->setObjectName(QStringLiteral("page"));
    startDetached(failAfter(gate), owner.get(), QStringLiteral("saving the question"));
    EXPECT_TRUE(messages.texts.isEmpty());
    if (ownerGone) owner.reset();
    gate.open();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts.front(), QStringLiteral("QObject \"page\": saving the question failed: disk full"));
  }
}

TEST(StartDetachedTest, TaskThatEndsWellIsSilent) {
  CapturedMessages messages;
  Gate gate;
  bool done = false;
  QObject owner;
  startDetached(finishAfter(gate, done), &owner, QStringLiteral("loading"));
  EXPECT_FALSE(done);
  gate.open();
  EXPECT_TRUE(done);
  EXPECT_TRUE(messages.texts.isEmpty());
}

}  // namespace start_detached_test
