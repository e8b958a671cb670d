/*
 * Reads a friend request and its sender; four further integers must be present although their
 * values are dropped.
 */
#include "core/common/model/friend_request.h"

#include "core/common/model/user_model.h"

FriendRequest FriendRequest::fromJson(const Json& json) {
  FriendRequest request;
  request.id = json::required<qint64>(json, "id");
  (void)json::required<qint64>(json, "sender_user_id");
  (void)json::required<qint64>(json, "target_user_id");
  (void)json::required<qint64>(json, "status");
  (void)json::required<qint64>(json, "updated_at");
  // Assigning a UserModel to a User slices it, harmless while UserModel adds no fields.
  request.sender = UserModel::fromJson(json::required<json::Object>(json, "sender_user"));
  return request;
}
