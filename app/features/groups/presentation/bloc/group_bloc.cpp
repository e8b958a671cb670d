#include "features/groups/presentation/bloc/group_bloc.h"

#include <utility>

#include "features/groups/presentation/bloc/featured_group_bloc.h"

GroupLoaded GroupLoaded::copyWith(std::optional<Group> details_, std::optional<QList<Group>> featuredGroups_,
                                  std::optional<QList<Group>> groups_, std::optional<bool> hasMore_,
                                  std::optional<QString> pageError_) const {
  GroupLoaded next = *this;
  if (details_) next.details = std::move(details_);
  if (featuredGroups_) next.featuredGroups = std::move(*featuredGroups_);
  if (groups_) next.groups = std::move(*groups_);
  if (hasMore_) next.hasMore = *hasMore_;
  next.pageError = std::move(pageError_);
  return next;
}

bool isGroupActionState(const GroupState& state) { return groupActionTarget(state).has_value(); }

std::optional<GroupActionTarget> groupActionTarget(const GroupState& state) {
  if (const auto* s = std::get_if<GroupActionLoading>(&state)) return s->target;
  if (const auto* s = std::get_if<GroupActionSuccess>(&state)) return s->target;
  if (const auto* s = std::get_if<GroupActionFailure>(&state)) return s->target;
  return std::nullopt;
}

GroupBloc::GroupBloc(std::shared_ptr<CreateGroup> createGroup, std::shared_ptr<GetGroup> getGroup,
                     std::shared_ptr<GetGroups> getGroups, std::shared_ptr<GroupAction> groupAction,
                     std::shared_ptr<FeaturedGroupBloc> featured)
    : Bloc(GroupInitial{}, EventHandling::Concurrent, PublishRule::Every),
      createGroup_(std::move(createGroup)),
      getGroup_(std::move(getGroup)),
      getGroups_(std::move(getGroups)),
      groupAction_(std::move(groupAction)),
      featured_(std::move(featured)) {
  on<FetchGroups>([this](FetchGroups event, Emitter publish) { return fetch(std::move(event), std::move(publish)); });
  on<SetGroupsTempDetails>([this](SetGroupsTempDetails event, Emitter) -> QCoro::Task<> {
    if (const auto* loaded = std::get_if<GroupLoaded>(&resting_)) {
      rest(loaded->copyWith(event.group, std::nullopt, std::nullopt, std::nullopt, loaded->pageError));
    } else {
      rest(GroupLoaded{{}, {}, false, event.group, std::nullopt});
    }
    co_return;
  });
  on<SetGroupsTemp2Details>([this](SetGroupsTemp2Details event, Emitter) -> QCoro::Task<> {
    // The directory is dropped: a page still on its way is not wanted, and the directory loads
    // anew when it next asks for a page.
    ++paging_->generation;
    paging_->nextPageInFlight = false;
    paging_->restart = true;
    rest(GroupLoaded{{}, {}, false, event.group, std::nullopt});
    co_return;
  });
  on<GroupActionEvent>(
      [this](GroupActionEvent event, Emitter publish) { return join(std::move(event), std::move(publish)); });
  on<GroupCreateEvent>([this](GroupCreateEvent event, Emitter publish) -> QCoro::Task<> {
    auto create = createGroup_;
    auto paging = paging_;
    const GroupActionTarget target = GroupActionTarget::create();
    publish(GroupActionLoading{target});
    CreateGroupParams params{event.title,     event.description, event.institutionId, event.groupType,
                             event.showEmail, event.showPhone,   event.image};
    const Result<QString> result = co_await create->call(std::move(params));
    paging->restart = true;
    if (result) {
      publish(GroupActionSuccess{*result, target});
    } else {
      publish(GroupActionFailure{result.error().message, target});
    }
  });
}

void GroupBloc::rest(GroupState state) {
  resting_ = state;
  publish(std::move(state));
}

