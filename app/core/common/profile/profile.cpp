/*
 * Assembles the profile bundle from its parts, handing each object to its own parser. An exception
 * from a part passes straight through, so a caller gets a whole bundle or none.
 */
#include "core/common/profile/profile.h"

Profile Profile::fromJson(const Json& data) {
  Profile profile;
  profile.user = FullUserModel::fromJson(json::required<json::Object>(data, "user"));
  profile.relationshipInterests =
      parseRelationshipInterests(json::required<json::Object>(data, "relationship_interests"));
  profile.relationshipStatuses = parseRelationshipStatus(json::required<json::Object>(data, "relationship_statuses"));
  profile.schoolingStatuses = parseSchoolingStatuses(json::required<json::Object>(data, "schooling_statuses"));
  // Checked for its type only: nothing reads it.
  json::nullable<QString>(data, "current_year");
  // Required, so a missing figure fails the read instead of showing as 0.
  profile.follower = json::required<qint64>(data, "follower");
  profile.following = json::required<qint64>(data, "following");
  profile.relationship = json::required<bool>(data, "relationship");
  return profile;
}
