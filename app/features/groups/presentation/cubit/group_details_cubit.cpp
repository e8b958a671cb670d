#include "features/groups/presentation/cubit/group_details_cubit.h"

#include <QPointer>

GroupDetailsCubit::GroupDetailsCubit(std::shared_ptr<GetGroup> getGroup)
    : Cubit(GroupDetailsInitial{}), getGroup_(std::move(getGroup)) {}

QCoro::Task<> GroupDetailsCubit::getGroup(GroupParam param) {
  publish(GroupDetailsLoading{});
  const quint64 mine = ++latest_;
  QPointer<GroupDetailsCubit> self(this);
  auto useCase = getGroup_;
  const Result<GroupData> result = co_await useCase->call(std::move(param));
  // One cubit serves every group page: a late reply for another group must not fill this one.
  if (!self || self->latest_ != mine) co_return;
  if (result) {
    const GroupData& data = *result;
    self->publish(GroupDetailsLoaded{data.isGroupAdmin, data.hasApplied, data.strictMode, data.commentImages,
                                     data.members, data.group});
  } else {
    self->publish(GroupDetailsError{result.error().message});
  }
}
