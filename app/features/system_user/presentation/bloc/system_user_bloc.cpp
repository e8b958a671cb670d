/*
 * Turns system-user events into use-case calls and publishes their progress as states. Each
 * handler publishes a running state, awaits its use case, then publishes success or error. List
 * and active-user errors carry no text, while action errors carry the failure's message. Sign-in
 * and removal also change the shared cubit, which holds who is signed in during this run; signedIn
 * reads it back.
 */
#include "features/system_user/presentation/bloc/system_user_bloc.h"

#include <utility>

// Handlers keep their own copies of the use cases and the cubit, so they finish safely even
// when the holder is gone; publishing then does nothing.

bool isSystemUserAction(const SystemUserState& state) {
  // Names every action state by hand: eleven of the variant's eighteen. A new action state left
  // out here would silently count as not an action.
  return std::holds_alternative<SystemUserActionsCreating>(state) ||
         std::holds_alternative<SystemUserActionsCreated>(state) ||
         std::holds_alternative<SystemUserActionsUpdating>(state) ||
         std::holds_alternative<SystemUserActionsUpdated>(state) ||
         std::holds_alternative<SystemUserActionsRemoving>(state) ||
         std::holds_alternative<SystemUserActionsRemoved>(state) ||
         std::holds_alternative<SystemUserActionsLoginIn>(state) ||
         std::holds_alternative<SystemUserActionsLoggedIn>(state) ||
         std::holds_alternative<SystemUserActionsCheckingPassword>(state) ||
         std::holds_alternative<SystemUserActionsPasswordConfirmed>(state) ||
         std::holds_alternative<SystemUserActionsError>(state);
}

