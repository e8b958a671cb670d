#pragma once

// What a test does to the fake service's requests by key: holds them until it lets them go, or
// makes them fail with a reply of its choosing. The route handlers run on the service's threads
// and wait here; the test calls the rest from its own.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/fake_service.h"

class HeldRequests {
 public:
  // Every later request with this key waits until release(key).
  void hold(const std::string& key) {
    std::lock_guard lock(mutex_);
    holds_.insert(key);
  }
  void release(const std::string& key) {
    {
      std::lock_guard lock(mutex_);
      holds_.erase(key);
    }
    released_.notify_all();
  }
  // How many requests with this key are waiting right now.
  std::size_t heldCount(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = held_.find(key);
    return found == held_.end() ? 0 : found->second;
  }
  // Every later request with this key gets `reply` until heal().
  void fail(const std::string& key, FakeReply reply) {
    std::lock_guard lock(mutex_);
    failures_.insert_or_assign(key, std::move(reply));
  }
  void heal() {
    std::lock_guard lock(mutex_);
    failures_.clear();
  }
  // Lets every held request go, for good, so that the service can stop.
  void close() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    released_.notify_all();
  }

  // In a route: waits while the key is held, then gives the failure set for it, if any.
  std::optional<FakeReply> wait(const std::string& key) {
    std::unique_lock lock(mutex_);
    if (holds_.count(key) > 0) {
      ++held_[key];
      released_.wait(lock, [&] { return closing_ || holds_.count(key) == 0; });
      --held_[key];
    }
    if (auto failure = failures_.find(key); failure != failures_.end()) return failure->second;
    return std::nullopt;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::set<std::string> holds_;
  std::map<std::string, std::size_t> held_;
  std::map<std::string, FakeReply> failures_;
  bool closing_ = false;
};

// The rows of one page of a list: `limit` rows from `offset` on (both at least 0), fewer at the end.
inline nlohmann::ordered_json pageOf(const nlohmann::ordered_json& rows, std::int64_t offset, std::int64_t limit) {
  nlohmann::ordered_json page = nlohmann::ordered_json::array();
  for (std::int64_t i = offset; i < offset + limit && i < static_cast<std::int64_t>(rows.size()); ++i)
    page.push_back(rows[static_cast<std::size_t>(i)]);
  return page;
}
