/*
 * Runs two loads that share one state, each publishing its outcome over whatever the other left.
 * Both copy the use case pointer and watch the holder through a QPointer, because the holder may
 * be destroyed while they are suspended. A profile reply must also pass a sign-out check and a
 * request-number check.
 */
#include "core/common/cubits/app_data_cubit.h"

#include <QPointer>
#include <utility>

#include "core/common/app_data/app_data_at.h"
#include "core/state/sign_out_count.h"

QString AppUserProfile::schoolStatus() const {
  for (const SchoolingStatus& option : profile.schoolingStatuses) {
    if (option.id == profile.user.schoolingStatusId) return option.name;
  }
  return QStringLiteral("No School status");
}

AppDataCubit::AppDataCubit(std::shared_ptr<AppDataUsecase> appDataUsecase,
                           std::shared_ptr<UserProfileUsecase> userProfileUsecase)
    : Cubit(AppDataInitial{}, PublishRule::Every),
      appDataUsecase_(std::move(appDataUsecase)),
      userProfileUsecase_(std::move(userProfileUsecase)) {}

QCoro::Task<> AppDataCubit::getData() {
  QPointer<AppDataCubit> self(this);
  auto usecase = appDataUsecase_;
  publish(AppDataLoading{});
  Result<QList<AppData>> result = co_await usecase->call(NoParam{});
  if (!self) co_return;
  if (result) {
    publish(AppDataLoaded{std::move(*result)});
  } else {
    publish(AppDataFailure{result.error().message});
  }
}

QCoro::Task<> AppDataCubit::getProfile(qint64 id, GetProfileOptions options) {
  QPointer<AppDataCubit> self(this);
  auto usecase = userProfileUsecase_;
  const quint64 signOuts = signOutCount();
  // Two overlapping calls take numbers 1 and 2; the counter then reads 2, so reply 1 is dropped
  // whichever arrives first.
  const quint64 mine = ++profileRequests_;
  if (options.refresh) publish(AppDataLoading{});
  UserProfileParams params{id, options.userId};
  Result<Profile> result = co_await usecase->call(std::move(params));
  // The self test must come first, since profileRequests_ is a member and cannot be read once the
  // holder is gone.
  if (!self || signOutCount() != signOuts || profileRequests_ != mine) co_return;
  if (result) {
    publish(AppUserProfile{std::move(*result)});
  } else {
    publish(AppDataFailure{result.error().message});
  }
}

void AppDataCubit::dropProfile() {
  if (!std::holds_alternative<AppDataLoaded>(state())) publish(AppDataInitial{});
}

std::optional<AppData> appDataAt(const AppDataState& state, qsizetype position) {
  const auto* loaded = std::get_if<AppDataLoaded>(&state);
  if (!loaded) return std::nullopt;
  return appDataAt(loaded->data, position);
}