SystemUserBloc::SystemUserBloc(
    std::shared_ptr<CreateSystemUser> createSystemUser, std::shared_ptr<GetActiveSystemUser> getActiveSystemUser,
    std::shared_ptr<GetSystemUsers> getSystemUsers, std::shared_ptr<LoginSystemUser> loginSystemUser,
    std::shared_ptr<RemoveSystemUser> removeSystemUser, std::shared_ptr<UpdateSystemUser> updateSystemUser,
    std::shared_ptr<SystemUserCubit> systemUserCubit, std::shared_ptr<CheckSystemUserPassword> checkSystemUserPassword)
    : Bloc(SystemUserInitial{}, EventHandling::Concurrent, PublishRule::Every), systemUserCubit_(systemUserCubit) {
  on<FetchSystemUsers>([useCase = std::move(getSystemUsers)](FetchSystemUsers, Emitter publish) -> QCoro::Task<> {
    // Captures belong to the lambda object, not to the coroutine frame. The local copy keeps the
    // use case alive across the co_await.
    auto getUsers = useCase;
    publish(SystemUsersLoading{});
    const Result<std::vector<SystemUserEntity>> result = co_await getUsers->call(NoParam{});
    if (result) {
      publish(SystemUsersLoaded{*result});
    } else {
      publish(SystemUsersError{});
    }
  });
  on<CreateNewSystemUser>(
      [useCase = std::move(createSystemUser)](CreateNewSystemUser event, Emitter publish) -> QCoro::Task<> {
        auto create = useCase;
        publish(SystemUserActionsCreating{});
        CreateSystemUserParams params{std::move(event.firstName), std::move(event.lastName), std::move(event.username),
                                      std::move(event.password)};
        const Result<qint64> result = co_await create->call(std::move(params));
        if (result) {
          publish(SystemUserActionsCreated{});
        } else {
          // The error state does not say which action failed; with overlapping actions, a listener
          // sees only the message.
          publish(SystemUserActionsError{result.error().message});
        }
      });
  on<UpdateSystemUserE>(
      [useCase = std::move(updateSystemUser)](UpdateSystemUserE event, Emitter publish) -> QCoro::Task<> {
        auto update = useCase;
        publish(SystemUserActionsUpdating{});
        UpdateSystemUserParams params{std::move(event.firstName), std::move(event.lastName), std::move(event.username),
                                      event.id};
        // The updated entity is not passed on: the closing state is empty, so listeners must fetch
        // the list to see the new names.
        const Result<SystemUserEntity> result = co_await update->call(std::move(params));
        if (result) {
          publish(SystemUserActionsUpdated{});
        } else {
          publish(SystemUserActionsError{result.error().message});
        }
      });
  // Copies the cubit pointer. This must stay ahead of the sign-in registration, which moves the
  // parameter away; in the other order this handler would hold null and never sign anyone out.
  on<DeleteSystemUser>([useCase = std::move(removeSystemUser), cubit = systemUserCubit](
                           DeleteSystemUser event, Emitter publish) -> QCoro::Task<> {
    auto remove = useCase;
    auto signedIn = cubit;
    publish(SystemUserActionsRemoving{});
    RemoveSystemUserParams params{event.id};
    const Result<bool> result = co_await remove->call(std::move(params));
    // Tests whether the call succeeded, not whether a row went; the bool inside is read separately
    // below.
    if (result) {
      // A student removed while signed in (after giving the password to remove the account) is
      // signed out: no exam or saved question is stamped with an account that is gone.
      const SystemUserEntity* current = signedIn ? signedInSystemUser(signedIn->state()) : nullptr;
      // Signs out only when a row was really deleted and it was the signed-in user's. With user 7
      // signed in, deleting 7 signs out, while deleting 3 leaves 7 signed in. The cubit is read
      // after the await, so a sign-in made meanwhile counts.
      if (*result && current && current->id == event.id) signedIn->signOut();
      publish(SystemUserActionsRemoved{});  // a missing row ends here too
    } else {
      publish(SystemUserActionsError{result.error().message});
    }
  });
  // Last use of the constructor's cubit parameter, so it is moved; the member keeps its own
  // reference.
  on<LoginNewSystemUser>([useCase = std::move(loginSystemUser), cubit = std::move(systemUserCubit)](
                             LoginNewSystemUser event, Emitter publish) -> QCoro::Task<> {
    auto login = useCase;
    auto signedIn = cubit;
    publish(SystemUserActionsLoginIn{});
    LoginSystemUserParams params{std::move(event.username), std::move(event.password)};
    const Result<SystemUserEntity> result = co_await login->call(std::move(params));
    if (result) {
      publish(SystemUserActionsLoggedIn{*result});
      // Reached only on success, so a failed sign-in leaves whoever was signed in before.
      signedIn->systemUserLoggedIn(*result);
    } else {
      publish(SystemUserActionsError{result.error().message});
    }
  });
  // Holds no cubit, so a confirmed password cannot change who is signed in. The closing state
  // carries the user, which lets a listener match it to the id it asked about.
  on<ConfirmSystemUserPassword>([useCase = std::move(checkSystemUserPassword)](ConfirmSystemUserPassword event,
                                                                               Emitter publish) -> QCoro::Task<> {
    auto check = useCase;
    publish(SystemUserActionsCheckingPassword{});
    CheckSystemUserPasswordParams params{event.id, std::move(event.password)};
    const Result<SystemUserEntity> result = co_await check->call(std::move(params));
    if (result) {
      publish(SystemUserActionsPasswordConfirmed{*result});
    } else {
      publish(SystemUserActionsError{result.error().message});
    }
  });
  // Asks the store for its active user; the cubit is neither read nor changed, so this answer and
  // signedIn are independent.
  on<FetchActiveSystemUser>(
      [useCase = std::move(getActiveSystemUser)](FetchActiveSystemUser, Emitter publish) -> QCoro::Task<> {
        auto getActive = useCase;
        publish(SystemActiveUserLoading{});
        const Result<SystemUserEntity> result = co_await getActive->call(NoParam{});
        if (result) {
          publish(SystemActiveUserLoaded{*result});
        } else {
          publish(SystemActiveUserError{});
        }
      });
}

// Null when there is no cubit or nobody is signed in. The pointer refers into the cubit's state,
// so use it at once and do not keep it across a sign-in or sign-out.
const SystemUserEntity* SystemUserBloc::signedIn() const {
  return systemUserCubit_ ? signedInSystemUser(systemUserCubit_->state()) : nullptr;
}
