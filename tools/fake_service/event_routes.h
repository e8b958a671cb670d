#pragma once

// The demo events: 30 events of our own under "/api/events", cut by `limit` and `offset` (most tied
// to one of the demo news posts, events 4, 11, 18 and 25 without one, event 7 with "news_ref"
// null), each event's comment count under "/api/events/post_html_slug/<slug>", and the member's
// reminders under "/api/events/set-reminder/<slug>": a member gets HTTP 200 with the envelope's
// status 0 (the service's own way), a caller without a token 401 without a message, a
// "reminder_date" that is missing, empty or not a day written dd-mm-yyyy 422 with the service's
// message naming it. A reminder of a demo event is kept in reminders(), for the member's list of
// reminders (member_account_routes.h). A test can hold a request until it lets it go, or make one
// fail.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "fake_service/reminder_book.h"
#include "support/fake_service.h"

class EventRoutes {
 public:
  static inline const std::string kEventsPath = "/api/events";
  static inline const std::string kDetailsPrefix = "/api/events/post_html_slug/";
  static inline const std::string kReminderPrefix = "/api/events/set-reminder/";
  static constexpr int kEventCount = 30;

  explicit EventRoutes(FakeService& service);
  // Lets every held request go, so that the service can stop.
  ~EventRoutes();
  EventRoutes(const EventRoutes&) = delete;
  EventRoutes& operator=(const EventRoutes&) = delete;

  // The key of a page request ("offset=22") and of a reminder ("reminder").
  static std::string pageKey(int offset);
  static inline const std::string kReminderKey = "reminder";

  // Every later request with this key waits until release(key).
  void hold(const std::string& key);
  void release(const std::string& key);
  std::size_t heldCount(const std::string& key) const;
  // Every later request with this key gets `reply` until heal().
  void fail(const std::string& key, FakeReply reply);
  void heal();

  // The reminders accepted so far.
  std::shared_ptr<ReminderBook> reminders() const;
  // The service's refusals of a reminder's date.
  static inline const std::string kDateRequired = "The reminder date field is required.";
  static inline const std::string kDateMalformed = "The reminder date does not match the format d-m-Y.";

  // The demo events, newest first, as the service sends them.
  static const nlohmann::ordered_json& events();
  static std::string slugOf(int id);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
