/*
 * Answers each fetch event in three steps: publish a loading state, await the use case, publish
 * the outcome. Every request takes a ticket from one running number, and a reply counts only while
 * its ticket is still the latest for the counters or for its own list. The final state is built
 * from the current one after the await, so replies for different lists do not undo each other.
 * Views read through the methods ending in For, which filter by member and kind.
 */
#include "features/user_activity/presentation/bloc/user_activity_bloc.h"

#include <algorithm>
#include <utility>

UserActivityInitial UserActivityInitial::copyWith(bool loading, std::optional<ActivityStat> stat,
                                                  std::optional<QString> error) const {
  UserActivityInitial copy = *this;
  copy.statLoading = loading;
  // An absent value keeps the old one, so clearing an error takes an empty string, as the counter
  // request does when it starts.
  if (stat) copy.activityStat = *stat;
  if (error) copy.statError = *error;
  return copy;
}

bool UserActivityInitial::isLoading() const {
  return statLoading || std::any_of(lists.begin(), lists.end(), [](const ActivitySlot& slot) { return slot.loading; });
}

ActivityStat UserActivityInitial::statFor(qint64 userId) const {
  return statUserId == userId ? activityStat : ActivityStat{};
}

bool UserActivityInitial::statLoadingFor(qint64 userId) const { return statLoading && statRequested == userId; }

QString UserActivityInitial::statErrorFor(qint64 userId) const {
  return statRequested == userId ? statError : QString();
}

ActivityList UserActivityInitial::activitiesFor(qint64 userId, const QString& type) const {
  // value() gives a default slot for a list nobody asked for, without adding it to the map.
  return lists.value(ActivityKey{userId, type}).activities;
}

bool UserActivityInitial::activitiesLoadingFor(qint64 userId, const QString& type) const {
  return lists.value(ActivityKey{userId, type}).loading;
}

QString UserActivityInitial::activitiesErrorFor(qint64 userId, const QString& type) const {
  return lists.value(ActivityKey{userId, type}).error;
}

UserActivityBloc::UserActivityBloc(std::shared_ptr<GetActivityStat> getActivityStat,
                                   std::shared_ptr<GetActivities> getActivities)
    : Bloc(UserActivityInitial{}) {
  on<FetchUserStat>(
      [this, useCase = std::move(getActivityStat)](FetchUserStat event, Emitter publish) -> QCoro::Task<> {
        // Copied into the coroutine, because the lambda that owns the capture may be gone before
        // the await returns.
        auto get = useCase;
        auto requests = requests_;
        const quint64 mine = ++requests->next;
        requests->stat = mine;
        UserActivityInitial loading = current().copyWith(true, std::nullopt, QString());
        loading.statRequested = event.userId;
        publish(std::move(loading));
        GetActivityStatParams params{event.userId};
        const Result<ActivityStat> result = co_await get->call(std::move(params));
        // Only the latest request speaks: another member's late counters must not land here.
        if (requests->stat != mine || publish.isClosed()) co_return;
        // A failure leaves the earlier counters and their statUserId in place, so they stay
        // readable beside the error.
        UserActivityInitial done = result ? current().copyWith(false, *result) : current().copyWith(false);
        if (result) {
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
        const ActivityKey key{event.userId, event.type};
        const quint64 mine = ++requests->next;
        requests->lists[key] = mine;
        UserActivityInitial loading = current();
        // Creates the slot on the first request; on a repeat the old entries stay readable while
        // the new ones load.
        ActivitySlot& asked = loading.lists[key];
        asked.loading = true;
        asked.error.clear();
        publish(std::move(loading));
        GetActivitiesParams params{event.userId, event.type};
        const Result<ActivityList> result = co_await get->call(std::move(params));
        // A later request for the same member and kind decides that list; other lists keep theirs.
        const auto latest = requests->lists.find(key);
        if (latest == requests->lists.end() || latest->second != mine || publish.isClosed()) co_return;
        UserActivityInitial done = current();
        ActivitySlot& slot = done.lists[key];
        slot.loading = false;
        if (result) {
          slot.activities = *result;
        } else {
          slot.error = result.error().message;
        }
        publish(std::move(done));
      });
}

void UserActivityBloc::reset() {
  // Tickets start at 1, so 0 matches no running request. The running number itself is kept:
  // restarting it could give a new request the ticket of an old one and let the old reply in.
  requests_->stat = 0;
  requests_->lists.clear();
  publish(UserActivityInitial{});
}
