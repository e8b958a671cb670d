/*
 * Reads and writes a member's SMS and e-mail subscription settings, and supplies a value with
 * everything off.
 */
#include "core/common/model/user_notification_sub.h"

UserNotificationSub UserNotificationSub::fromJson(const Json& json) {
  UserNotificationSub sub;
  sub.smsSub = json::required<bool>(json, "sms_sub");
  sub.emailSub = json::required<bool>(json, "email_sub");
  sub.smsSubEndDate = json::nullable<qint64>(json, "sms_sub_end_date");
  sub.smsSubEnabled = json::required<bool>(json, "sms_sub_enabled");
  return sub;
}

Json UserNotificationSub::toJson() const {
  Json json = Json::object();
  json["sms_sub"] = smsSub;
  json["email_sub"] = emailSub;
  // Json() is null, which fromJson reads back as no end date.
  json["sms_sub_end_date"] = smsSubEndDate ? Json(*smsSubEndDate) : Json();
  json["sms_sub_enabled"] = smsSubEnabled;
  return json;
}

// The end date is 0 here, not none, so toJson writes 0 for it rather than null.
UserNotificationSub UserNotificationSub::empty() { return UserNotificationSub{false, false, 0, false}; }
