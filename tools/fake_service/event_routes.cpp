/*
 * Builds one fixed list of events and answers three kinds of request from it: pages of the list,
 * the details of one event, and the setting of a reminder. The slug ties them together, since the
 * list, the detail paths and the reminder lookup all take it from slugOf(). Page and reminder
 * requests first pass through the shared State, where a test can hold them or make them fail. A
 * reminder must then pass the token check and the date check before it reaches the ReminderBook.
 */
#include "event_routes.h"

#include "fake_service/auth_routes.h"
#include "held_requests.h"
#include "route_helpers.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

using route_helpers::numberOf;
using route_helpers::signedIn;

const std::vector<std::string> kEventTopics{"Post-UTME screening",
                                            "JAMB mock examination",
                                            "Scholarship interview day",
                                            "Admission list clinic",
                                            "Science fair for senior students",
                                            "WAEC registration deadline",
                                            "University open day",
                                            "Career talk: engineering",
                                            "NECO timetable briefing",
                                            "Inter-school quiz final"};
const std::vector<std::string> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// True for ids 4, 11, 18 and 25 of the 30. Their events get no "news_ref" key at all, which a
// reader must tell apart from the null of event 7.
bool withoutNews(int id) { return id % 7 == 4; }

// The long description of an event's news post: headings, a list and the links a post may hold.
std::string descriptionOf(int id, const std::string& title) {
  return "<h1>About the day</h1><p>" + title +
         ": everything a candidate needs for the day: the venue opens at 8 a.m., bring "
         "your JAMB registration slip, two passport photographs and a pen.</p><h2>What to bring</h2><ul>"
         "<li>Registration slip</li><li>Two photographs</li><li>A clear pen case</li></ul><p>Read the "
         "<a href=\"https://example.com/events/" +
         std::to_string(id) +
         "\">full notice</a> or write to <a href=\"mailto:events@example.com\">the events desk</a>.</p>";
}

// Everything is computed from the id, so each run gives the same events. Event 12 takes topic 12 %
// 10 = 2 and becomes "Scholarship interview day 2026 (12)", dated "Dec 9, 2027".
Json buildEvents() {
  Json events = Json::array();
  // Counting down puts the highest id first, and because dates grow with the id, the latest date
  // leads the list.
  for (int id = EventRoutes::kEventCount; id >= 1; --id) {
    const std::string topic = kEventTopics[static_cast<std::size_t>(id) % kEventTopics.size()];
    // Topics repeat every ten ids; the id in brackets keeps each title unique.
    const std::string title = topic + " " + std::to_string(2026 + id / 16) + " (" + std::to_string(id) + ")";
    const int month = (id - 1) % 12;
    // The remainder by 28 keeps the day within 1 to 28, so the date exists in every month,
    // February included. The year steps up after each twelve ids: event 13 falls on Jan 12, 2028.
    const std::string date = kMonths[static_cast<std::size_t>(month)] + " " + std::to_string(1 + (id * 3) % 28) + ", " +
                             std::to_string(2027 + (id - 1) / 12);
    Json event{{"id", id}, {"title", title}, {"slug", EventRoutes::slugOf(id)}, {"event_date", date}};
    // Some records carry the fields the app accepts and does not keep.
    if (id % 3 == 0) {
      event["created_at"] = 1796000000 - id * 3600;
      event["description"] = "Short note on " + topic + ".";
      event["end_date"] = date;
    }
    if (id == 7) {
      event["news_ref"] = nullptr;
    } else if (!withoutNews(id)) {
      // The post has its own id and slug, distinct from the event's: event 12 refers to post 112,
      // "event-post-12". Its description is given the topic alone, without the year and number of
      // the title.
      event["news_ref"] = Json{{"id", 100 + id},
                               {"title", title},
                               {"slug", "event-post-" + std::to_string(id)},
                               {"date_posted", std::to_string(1 + id % 9) + " days ago"},
                               {"image", "news-" + std::to_string(id % 6 + 1) + ".png"},
                               {"description", descriptionOf(id, topic)},
                               {"published_at", 1796000000 - id * 86400}};
    }
    events.push_back(std::move(event));
  }
  return events;
}

// Both arguments must be zero or more, as a negative offset would turn into a huge index; the page
// handler clamps them first. With offset 22 and limit 22 the page holds the last eight events, ids
// 8 to 1, and an offset of 30 or more gives an empty array.
Json pageOfEvents(std::int64_t offset, std::int64_t limit) {
  Json page = Json::array();
  const Json& all = EventRoutes::events();
  for (std::int64_t i = offset; i < offset + limit && i < static_cast<std::int64_t>(all.size()); ++i)
    page.push_back(all[static_cast<std::size_t>(i)]);
  return page;
}

