#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>

#include "core/common/app_data/app_data_usecase.h"
#include "core/common/app_data/user_profile_usecase.h"
#include "core/state/cubit.h"

// The states of AppDataCubit. Each one published is a new state (the holder publishes every
// state, equal or not); operator== only compares contents, for readers and tests.
struct AppDataInitial {
  bool operator==(const AppDataInitial&) const = default;
};
struct AppDataLoading {
  bool operator==(const AppDataLoading&) const = default;
};
struct AppDataLoaded {
  QList<AppData> data;
  bool operator==(const AppDataLoaded&) const = default;
};
struct AppDataFailure {
  QString message;
  bool operator==(const AppDataFailure&) const = default;
};
struct AppUserProfile {
  Profile profile;
  bool operator==(const AppUserProfile&) const = default;

  // The name of the first schooling-status option whose id is the member's; "No School status"
  // when none matches.
  QString schoolStatus() const;
};

using AppDataState = std::variant<AppDataInitial, AppDataLoading, AppDataLoaded, AppDataFailure, AppUserProfile>;

// Optional arguments of AppDataCubit::getProfile: whether to publish a loading state first,
// and the viewer's member id when a member is signed in.
struct GetProfileOptions {
  bool refresh = true;
  std::optional<qint64> userId;
};

// The app-wide holder of the start-up data list and of the last loaded profile bundle; each
// load replaces the other's result. Publishes every state, also two loading states in a row.
class AppDataCubit : public Cubit<AppDataState> {
 public:
  AppDataCubit(std::shared_ptr<AppDataUsecase> appDataUsecase, std::shared_ptr<UserProfileUsecase> userProfileUsecase);

  // AppDataLoading, then AppDataLoaded or AppDataFailure.
  QCoro::Task<> getData();
  // AppDataLoading (only with refresh), then AppUserProfile or AppDataFailure; nothing when a
  // sign-out came in between, as the reply was asked for by the member who left, nor when a
  // later getProfile was started: one holder serves every profile page, so an earlier member's
  // late reply must not land on the page now open.
  QCoro::Task<> getProfile(qint64 id, GetProfileOptions options = {});
  // For sign-out: back to AppDataInitial unless the state holds the start-up data list, which
  // belongs to nobody in particular.
  void dropProfile();

 private:
  std::shared_ptr<AppDataUsecase> appDataUsecase_;
  std::shared_ptr<UserProfileUsecase> userProfileUsecase_;
  quint64 profileRequests_ = 0;
};

// The entry at `position` while the state holds the app-data list; none in any other state or
// when the list is too short.
std::optional<AppData> appDataAt(const AppDataState& state, qsizetype position);
