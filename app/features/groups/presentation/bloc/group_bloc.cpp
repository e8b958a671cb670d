/*
 * Runs the group directory and the join and create actions as one stream of states. The pager
 * fetches pages, publishList turns its changes into a loaded or error state, and rest remembers
 * that state in resting_ before publishing it. Action states are published without being
 * remembered, so a join can return to the directory afterwards. The actions compare the sign-out
 * count before and after each wait and drop a reply that belongs to an earlier member.
 */
#include "features/groups/presentation/bloc/group_bloc.h"

#include <utility>

#include "core/state/sign_out_count.h"
#include "features/groups/presentation/bloc/featured_group_bloc.h"

// None keeps the old value, except for the page error, which is replaced every time: passing none
// clears it.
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

// Doubles as the test for an action state: only the three action states carry a target, and the
// others give none.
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
  // Pages count from 1, so with 22 rows a page, page 1 starts at offset 0 and page 3 at 44. The
  // lambda holds the use case and not the bloc.
  auto fetch = [getGroups = getGroups_](Query query, int page) -> QCoro::Task<Result<Pages::PageType>> {
    auto get = getGroups;
    GroupParams params{kPageSize, (page - 1) * kPageSize, query.keyword, query.school, query.filter};
    Result<GroupFeatured> reply = co_await get->call(std::move(params));
    if (!reply) co_return std::unexpected(reply.error());
    Pages::PageType rows;
    rows.rows = std::move(reply->groups);
    // The featured list comes with every page and travels as page data beside the rows.
    rows.meta.featuredGroups = std::move(reply->featuredGroups);
    co_return rows;
  };
  pages_ = new Pages(std::move(fetch), more_rules::fullPage<Group, PageMeta>(kPageSize), this);
  connect(pages_, &PagedListNotifier::changed, this, &GroupBloc::publishList);

  on<FetchGroups>([this](FetchGroups event, Emitter) -> QCoro::Task<> {
    // Starts over on request, after a create, when no list was begun, or when the directory is not
    // in its loaded state. Otherwise the event means "next page" and its keyword, school and
    // filter are ignored, so a new search has to set refresh.
    const bool fresh =
        event.refresh || restart_ || !pages_->isStarted() || !std::holds_alternative<GroupLoaded>(resting_);
    if (!fresh) {
      // One next page at a time, none past the end; a failed page is asked again.
      if (pages_->failure())
        pages_->retry();
      else
        pages_->next();
      co_return;
    }
    restart_ = false;
    // The new list brings the service's current rows; records kept from earlier joins could be
    // older than those.
    joined_.clear();
    // Published here because publishList stays silent while the first page loads.
    rest(GroupLoading{});
    pages_->refresh(Query{event.keyword, event.school, event.filter});
  });
  on<SetGroupsTempDetails>([this](SetGroupsTempDetails event, Emitter) -> QCoro::Task<> {
    // Kept apart from the state because publishList builds a new one for each page and takes the
    // details from here.
    details_ = event.group;
    if (const auto* loaded = std::get_if<GroupLoaded>(&resting_)) {
      // The page error is handed over explicitly, as copyWith would clear it. The copy is complete
      // before rest overwrites the state that `loaded` points into.
      rest(loaded->copyWith(event.group, std::nullopt, std::nullopt, std::nullopt, loaded->pageError));
    } else {
      rest(GroupLoaded{{}, {}, false, event.group, std::nullopt});
    }
    co_return;
  });
  on<SetGroupsTemp2Details>([this](SetGroupsTemp2Details event, Emitter) -> QCoro::Task<> {
    // The directory is dropped: a page still on its way is not wanted, and the directory loads
    // anew when it next asks for a page.
    details_ = event.group;
    // Leaves the pager not started, which makes the next FetchGroups begin at page 1.
    pages_->clear();
    rest(GroupLoaded{{}, {}, false, event.group, std::nullopt});
    co_return;
  });
  on<GroupActionEvent>(
      [this](GroupActionEvent event, Emitter publish) { return join(std::move(event), std::move(publish)); });
  on<GroupCreateEvent>([this](GroupCreateEvent event, Emitter publish) -> QCoro::Task<> {
    auto create = createGroup_;
    const GroupActionTarget target = GroupActionTarget::create();
    // Taken before the wait, so that a sign-out during it shows as a different count.
    const quint64 signOuts = signOutCount();
    publish(GroupActionLoading{target});
    CreateGroupParams params{event.title,     event.description, event.institutionId, event.groupType,
                             event.showEmail, event.showPhone,   event.image};
    const Result<QString> result = co_await create->call(std::move(params));
    // Must come before any member is touched: once the bloc is closed, `this` may be gone.
    if (publish.isClosed() || signOutCount() != signOuts) co_return;
    // Set for a failure too, so the next FetchGroups reloads the directory either way.
    restart_ = true;
    if (result) {
      publish(GroupActionSuccess{*result, target});
    } else {
      publish(GroupActionFailure{result.error().message, target});
    }
  });
}

