#pragma once

// The tests' waits for a view or a piece of work to come to rest, each with a limit that means a
// hang, never a timing: a slow machine takes longer and still passes.
//   settled(window)   no service call or database statement in flight, no one-shot animation
//                     running in the window, the layouts done and a turn of the loop that starts
//                     nothing: before checking that something did NOT happen, and before a look.
//   atRest(window)    no one-shot animation running in the window (a sheet sliding in).

#include <QAbstractAnimation>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include "shell/startup/app_startup.h"

namespace settle_detail {

// A one-shot animation running in `window` (in every window when none is given); endless ones
// (spinners, a slider's timer) never end and are not waited for.
inline bool animating(QWidget* window) {
  const auto runs = [](QWidget* root) {
    for (const QAbstractAnimation* animation : root->findChildren<QAbstractAnimation*>())
      if (animation->state() == QAbstractAnimation::Running && animation->loopCount() == 1) return true;
    return false;
  };
  if (window) return runs(window);
  for (QWidget* top : QApplication::topLevelWidgets())
    if (runs(top)) return true;
  return false;
}

}  // namespace settle_detail

inline bool atRest(QWidget* window = nullptr, int limitMs = 20000) {
  return QTest::qWaitFor([window] { return !settle_detail::animating(window); }, limitMs);
}

inline bool settled(QWidget* window = nullptr, int limitMs = 20000) {
  const QDeadlineTimer deadline(limitMs);
  for (;;) {
    const bool done = finishPendingWork(std::chrono::milliseconds(qMax<qint64>(1, deadline.remainingTime())));
    const bool resting = atRest(window, static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    // Layouts that the work asked for run, then one more turn: what it starts is waited for again.
    for (int round = 0; round < 8; ++round) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    if (done && resting && !settle_detail::animating(window) && finishPendingWork(std::chrono::milliseconds(0)))
      return true;
    if (deadline.hasExpired()) return false;
  }
}
