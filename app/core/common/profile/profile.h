#pragma once

#include <QList>
#include <QtGlobal>

#include "core/common/profile/full_user_model.h"
#include "core/common/profile/profile_options.h"
#include "core/json/json_reader.h"

// A member's profile bundle: the member record, the option lists of the profile forms and the
// follower figures; `relationship` is the service's view of the viewer's tie to this member.
struct Profile {
  FullUserModel user;
  QList<SchoolingStatus> schoolingStatuses;
  QList<RelationshipInterest> relationshipInterests;
  QList<RelationshipStatus> relationshipStatuses;
  qint64 follower = 0;
  qint64 following = 0;
  bool relationship = false;

  // Reads the "data" object of a profile reply; JsonError when a part is missing or mistyped.
  static Profile fromJson(const Json& data);

  bool operator==(const Profile&) const = default;
};
