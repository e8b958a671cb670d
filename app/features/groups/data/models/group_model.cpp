/*
 * Turns the JSON of the groups replies into the feature's entities. The details and directory
 * readers pick out the nested lists and pass each row to a row reader, which leaves institutions
 * and users to their own models. Each reader starts from an entity with default values and fills
 * it, so a key that may be missing ends as that default. Some values are read only to check them
 * and are then dropped.
 */
#include "features/groups/data/models/group_model.h"

#include "core/common/dropdown/filter_models.h"
#include "core/common/model/user_model.h"

namespace {

// One loop for members, pictures and groups: the row model is named by the caller, rows keep the
// order of the reply, and an empty array gives an empty list.
template <class Model, class Entity>
QList<Entity> readRows(const Json& list) {
  QList<Entity> rows;
  json::forEachRecord(list, "groups", [&](const Json& entry) { rows.push_back(Model::fromJson(entry)); });
  return rows;
}

}  // namespace

// Identity, texts, member count and type must be present; picture, membership, creation time and
// review status fall back to empty, false or 0.
Group GroupModel::fromJson(const Json& json) {
  Group group;
  group.id = json::required<qint64>(json, "id");
  group.title = json::required<QString>(json, "title");
  group.slug = json::required<QString>(json, "slug");
  group.description = json::required<QString>(json, "description");
  group.image = json::orDefault<QString>(json, "image", QString());
  group.membersCount = json::required<qint64>(json, "members_count");
  group.groupType = json::required<QString>(json, "group_type");
  group.isMember = json::orDefault<bool>(json, "is_member", false);
  group.createdAt = json::orDefault<qint64>(json, "created_at", 0);
  (void)json::nullable<qint64>(json, "institution_id");
  (void)json::nullable<qint64>(json, "created_by");
  // Anything but an object, null included, leaves the institution unset without an error. The user
  // below is treated the same way.
  if (const Json* institution = json::find(json, "institution"); institution && institution->is_object()) {
    group.institution = InstitutionModel::fromJson(*institution);
  }
  if (const Json* user = json::find(json, "user"); user && user->is_object()) {
    group.user = UserModel::fromJson(*user);
  }
  group.achievedCommentsAt = json::nullable<qint64>(json, "achieved_comments_at");
  group.reviewStatus = json::orDefault<QString>(json, "review_status", QString());
  return group;
}

// Two ids are involved: the row's own id goes to `id`, the id inside `user` to `userId`.
GroupMember GroupMemberModel::fromJson(const Json& json) {
  GroupMember member;
  member.id = json::required<qint64>(json, "id");
  const Json* user = json::find(json, "user");
  // The row is kept even without a user, so the list has as many entries as rows were read.
  if (!user || user->is_null()) return member;
  // Stricter than the user of a group: a text or a number here is an error, because the reads
  // below need an object.
  if (!user->is_object()) json::fail("user", "object", user);
  member.userId = json::required<qint64>(*user, "id");
  member.lastName = json::required<QString>(*user, "last_name");
  member.displayName = json::required<QString>(*user, "display_name");
  (void)json::required<QString>(*user, "first_name");
  member.image = json::orDefault<QString>(*user, "image", QString());
  return member;
}

GroupImage GroupImageModel::fromJson(const Json& json) {
  GroupImage image;
  image.filename = json::required<QString>(json, "filename");
  (void)json::required<qint64>(json, "comment_id");
  return image;
}

// Members, pictures and group are all demanded, so a reply for a further page of one list must
// carry the other parts as well.
GroupData GroupDataModel::fromJson(const Json& data) {
  GroupData details;
  const Json& members = json::required<json::Object>(data, "members");
  details.members.data = readRows<GroupMemberModel, GroupMember>(json::required<json::Array>(members, "data"));
  (void)json::required<qint64>(members, "current_page");
  details.members.nextPageUrl = json::nullable<QString>(members, "next_page_url");
  (void)json::nullable<QString>(members, "prev_page_url");
  (void)json::required<qint64>(members, "total");
  const Json& images = json::required<json::Object>(data, "comment_images");
  details.commentImages.data = readRows<GroupImageModel, GroupImage>(json::required<json::Array>(images, "data"));
  details.commentImages.nextPageUrl = json::nullable<QString>(images, "next_page_url");
  details.group = GroupModel::fromJson(json::required<json::Object>(data, "group"));
  // Compared with 1: any other value, absent included, is false.
  auto flag = [&data](std::string_view key) {
    // The type is tested before the value is read, so a text never reaches the conversion. 1 and
    // 1.0 give true; 0, 2, "1" and a JSON true give false.
    const Json* value = json::find(data, key);
    return value && value->is_number() && value->get<double>() == 1;
  };
  details.hasApplied = flag("has_applied");
  details.isGroupAdmin = flag("is_group_admin");
  details.strictMode = flag("strict_mode");
  return details;
}

// Both lists must be there, though either may be empty; they are read apart, so a group may stand
// in both.
GroupFeatured GroupFeaturedModel::fromJson(const Json& data) {
  GroupFeatured page;
  page.groups = readRows<GroupModel, Group>(json::required<json::Array>(data, "groups"));
  page.featuredGroups = readRows<GroupModel, Group>(json::required<json::Array>(data, "featured_groups"));
  return page;
}
