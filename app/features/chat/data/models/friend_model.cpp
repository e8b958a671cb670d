/*
 * Reads one row of the conversation list. The sender's and receiver's ids and objects are parsed
 * only as a check and then dropped; the partner comes from "friend" alone. Here "status" is text,
 * not a number.
 */
#include "features/chat/data/models/friend_model.h"

#include "core/common/model/user_model.h"

FriendModel FriendModel::fromJson(const Json& json) {
  FriendModel model;
  model.id = json::orDefault<qint64>(json, "id", 0);
  (void)json::required<qint64>(json, "sender_user_id");
  (void)json::required<qint64>(json, "receiver_user_id");
  model.status = json::required<QString>(json, "status");
  model.message = json::required<QString>(json, "message");
  (void)UserModel::fromJson(json::required<json::Object>(json, "sender_user"));
  (void)UserModel::fromJson(json::required<json::Object>(json, "receiver_user"));
  model.friendUser = UserModel::fromJson(json::required<json::Object>(json, "friend"));
  model.latestSentDate = json::required<qint64>(json, "latest_sent_date");
  return model;
}
