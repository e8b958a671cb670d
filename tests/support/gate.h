#pragma once

#include <coroutine>
#include <utility>
#include <vector>

// A point coroutines wait at until the test opens it, so a test decides exactly when a
// pending call resumes without an event loop.
class Gate {
 public:
  auto wait() {
    struct Awaiter {
      Gate* gate;
      bool await_ready() const noexcept { return gate->open_; }
      void await_suspend(std::coroutine_handle<> waiter) { gate->waiters_.push_back(waiter); }
      void await_resume() const noexcept {}
    };
    return Awaiter{this};
  }
  void open() {
    open_ = true;
    auto waiters = std::move(waiters_);
    for (auto waiter : waiters) waiter.resume();
  }
  bool hasWaiters() const { return !waiters_.empty(); }

 private:
  bool open_ = false;
  std::vector<std::coroutine_handle<>> waiters_;
};
