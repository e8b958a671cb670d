#pragma once

// The settings pages' calls in the demo: the contact form's POST "/api/members/contact" and the
// member's notification subscriptions, GET "/api/members/v2/notification-subscription" with
// POST "/api/members/v2/subscribe-phplist", "/api/members/v2/unsubscribe-phplist" and
// "/api/members/v2/unsubscribe-sms", and the password change POST "/api/members/update_password",
// which a member passes with any current password. The contact form is refused with a "msg" when the subject is
// kRefusedSubject and answered with a page that is not JSON when it is kGarbledSubject. Each
// member token starts subscribed to e-mail and to SMS until kSmsEnd; the SMS subscription can
// only be ended, and ending it again is refused.

#include <memory>
#include <string>

#include "support/fake_service.h"

class SettingsRoutes {
 public:
  static constexpr const char* kRefusedSubject = "refuse";
  static constexpr const char* kGarbledSubject = "garble";
  static constexpr const char* kRefusal = "Your message could not be delivered";
  static constexpr const char* kNoSms = "You have no active SMS subscription";
  static constexpr long long kSmsEnd = 1767225600;  // 1 January 2026

  // Installs the routes on `service`; they stay valid after this object is gone.
  explicit SettingsRoutes(FakeService& service);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
