/*
 * Converts one message row, reading even the keys it drops so that a malformed row fails instead
 * of passing unnoticed. A null list entry has no row to read and gets placeholder() instead.
 */
#include "features/chat/data/models/message_model.h"

namespace {

// A flag may come as a boolean or as 0/1; anything else is not a flag.
void checkFlag(const Json& json, std::string_view key) {
  // An absent or null flag passes too; only a present value of another kind, such as text, fails.
  const Json* value = json::find(json, key);
  if (value && !value->is_null() && !value->is_boolean() && !value->is_number_integer()) {
    json::fail(key, "flag", value);
  }
}

}  // namespace

MessageModel MessageModel::fromJson(const Json& json) {
  MessageModel model;
  model.id = json::required<qint64>(json, "id");
  model.senderUserId = json::required<qint64>(json, "sender_user_id");
  (void)json::required<qint64>(json, "receiver_user_id");
  model.message = json::required<QString>(json, "message");
  (void)json::nullable<qint64>(json, "parent_id");
  (void)json::nullable<QString>(json, "message_key");
  (void)json::nullable<QString>(json, "image_url");
  model.image = json::nullable<QString>(json, "image");
  (void)json::required<QString>(json, "status");
  checkFlag(json, "is_system");
  (void)json::required<qint64>(json, "sent_date");
  (void)json::nullable<QString>(json, "name");
  return model;
}

// Both ids keep their default of 0, so the row has no id from the service and names no author.
MessageModel MessageModel::placeholder() {
  MessageModel model;
  model.message = QStringLiteral("Start conversation ");
  model.image = QString();
  return model;
}
