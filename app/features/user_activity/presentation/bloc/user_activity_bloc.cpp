#include "features/user_activity/presentation/bloc/user_activity_bloc.h"

#include <utility>

ActivityStat UserActivityInitial::statFor(qint64 userId) const {
  return statUserId == userId ? activityStat : ActivityStat{};
}

bool UserActivityInitial::statLoadingFor(qint64 userId) const { return statLoading && statRequested == userId; }

QString UserActivityInitial::statErrorFor(qint64 userId) const {
  return statRequested == userId ? statError : QString();
}

ActivityList UserActivityInitial::activitiesFor(qint64 userId, const QString& type) const {
  return activitiesKey == ActivityKey{userId, type} ? activities : ActivityList{};
}

bool UserActivityInitial::activitiesLoadingFor(qint64 userId, const QString& type) const {
  return activitiesLoading && activitiesRequested == ActivityKey{userId, type};
}

QString UserActivityInitial::activitiesErrorFor(qint64 userId, const QString& type) const {
  return activitiesRequested == ActivityKey{userId, type} ? activitiesError : QString();
}

UserActivityBloc::UserActivityBloc(std::shared_ptr<GetActivityStat> getActivityStat,
                                   std::shared_ptr<GetActivities> getActivities)
    : Bloc(UserActivityInitial{}) {
  on<FetchUserStat>(
      [this, useCase = std::move(getActivityStat)](FetchUserStat event, Emitter publish) -> QCoro::Task<> {
        auto get = useCase;
        auto requests = requests_;
        const quint64 mine = ++requests->stat;
        UserActivityInitial loading = current();
        loading.statRequested = event.userId;
        loading.statLoading = true;
        loading.statError.clear();
        publish(std::move(loading));
        GetActivityStatParams params{event.userId};
        const Result<ActivityStat> result = co_await get->call(std::move(params));
        // Only the latest request speaks: another member's late counters must not land here.
        if (requests->stat != mine || publish.isClosed()) co_return;
        UserActivityInitial done = current();
        done.statLoading = false;
        if (result) {
          done.activityStat = *result;
          done.statUserId = event.userId;
        } else {
          done.statError = result.error().message;
        }
        publish(std::move(done));
      });
  on<FetchUserActivities>(
      [this, useCase = std::move(getActivities)](FetchUserActivities event, Emitter publish) -> QCoro::Task<> {
        auto get = useCase;
        auto requests = requests_;
        const quint64 mine = ++requests->activities;
        const ActivityKey key{event.userId, event.type};
        UserActivityInitial loading = current();
        loading.activitiesRequested = key;
        loading.activitiesLoading = true;
        loading.activitiesError.clear();
        publish(std::move(loading));
        GetActivitiesParams params{event.userId, event.type};
        const Result<ActivityList> result = co_await get->call(std::move(params));
        // A reply for a kind or member asked before must not replace the list now wanted.
        if (requests->activities != mine || publish.isClosed()) co_return;
        UserActivityInitial done = current();
        done.activitiesLoading = false;
        if (result) {
          done.activities = *result;
          done.activitiesKey = key;
        } else {
          done.activitiesError = result.error().message;
        }
        publish(std::move(done));
      });
}

void UserActivityBloc::reset() {
  ++requests_->stat;
  ++requests_->activities;
  publish(UserActivityInitial{});
}