QCoro::Task<> GroupBloc::fetch(FetchGroups event, Emitter publish) {
  auto paging = paging_;
  auto get = getGroups_;
  const bool fresh = event.refresh || paging->restart || !std::holds_alternative<GroupLoaded>(resting_);
  // The group being opened stays open across a new list: its page reads it from here.
  std::optional<Group> opened;
  if (const auto* loaded = std::get_if<GroupLoaded>(&resting_)) opened = loaded->details;
  if (fresh) {
    ++paging->generation;
    paging->page = 1;
    paging->query = Query{event.keyword, event.school, event.filter};
    paging->nextPageInFlight = false;
    paging->restart = false;
    rest(GroupLoading{});
  } else {
    const GroupLoaded& loaded = std::get<GroupLoaded>(resting_);
    // One next page at a time, and none past the end.
    if (!loaded.hasMore || paging->nextPageInFlight) co_return;
    paging->nextPageInFlight = true;
    // A retry clears the failure shown at the list's foot.
    if (loaded.pageError) rest(loaded.copyWith());
  }
  const quint64 generation = paging->generation;
  const Query& query = paging->query;
  GroupParams params{kPageSize, (paging->page - 1) * kPageSize, query.keyword, query.school, query.filter};
  const Result<GroupFeatured> result = co_await get->call(std::move(params));
  // A list that a refresh replaced meanwhile takes no more pages.
  if (paging->generation != generation) co_return;
  if (!fresh) paging->nextPageInFlight = false;
  if (publish.isClosed()) co_return;
  const auto* held = std::get_if<GroupLoaded>(&resting_);
  if (!result) {
    if (!fresh && held) {
      rest(held->copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, result.error().message));
    } else {
      rest(GroupError{result.error().message});
    }
    co_return;
  }
  const bool more = result->groups.size() >= kPageSize;
  if (fresh) {
    // Opened before the request or while it was on its way.
    std::optional<Group> details = held ? held->details : std::move(opened);
    rest(GroupLoaded{result->groups, result->featuredGroups, more, std::move(details), std::nullopt});
  } else {
    if (!held || !held->hasMore) co_return;
    QList<Group> rows = held->groups;
    rows.append(result->groups);
    rest(held->copyWith(std::nullopt, result->featuredGroups, std::move(rows), more));
  }
  if (more) ++paging->page;
}

QCoro::Task<> GroupBloc::join(GroupActionEvent event, Emitter publish) {
  auto action = groupAction_;
  auto get = getGroup_;
  const GroupActionTarget target = GroupActionTarget::join(event.slug);
  publish(GroupActionLoading{target});
  GroupActionParams params{event.slug, event.action};
  const Result<QString> result = co_await action->call(std::move(params));
  if (publish.isClosed()) co_return;
  if (result) {
    publish(GroupActionSuccess{*result, target});
  } else {
    publish(GroupActionFailure{result.error().message, target});
  }
  // Back to the directory as it is now, a list that arrived meanwhile included.
  publish(resting_);
  if (!result) co_return;
  // The service decides what the join made of the member: a closed group may only have taken
  // the application.
  GroupParam again{event.slug};
  const Result<GroupData> fresh = co_await get->call(std::move(again));
  if (!fresh || publish.isClosed()) co_return;
  refreshGroup(fresh->group);
  if (featured_) featured_->replaceGroup(fresh->group);
}

void GroupBloc::refreshGroup(const Group& group) {
  const auto* held = std::get_if<GroupLoaded>(&resting_);
  if (!held) return;
  GroupLoaded next = *held;
  bool changed = false;
  if (next.details && next.details->slug == group.slug) {
    next.details = group;
    changed = true;
  }
  for (QList<Group>* list : {&next.groups, &next.featuredGroups}) {
    for (Group& row : *list) {
      if (row.slug != group.slug) continue;
      row = group;
      changed = true;
    }
  }
  if (!changed) return;
  resting_ = next;
  // An action under way keeps its state on screen; its end publishes the refreshed list.
  if (!isGroupActionState(state())) publish(std::move(next));
}
