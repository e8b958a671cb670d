#pragma once

#include <QString>
#include <memory>
#include <variant>
#include <vector>

#include "core/state/bloc.h"
#include "features/system_user/domain/usecases/check_system_user_password.h"
#include "features/system_user/domain/usecases/create_system_user.h"
#include "features/system_user/domain/usecases/get_active_system_user.h"
#include "features/system_user/domain/usecases/get_system_users.h"
#include "features/system_user/domain/usecases/login_system_user.h"
#include "features/system_user/domain/usecases/remove_system_user.h"
#include "features/system_user/domain/usecases/update_system_user.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"

// Events.
struct FetchSystemUsers {};
struct CreateNewSystemUser {
  QString firstName;
  QString lastName;
  QString username;
  QString password;
};
struct UpdateSystemUserE {
  QString firstName;
  QString lastName;
  QString username;
  qint64 id = 0;
};
struct DeleteSystemUser {
  qint64 id = 0;
};
struct LoginNewSystemUser {
  QString username;
  QString password;
};
struct FetchActiveSystemUser {};
// Another student's password, asked before that student's account or results are opened: checked
// only, so the student at the computer stays signed in.
struct ConfirmSystemUserPassword {
  qint64 id = 0;
  QString password;
};

using SystemUserEvent = std::variant<FetchSystemUsers, CreateNewSystemUser, UpdateSystemUserE, DeleteSystemUser,
                                     LoginNewSystemUser, FetchActiveSystemUser, ConfirmSystemUserPassword>;

// States: the list's, the actions' (see isSystemUserAction) and the active user's.
#define KELVORA_EMPTY_STATE(Name)                 \
  struct Name {                                   \
    bool operator==(const Name&) const = default; \
  };
KELVORA_EMPTY_STATE(SystemUserInitial)
KELVORA_EMPTY_STATE(SystemUsersLoading)
KELVORA_EMPTY_STATE(SystemUsersError)
KELVORA_EMPTY_STATE(SystemUserActionsCreating)
KELVORA_EMPTY_STATE(SystemUserActionsCreated)
KELVORA_EMPTY_STATE(SystemUserActionsUpdating)
KELVORA_EMPTY_STATE(SystemUserActionsUpdated)
KELVORA_EMPTY_STATE(SystemUserActionsRemoving)
KELVORA_EMPTY_STATE(SystemUserActionsRemoved)
KELVORA_EMPTY_STATE(SystemUserActionsLoginIn)
KELVORA_EMPTY_STATE(SystemUserActionsCheckingPassword)
KELVORA_EMPTY_STATE(SystemActiveUserLoading)
KELVORA_EMPTY_STATE(SystemActiveUserError)
#undef KELVORA_EMPTY_STATE

struct SystemUsersLoaded {
  std::vector<SystemUserEntity> users;
  bool operator==(const SystemUsersLoaded&) const = default;
};
struct SystemUserActionsLoggedIn {
  SystemUserEntity user;
  bool operator==(const SystemUserActionsLoggedIn&) const = default;
};
// The password given was that user's; nobody was signed in or out.
struct SystemUserActionsPasswordConfirmed {
  SystemUserEntity user;
  bool operator==(const SystemUserActionsPasswordConfirmed&) const = default;
};
struct SystemUserActionsError {
  QString message;
  bool operator==(const SystemUserActionsError&) const = default;
};
struct SystemActiveUserLoaded {
  SystemUserEntity user;
  bool operator==(const SystemActiveUserLoaded&) const = default;
};

using SystemUserState =
    std::variant<SystemUserInitial, SystemUsersLoading, SystemUsersLoaded, SystemUsersError, SystemUserActionsCreating,
                 SystemUserActionsCreated, SystemUserActionsUpdating, SystemUserActionsUpdated,
                 SystemUserActionsRemoving, SystemUserActionsRemoved, SystemUserActionsLoginIn,
                 SystemUserActionsLoggedIn, SystemUserActionsCheckingPassword, SystemUserActionsPasswordConfirmed,
                 SystemUserActionsError, SystemActiveUserLoading, SystemActiveUserLoaded, SystemActiveUserError>;

// Whether the state is a create, update, removal, sign-in or password-check step rather than the list's or
// the active user's.
bool isSystemUserAction(const SystemUserState& state);

// The app-wide holder behind the system-users page and its sheets: each event publishes a
// running state and then one closing state; every state is published, handlers may overlap.
class SystemUserBloc : public Bloc<SystemUserEvent, SystemUserState> {
 public:
  SystemUserBloc(std::shared_ptr<CreateSystemUser> createSystemUser,
                 std::shared_ptr<GetActiveSystemUser> getActiveSystemUser,
                 std::shared_ptr<GetSystemUsers> getSystemUsers, std::shared_ptr<LoginSystemUser> loginSystemUser,
                 std::shared_ptr<RemoveSystemUser> removeSystemUser, std::shared_ptr<UpdateSystemUser> updateSystemUser,
                 std::shared_ptr<SystemUserCubit> systemUserCubit,
                 std::shared_ptr<CheckSystemUserPassword> checkSystemUserPassword);

  // Who is signed in as a system user during this run (none when nobody is).
  const SystemUserEntity* signedIn() const;

 private:
  std::shared_ptr<SystemUserCubit> systemUserCubit_;
};
