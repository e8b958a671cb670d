#pragma once

// The reminders the demo member sets through the events' "set-reminder" route, so that the
// member's reminders list shows them: one per event, a later date replacing the earlier one. The
// events routes write it and the account routes read it, each on the service's thread.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <mutex>

class ReminderBook {
 public:
  // The member's reminder records as the reminders list sends them, numbered from 1001.
  void set(const nlohmann::ordered_json& event, std::int64_t memberId, std::int64_t date) {
    std::lock_guard lock(mutex_);
    for (nlohmann::ordered_json& reminder : reminders_) {
      if (reminder["event"]["id"] == event["id"]) {
        reminder["reminder_date"] = date;
        return;
      }
    }
    reminders_.push_back(nlohmann::ordered_json{{"id", 1001 + static_cast<std::int64_t>(reminders_.size())},
                                                {"user_id", memberId},
                                                {"reminder_date", date},
                                                {"status", 1},
                                                {"event", event}});
  }

  nlohmann::ordered_json list() const {
    std::lock_guard lock(mutex_);
    return reminders_;
  }

 private:
  mutable std::mutex mutex_;
  nlohmann::ordered_json reminders_ = nlohmann::ordered_json::array();
};