// The day of a "dd-mm-yyyy" text as seconds since 1970 (its midnight, UTC), or none.
std::optional<std::int64_t> dayOf(const std::string& text) {
  // The length is tested first, so that reading positions 2 and 5 stays inside the text.
  // "1-1-2027" is refused for its missing zeros.
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
  auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
    int value = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + length, value);
    // Parsing stops at the first character that is not a digit, so the end must be compared too;
    // otherwise "1a" would pass as 1.
    if (error != std::errc() || end != first + length) return std::nullopt;
    return value;
  };
  const auto day = number(0, 2), month = number(3, 2), year = number(6, 4);
  if (!day || !month || !year) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // Refuses well-formed text that names no real day, such as 31-02-2027. For a real one,
  // 02-01-1970 gives 86400.
  if (!date.ok()) return std::nullopt;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::sys_days(date).time_since_epoch()).count();
}

// The message goes out twice, at the top and in a list under the field's name.
FakeReply dateRefused(const std::string& message) {
  const Json body{{"message", message}, {"errors", {{"reminder_date", Json::array({message})}}}};
  return FakeReply::json(422, body.dump());
}

// Whose reminders the demo service keeps: its one demo member.
constexpr std::int64_t kReminderMember = 70;

}  // namespace

// The handlers hold this through their own shared pointers, so it outlives the EventRoutes object
// if the service does. The book is shared separately, so a caller of reminders() can keep it
// without keeping the State.
struct EventRoutes::State : HeldRequests {
  std::shared_ptr<ReminderBook> reminders = std::make_shared<ReminderBook>();
};

EventRoutes::EventRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  service.handle("GET", kEventsPath, [state = state_](const RecordedRequest& request) {
    const std::int64_t offset = std::max<std::int64_t>(numberOf(request, "offset", 0), 0);
    const std::int64_t limit = std::max<std::int64_t>(numberOf(request, "limit", 22), 0);
    // The key comes from the clamped offset and leaves the limit out: a request with offset -5 is
    // held or failed under "offset=0", whatever its limit.
    if (auto failure = state->wait(pageKey(static_cast<int>(offset)))) return *failure;
    const Json body{{"status", 1}, {"message", "Events"}, {"data", {{"events", pageOfEvents(offset, limit)}}}};
    return FakeReply::json(200, body.dump());
  });
  for (const Json& event : events()) {
    const std::int64_t id = event["id"].get<std::int64_t>();
    const std::string title = event["title"].get<std::string>();
    // Events 1 and 2 have the demo comment threads of the comment routes; the others none yet.
    const Json data{{"comment_count", id <= 2 ? 3 : 0}, {"html", "<p>" + title + "</p>"}};
    const Json body{{"status", 1}, {"message", "Event"}, {"data", data}};
    // These replies are fixed here and never ask the State, so hold() and fail() have no effect on
    // them.
    service.on("GET", kDetailsPrefix + slugOf(static_cast<int>(id)), FakeReply::json(200, body.dump()));
  }
  service.handlePrefix("POST", kReminderPrefix, [state = state_](const RecordedRequest& request) {
    // Comes before the token and date checks, so a held or failing reminder behaves the same for a
    // caller who is not signed in.
    if (auto failure = state->wait(kReminderKey)) return *failure;
    if (!signedIn(request)) return FakeReply::json(401, R"({"status":0})");
    const std::string date = auth_routes::formValue(request.body, "reminder_date").value_or("");
    if (date.empty()) return dateRefused(kDateRequired);
    const std::optional<std::int64_t> day = dayOf(date);
    if (!day) return dateRefused(kDateMalformed);
    // A slug of no demo event is accepted as the service does, with nothing to list.
    const std::string slug = request.path.substr(kReminderPrefix.size());
    for (const Json& event : events())
      if (event["slug"] == slug) state->reminders->set(event, kReminderMember, *day);
    return FakeReply::json(200, R"({"status":0,"message":"Reminder saved"})");
  });
}

EventRoutes::~EventRoutes() { state_->close(); }

std::string EventRoutes::pageKey(int offset) { return "offset=" + std::to_string(offset); }

std::shared_ptr<ReminderBook> EventRoutes::reminders() const { return state_->reminders; }

std::string EventRoutes::slugOf(int id) { return "event-" + std::to_string(id); }

void EventRoutes::hold(const std::string& key) { state_->hold(key); }

void EventRoutes::release(const std::string& key) { state_->release(key); }

std::size_t EventRoutes::heldCount(const std::string& key) const { return state_->heldCount(key); }

void EventRoutes::fail(const std::string& key, FakeReply reply) { state_->fail(key, std::move(reply)); }

void EventRoutes::heal() { state_->heal(); }

// Built once, on the first call, even if several threads arrive together. The reference stays
// valid until the program ends, and the list is const, so handlers read it without a lock.
const Json& EventRoutes::events() {
  static const Json all = buildEvents();
  return all;
}
