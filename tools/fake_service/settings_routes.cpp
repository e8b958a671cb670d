/*
 * Answers the calls of the settings pages. The contact form and the password change are decided by
 * the request alone and store nothing, while the subscription calls keep an e-mail and an SMS flag
 * for each bearer token. Those flags sit in one state that the handlers share and touch only under
 * its mutex.
 */
#include "fake_service/settings_routes.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>

#include "fake_service/demo_routes.h"
#include "fake_service/route_helpers.h"

namespace {

using route_helpers::bearerToken;
using route_helpers::unauthenticated;

FakeReply done(const std::string& message) {
  return FakeReply::json(200, nlohmann::json{{"status", 1}, {"message", message}, {"data", nullptr}}.dump());
}

}  // namespace

struct SettingsRoutes::State {
  struct Subscription {
    bool email = true;
    bool smsEnabled = true;
  };
  std::mutex mutex;
  std::map<std::string, Subscription> members;

  FakeReply read(const RecordedRequest& request) {
    const std::optional<std::string> caller = bearerToken(request);
    if (!caller) return unauthenticated();
    std::lock_guard lock(mutex);
    // Indexing the map adds an entry with both flags on for a token not seen before, so even this
    // read can change the map and needs the lock.
    const Subscription& sub = members[*caller];
    nlohmann::ordered_json data{{"sms_sub", true},
                                {"email_sub", sub.email},
                                {"sms_sub_end_date", kSmsEnd},
                                {"sms_sub_enabled", sub.smsEnabled}};
    return FakeReply::json(200, nlohmann::ordered_json{{"status", 1}, {"message", "ok"}, {"data", data}}.dump());
  }

  FakeReply email(const RecordedRequest& request, bool subscribe) {
    const std::optional<std::string> caller = bearerToken(request);
    if (!caller) return unauthenticated();
    std::lock_guard lock(mutex);
    // Repeating the call leaves the flag as it is and still reports success.
    members[*caller].email = subscribe;
    return done(subscribe ? "Subscribed" : "Unsubscribed");
  }

  FakeReply sms(const RecordedRequest& request) {
    const std::optional<std::string> caller = bearerToken(request);
    if (!caller) return unauthenticated();
    std::lock_guard lock(mutex);
    Subscription& sub = members[*caller];
    if (!sub.smsEnabled)
      // This call's refusals carry the status 400 in the envelope.
      return FakeReply::json(200, nlohmann::json{{"status", 400}, {"message", kNoSms}, {"data", nullptr}}.dump());
    // Nothing sets this flag back to true: a token gets "Unsubscribed" once and kNoSms after that,
    // while read goes on sending sms_sub as true.
    sub.smsEnabled = false;
    return done("Unsubscribed");
  }
};

SettingsRoutes::SettingsRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  service.handle("POST", "/api/members/contact", [](const RecordedRequest& request) {
    // A missing subject counts as empty and gets the ordinary success reply.
    const std::string subject = demo_routes::formValue(request.body, "subject").value_or("");
    if (subject == kRefusedSubject) return FakeReply::json(422, nlohmann::json{{"msg", kRefusal}}.dump());
    if (subject == kGarbledSubject)
      return FakeReply::text(200, "<html><body>Thank you</body></html>", "text/html; charset=utf-8");
    return done("Message sent");
  });
  service.handle("POST", "/api/members/update_password", [](const RecordedRequest& request) {
    // The token is checked before the form. After that the current password only has to be
    // non-empty; it is compared with nothing.
    if (!bearerToken(request)) return unauthenticated();
    if (demo_routes::formValue(request.body, "old_password").value_or("").empty())
      return FakeReply::json(200, nlohmann::json{{"status", 0}, {"message", "Enter your current password"}}.dump());
    return done("Password updated");
  });
  // The lambdas copy this local pointer because naming the member state_ in them would capture
  // this, and the handlers would then depend on the object's lifetime.
  std::shared_ptr<State> state = state_;
  service.handle("GET", "/api/members/v2/notification-subscription",
                 [state](const RecordedRequest& request) { return state->read(request); });
  service.handle("POST", "/api/members/v2/subscribe-phplist",
                 [state](const RecordedRequest& request) { return state->email(request, true); });
  service.handle("POST", "/api/members/v2/unsubscribe-phplist",
                 [state](const RecordedRequest& request) { return state->email(request, false); });
  service.handle("POST", "/api/members/v2/unsubscribe-sms",
                 [state](const RecordedRequest& request) { return state->sms(request); });
}
