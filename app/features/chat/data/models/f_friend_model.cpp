/*
 * Reads one follow relation: the two member ids as integers, then both nested member objects
 * through UserModel. A required key that cannot be read fails the whole row.
 */
#include "features/chat/data/models/f_friend_model.h"

#include "core/common/model/user_model.h"

FFriendModel FFriendModel::fromJson(const Json& json) {
  FFriendModel model;
  model.id = json::orDefault<qint64>(json, "id", 0);
  model.senderUserId = json::required<qint64>(json, "sender_user_id");
  model.targetUserId = json::required<qint64>(json, "target_user_id");
  (void)json::required<qint64>(json, "status");
  model.senderUser = UserModel::fromJson(json::required<json::Object>(json, "sender_user"));
  model.targetUser = UserModel::fromJson(json::required<json::Object>(json, "target_user"));
  return model;
}
