#pragma once

#include <QString>
#include <memory>
#include <variant>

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

// One group's details, members and gallery for the group's profile, members and gallery pages;
// one app-wide instance, so only the latest call's reply is shown.
class GroupDetailsCubit : public Cubit<GroupDetailsState> {
 public:
  explicit GroupDetailsCubit(std::shared_ptr<GetGroup> getGroup);

  // Completes once the outcome is published; a reply overtaken by a later call publishes nothing.
  QCoro::Task<> getGroup(GroupParam param);

 private:
  std::shared_ptr<GetGroup> getGroup_;
  quint64 latest_ = 0;
};
