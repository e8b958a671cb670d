#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <variant>

#include "core/state/bloc.h"
#include "features/groups/domain/usecases/group_usecases.h"

struct FetchFeaturedGroupEvent {
  bool operator==(const FetchFeaturedGroupEvent&) const = default;
};
using FeaturedGroupEvent = FetchFeaturedGroupEvent;

struct FeaturedGroupsInitial {
  bool operator==(const FeaturedGroupsInitial&) const = default;
};
struct FeaturedGroupsLoading {
  bool operator==(const FeaturedGroupsLoading&) const = default;
};
struct FeaturedGroupsLoaded {
  QList<Group> groups;
  bool operator==(const FeaturedGroupsLoaded&) const = default;
};
struct FeaturedGroupsError {
  QString message;
  bool operator==(const FeaturedGroupsError&) const = default;
};
using FeaturedGroupState =
    std::variant<FeaturedGroupsInitial, FeaturedGroupsLoading, FeaturedGroupsLoaded, FeaturedGroupsError>;

// The short list of the groups tab: the directory's first page; one app-wide instance.
class FeaturedGroupBloc : public Bloc<FeaturedGroupEvent, FeaturedGroupState> {
 public:
  explicit FeaturedGroupBloc(std::shared_ptr<GetGroups> getGroups);

  // Puts the service's fresh record of a group in place of the row with its slug, if shown.
  void replaceGroup(const Group& group);
  // Back to nothing requested: the rows say which groups the member belongs to, so they go with
  // the member at sign-out; a reply still on its way is dropped.
  void reset();

 private:
  // The latest request; an older reply must not replace a newer list.
  std::shared_ptr<quint64> latest_ = std::make_shared<quint64>(0);
};
