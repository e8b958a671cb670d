#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/bloc.h"
#include "features/user_activity/domain/usecases/get_activities.h"
#include "features/user_activity/domain/usecases/get_activity_stat.h"

// Events.
struct FetchUserStat {
  qint64 userId = 0;
  bool operator==(const FetchUserStat&) const = default;
};
struct FetchUserActivities {
  qint64 userId = 0;
  QString type;
  bool operator==(const FetchUserActivities&) const = default;
};
using UserActivityEvent = std::variant<FetchUserStat, FetchUserActivities>;

// Which member's list of which kind.
struct ActivityKey {
  qint64 userId = 0;
  QString type;
  bool operator==(const ActivityKey&) const = default;
  bool operator<(const ActivityKey& other) const {
    return userId != other.userId ? userId < other.userId : type < other.type;
  }
};

// One member's entries of one kind, with the progress and the failure of their latest request.
struct ActivitySlot {
  ActivityList activities;
  bool loading = false;
  QString error;
  bool operator==(const ActivitySlot&) const = default;
};

// The one state. The holder is shared by every profile and activities page, so it records whose
// counters it holds and keeps each member's list of each kind apart, each with its own progress
// and failure: a view reads only what belongs to its own member and kind.
struct UserActivityInitial {
  // The counters of `statUserId`; all 0 before any arrived.
  ActivityStat activityStat;
  std::optional<qint64> statUserId;
  // The member the latest counter request asked about, its progress and its failure.
  std::optional<qint64> statRequested;
  bool statLoading = false;
  QString statError;

  // The lists asked for since the last sign-out.
  QMap<ActivityKey, ActivitySlot> lists;

  bool operator==(const UserActivityInitial&) const = default;

  // A copy with the counter request's progress, and its counters or failure when given.
  UserActivityInitial copyWith(bool statLoading, std::optional<ActivityStat> activityStat = std::nullopt,
                               std::optional<QString> statError = std::nullopt) const;

  // A request of either kind is running.
  bool isLoading() const;

  // The member's counters, all 0 until they have arrived.
  ActivityStat statFor(qint64 userId) const;
  bool statLoadingFor(qint64 userId) const;
  // The failure of the latest counter request when it asked about this member, else empty.
  QString statErrorFor(qint64 userId) const;

  // The member's entries of this kind, empty until they have arrived.
  ActivityList activitiesFor(qint64 userId, const QString& type) const;
  bool activitiesLoadingFor(qint64 userId, const QString& type) const;
  QString activitiesErrorFor(qint64 userId, const QString& type) const;
};
using UserActivityState = std::variant<UserActivityInitial>;

// A member's activity counters and their lists of each kind; one app-wide instance.
class UserActivityBloc : public Bloc<UserActivityEvent, UserActivityState> {
 public:
  UserActivityBloc(std::shared_ptr<GetActivityStat> getActivityStat, std::shared_ptr<GetActivities> getActivities);

  const UserActivityInitial& current() const { return std::get<UserActivityInitial>(state()); }

  // Back to the first state at sign-out; replies to requests started before are dropped.
  void reset();

 private:
  // Which requests are still wanted: the latest of the counters and the latest of each list.
  // Shared with handlers that may outlive the holder.
  struct Requests {
    quint64 stat = 0;
    quint64 next = 0;
    std::map<ActivityKey, quint64> lists;
  };
  std::shared_ptr<Requests> requests_ = std::make_shared<Requests>();
};
