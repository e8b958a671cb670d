/*
 * Turns service replies into the account entities: the json helpers read the fields and nested
 * objects go to another fromJson, so a connection reply is built from two friend pages and each
 * page from its rows.
 */
#include "features/my_account/data/models/account_models.h"

#include "core/common/model/user_model.h"
#include "features/chat/data/models/f_friend_model.h"

MemberMaterial MemberMaterialModel::fromJson(const Json& json) {
  MemberMaterial material;
  material.id = json::orDefault<qint64>(json, "id", qint64{0});
  // The value is dropped; the call only checks the field's type.
  json::nullable<qint64>(json, "created_at");
  if (auto source = json::nullable<json::Object>(json, "material")) {
    // Once material is present, title and file must be too; only a missing material leaves them at
    // their defaults.
    material.title = json::required<QString>(*source, "title");
    material.file = json::required<QString>(*source, "file");
  }
  return material;
}

BlockedUserModel BlockedUserModel::fromJson(const Json& json) {
  BlockedUserModel blocked;
  blocked.id = json::required<qint64>(json, "id");
  json::required<qint64>(json, "user_id");
  blocked.createdAt = json::required<qint64>(json, "created_at");
  blocked.targetUser = UserModel::fromJson(json::required<json::Object>(json, "target_user"));
  return blocked;
}

FriendsData FriendsDataModel::fromJson(const Json& json) {
  FriendsData page;
  json::forEachRecord(json::required<json::Array>(json, "data"), "friends",
                      [&](const Json& row) { page.data.push_back(FFriendModel::fromJson(row)); });
  page.currentPage = json::required<qint64>(json, "current_page");
  page.total = json::required<qint64>(json, "total");
  page.nextPageUrl = json::nullable<QString>(json, "next_page_url");
  json::nullable<QString>(json, "prev_page_url");
  return page;
}

Connection ConnectionModel::fromJson(const Json& data) {
  // Connection declares follower first; both members have the same type, so swapped initialisers
  // would compile and exchange the lists.
  return Connection{FriendsDataModel::fromJson(json::required<json::Object>(data, "follower")),
                    FriendsDataModel::fromJson(json::required<json::Object>(data, "following"))};
}
