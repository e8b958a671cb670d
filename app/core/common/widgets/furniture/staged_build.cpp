/*
 * Runs queued functions first in, first out, one per tick of a zero timer or all together in
 * finish(), and keeps a process-wide count of the objects that still have work.
 */
#include "core/common/widgets/furniture/staged_build.h"

#include <QTimerEvent>
#include <atomic>

namespace {
std::atomic<int> stagedViews{0};
}  // namespace

StagedBuild::StagedBuild(QObject* owner) : QObject(owner) {}

StagedBuild::~StagedBuild() { setPending(false); }

int StagedBuild::inFlight() { return stagedViews.load(); }

void StagedBuild::add(std::function<void()> part) {
  parts_.push_back(std::move(part));
  setPending(true);
  // A zero timer: the window's paint and input, posted meanwhile, come before the next part.
  if (!timer_) timer_ = startTimer(0);
}

void StagedBuild::cancel() {
  parts_.clear();
  setPending(false);
}

void StagedBuild::finish() {
  while (!parts_.empty()) {
    // The part leaves the queue before it runs, so it may itself call add() or cancel(); a part
    // added here is run by this same loop.
    std::function<void()> part = std::move(parts_.front());
    parts_.pop_front();
    part();
  }
  setPending(false);
}

void StagedBuild::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_) return QObject::timerEvent(event);
  if (!parts_.empty()) {
    std::function<void()> part = std::move(parts_.front());
    parts_.pop_front();
    part();
  }
  if (parts_.empty()) setPending(false);
}

void StagedBuild::setPending(bool pending) {
  if (!pending && timer_) {
    killTimer(timer_);
    timer_ = 0;
  }
  // counted_ lets each object count once, however many parts it queues.
  if (pending == counted_) return;
  counted_ = pending;
  stagedViews += pending ? 1 : -1;
}