// Clears the pager and the kept records first and publishes last, so nothing of the former member
// is left to be merged into a later list.
void GroupBloc::reset() {
  pages_->clear();
  details_.reset();
  joined_.clear();
  restart_ = false;
  rest(GroupInitial{});
}

void GroupBloc::rest(GroupState state) {
  // Copied before the publish below, which moves the state away.
  resting_ = state;
  publish(std::move(state));
}

void GroupBloc::publishList() {
  // Cleared, or a first page on its way (its loading state is out already), or a next page on
  // its way: nothing new to show.
  if (!pages_->isStarted() || pages_->isLoading()) return;
  // Without any rows the error takes the whole state; a later page that fails keeps its rows and
  // only sets pageError further down.
  if (pages_->failedOnFirstPage()) {
    rest(GroupError{pages_->failure()->message});
    return;
  }
  GroupLoaded list;
  list.groups = pages_->rows();
  // The pager still holds the rows as they were fetched, so a group joined since then would show
  // its old membership without this replacement.
  for (Group& row : list.groups)
    for (const Group& fresh : joined_)
      if (row.slug == fresh.slug) row = fresh;
  list.featuredGroups = pages_->meta().featuredGroups;
  for (Group& row : list.featuredGroups)
    for (const Group& fresh : joined_)
      if (row.slug == fresh.slug) row = fresh;
  list.hasMore = pages_->hasMore();
  list.details = details_;
  if (pages_->failure()) list.pageError = pages_->failure()->message;
  rest(std::move(list));
}

// Publishes loading, then the outcome, then the directory again, and only after a success reads
// the group afresh. That second request changes rows in place and shows no loading state.
QCoro::Task<> GroupBloc::join(GroupActionEvent event, Emitter publish) {
  auto action = groupAction_;
  auto get = getGroup_;
  const GroupActionTarget target = GroupActionTarget::join(event.slug);
  const quint64 signOuts = signOutCount();
  publish(GroupActionLoading{target});
  GroupActionParams params{event.slug, event.action, event.shareContact};
  const Result<QString> result = co_await action->call(std::move(params));
  if (publish.isClosed() || signOutCount() != signOuts) co_return;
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
  // A failed second read stays silent: the join's outcome is already out, and the rows simply keep
  // their old record.
  if (!fresh || publish.isClosed() || signOutCount() != signOuts) co_return;
  refreshGroup(fresh->group);
  if (featured_) featured_->replaceGroup(fresh->group);
}

// Puts the fresh record wherever this bloc keeps the group: the records for later pages, the
// details and the resting state.
void GroupBloc::refreshGroup(const Group& group) {
  // Kept for the pages still to come of this list, which rebuild the rows.
  joined_.removeIf([&group](const Group& g) { return g.slug == group.slug; });
  // The older record was removed above, so each slug occurs once and the order of the kept records
  // does not matter.
  joined_.push_back(group);
  if (details_ && details_->slug == group.slug) details_ = group;
  const auto* held = std::get_if<GroupLoaded>(&resting_);
  if (!held) return;
  GroupLoaded next = *held;
  bool changed = false;
  if (next.details && next.details->slug == group.slug) {
    next.details = group;
    changed = true;
  }
  // Both lists are searched to the end, because the same group may stand in the directory and
  // among the featured ones.
  for (QList<Group>* list : {&next.groups, &next.featuredGroups}) {
    for (Group& row : *list) {
      if (row.slug != group.slug) continue;
      row = group;
      changed = true;
    }
  }
  // A group that is not on show leaves the state alone and causes no publish.
  if (!changed) return;
  // Stored directly and not through rest, which would publish over a running action.
  resting_ = next;
  // An action under way keeps its state on screen; its end publishes the refreshed list.
  if (!isGroupActionState(state())) publish(std::move(next));
}
