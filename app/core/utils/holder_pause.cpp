#include "core/utils/holder_pause.h"

#include <QTimer>
#include <coroutine>
#include <memory>

namespace {

// Resumes its coroutine once: at the timer's end or as the holder is destroyed, whichever is
// first. The holder's end resumes it inside the holder's destruction, where the job sees its
// holder closed and ends.
class TimerOrHolderEnd {
 public:
  TimerOrHolderEnd(QTimer* timer, QPointer<QObject> holder) : timer_(timer), holder_(std::move(holder)) {}

  bool await_ready() const noexcept { return !holder_; }

  void await_suspend(std::coroutine_handle<> waiting) {
    auto resumed = std::make_shared<bool>(false);
    const auto wake = [waiting, resumed] {
      if (*resumed) return;
      *resumed = true;
      waiting.resume();
    };
    // Both connections go with the timer, which lives in the waiting frame.
    QObject::connect(timer_, &QTimer::timeout, timer_, wake);
    QObject::connect(holder_.data(), &QObject::destroyed, timer_, wake);
  }

  void await_resume() const noexcept {}

 private:
  QTimer* timer_;
  QPointer<QObject> holder_;
};

}  // namespace

QCoro::Task<> pauseWhileHeld(std::chrono::milliseconds span, QPointer<QObject> holder) {
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(span);
  co_await TimerOrHolderEnd(&timer, std::move(holder));
}
