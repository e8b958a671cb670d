#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>

#include "core/common/paging/paged_list.h"
#include "core/state/bloc.h"
#include "features/groups/domain/usecases/group_usecases.h"

class FeaturedGroupBloc;

// Events.
// A refreshing fetch starts the directory anew with this query; a non-refreshing one asks for
// the next page of the list held (its fields are then not read).
struct FetchGroups {
  std::optional<QString> keyword;
  // An institution id.
  std::optional<qint64> school;
  bool refresh = false;
  std::optional<GroupSort> filter;
};
// A group card opens a group.
struct SetGroupsTempDetails {
  Group group;
};
// The member account opens one of the member's groups.
struct SetGroupsTemp2Details {
  Group group;
};
struct GroupActionEvent {
  QString slug;
  QString action = QStringLiteral("join_group");
  // Whether the member shares their contact details with the admin; none where the join
  // offers no choice.
  std::optional<bool> shareContact;
};
struct GroupCreateEvent {
  QString title;
  QString description;
  std::optional<qint64> institutionId;
  GroupType groupType = GroupType::open;
  bool showEmail = false;
  bool showPhone = false;
  // The path of a local picture file.
  std::optional<QString> image;
};
using GroupEvent =
    std::variant<FetchGroups, SetGroupsTempDetails, SetGroupsTemp2Details, GroupActionEvent, GroupCreateEvent>;

// States: every one is published, equal or not (the comparison serves tests only).
struct GroupInitial {
  bool operator==(const GroupInitial&) const = default;
};
// The first page of a (new) directory list is on its way.
struct GroupLoading {
  bool operator==(const GroupLoading&) const = default;
};
struct GroupLoaded {
  QList<Group> groups;
  QList<Group> featuredGroups;
  // Whether a further page may exist: the last page held 22 rows or more.
  bool hasMore = false;
  // The group being opened.
  std::optional<Group> details;
  // Why the last next-page request failed; the rows stay and the list's foot offers a retry.
  std::optional<QString> pageError;

  // Arguments left out keep their values; the page error is cleared unless given.
  GroupLoaded copyWith(std::optional<Group> details_ = std::nullopt,
                       std::optional<QList<Group>> featuredGroups_ = std::nullopt,
                       std::optional<QList<Group>> groups_ = std::nullopt, std::optional<bool> hasMore_ = std::nullopt,
                       std::optional<QString> pageError_ = std::nullopt) const;
  bool operator==(const GroupLoaded&) const = default;
};
struct GroupError {
  QString message;
  bool operator==(const GroupError&) const = default;
};
// What an action state answers: a create, or the join of one group.
struct GroupActionTarget {
  // None for a create.
  std::optional<QString> joinSlug;

  static GroupActionTarget create() { return {}; }
  static GroupActionTarget join(QString slug) { return {std::move(slug)}; }
  bool isCreate() const { return !joinSlug; }
  bool isJoinOf(const QString& slug) const { return joinSlug && *joinSlug == slug; }
  bool operator==(const GroupActionTarget&) const = default;
};
struct GroupActionLoading {
  GroupActionTarget target;
  bool operator==(const GroupActionLoading&) const = default;
};
struct GroupActionSuccess {
  QString message;
  GroupActionTarget target;
  bool operator==(const GroupActionSuccess&) const = default;
};
struct GroupActionFailure {
  QString message;
  GroupActionTarget target;
  bool operator==(const GroupActionFailure&) const = default;
};
using GroupState = std::variant<GroupInitial, GroupLoading, GroupLoaded, GroupError, GroupActionLoading,
                                GroupActionSuccess, GroupActionFailure>;

// Whether the state is one of a create's or a join's.
bool isGroupActionState(const GroupState& state);
// The target of an action state; none for the directory's states.
std::optional<GroupActionTarget> groupActionTarget(const GroupState& state);

// The group directory a page of 22 at a time, the group being opened, and the progress of the
// create and join actions; one app-wide instance.
class GroupBloc : public Bloc<GroupEvent, GroupState> {
 public:
  static constexpr qint64 kPageSize = 22;

  // `featured` (may be none) gets the service's record of a group that was just joined.
  GroupBloc(std::shared_ptr<CreateGroup> createGroup, std::shared_ptr<GetGroup> getGroup,
            std::shared_ptr<GetGroups> getGroups, std::shared_ptr<GroupAction> groupAction,
            std::shared_ptr<FeaturedGroupBloc> featured = nullptr);

  // The number of the next page of the directory to request; starts at 1.
  qint64 page() const { return pages_->nextPage(); }

  // The query a directory page is asked with; every next page repeats the held one.
  struct Query {
    std::optional<QString> keyword;
    std::optional<qint64> school;
    std::optional<GroupSort> filter;
  };
  // What a directory page carries besides its rows.
  struct PageMeta {
    QList<Group> featuredGroups;
  };
  using Pages = PagedList<Group, Query, PageMeta>;
  // The directory as far as loaded, for a list's foot (loading, retry).
  const Pages& pages() const { return *pages_; }
  // Back to nothing loaded: the rows and the open group say which groups the member belongs to,
  // so they go with the member at sign-out; a reply (a page, a create, a join) still on its way
  // is dropped.
  void reset();

 private:
  QCoro::Task<> join(GroupActionEvent event, Emitter publish);
  // Publishes a state of the directory side and keeps it as the one an action returns to.
  void rest(GroupState state);
  // The directory as the paged list holds it.
  void publishList();
  // Puts the service's record of a group in the held list's rows and details.
  void refreshGroup(const Group& group);

  std::shared_ptr<CreateGroup> createGroup_;
  std::shared_ptr<GetGroup> getGroup_;
  std::shared_ptr<GetGroups> getGroups_;
  std::shared_ptr<GroupAction> groupAction_;
  std::shared_ptr<FeaturedGroupBloc> featured_;
  Pages* pages_ = nullptr;
  // The group being opened; it stays open across new lists, as its page reads it from here.
  std::optional<Group> details_;
  // The service's fresh records of groups joined since the list was started.
  QList<Group> joined_;
  // After a create the next fetch starts the directory anew.
  bool restart_ = false;
  // The latest state that is not an action's.
  GroupState resting_ = GroupInitial{};
};
