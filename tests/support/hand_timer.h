#pragma once

// A search's wait (the debounce clock) that only ends when the test says so, noting the delays it
// was started with.

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "core/common/search_debouncer.h"

class HandTimer final : public DebounceTimer {
 public:
  void start(std::chrono::milliseconds delay, std::function<void()> onTimeout) override {
    delays.push_back(delay);
    onTimeout_ = std::move(onTimeout);
    active_ = true;
  }
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }
  // The wait ends now (nothing happens when none is running).
  void fire() {
    if (!active_) return;
    active_ = false;
    onTimeout_();
  }
  std::vector<std::chrono::milliseconds> delays;

 private:
  bool active_ = false;
  std::function<void()> onTimeout_;
};
