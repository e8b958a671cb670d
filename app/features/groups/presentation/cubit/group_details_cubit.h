#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "core/common/paging/paged_list.h"
#include "core/state/cubit.h"
#include "features/groups/domain/usecases/group_usecases.h"

struct GroupDetailsInitial {
  bool operator==(const GroupDetailsInitial&) const = default;
};
struct GroupDetailsLoading {
  bool operator==(const GroupDetailsLoading&) const = default;
};
// The parts of one group's details.
struct GroupDetailsLoaded {
  bool isGroupAdmin = false;
  bool hasApplied = false;
  bool strictMode = false;
  GroupImageData commentImages;
  GroupMemberData members;
  Group group;
  bool operator==(const GroupDetailsLoaded&) const = default;
};
struct GroupDetailsError {
  QString message;
  bool operator==(const GroupDetailsError&) const = default;
};
using GroupDetailsState = std::variant<GroupDetailsInitial, GroupDetailsLoading, GroupDetailsLoaded, GroupDetailsError>;

// The whole of a group's members or gallery, a page at a time, keyed by the group's slug: the
// first page is the one the details brought, each further one is read at the link the page before
// gave (the page's meta).
using GroupMemberPages = PagedList<GroupMember, QString, QString>;
using GroupImagePages = PagedList<GroupImage, QString, QString>;

// One group's details, members and gallery for the group's profile, members and gallery pages;
// one app-wide instance, so only the latest call's reply is shown. Each loaded details start the
// paged members and gallery afresh.
class GroupDetailsCubit : public Cubit<GroupDetailsState> {
 public:
  explicit GroupDetailsCubit(std::shared_ptr<GetGroup> getGroup, std::shared_ptr<GetGroupPage> getPage = nullptr);

  // Completes once the outcome is published; a reply overtaken by a later call publishes nothing.
  QCoro::Task<> getGroup(GroupParam param);

  // The members and the gallery of the loaded group, every page asked so far.
  GroupMemberPages* memberPages() const { return members_; }
  GroupImagePages* imagePages() const { return images_; }
  // Back to no group: what the group is to the member (admin, applied, a member) goes with the
  // member at sign-out; a reply still on its way is dropped.
  void reset();

 private:
  std::shared_ptr<GetGroup> getGroup_;
  std::shared_ptr<GetGroupPage> getPage_;
  GroupMemberPages* members_ = nullptr;
  GroupImagePages* images_ = nullptr;
  // The details last loaded: the lists' first pages.
  std::optional<GroupDetailsLoaded> first_;
  quint64 latest_ = 0;
};
