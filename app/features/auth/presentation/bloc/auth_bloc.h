#pragma once

#include <memory>
#include <optional>
#include <tuple>

#include "core/error/failure.h"
#include "core/session/member_session.h"
#include "core/state/bloc.h"
#include "features/auth/presentation/bloc/auth_event.h"
#include "features/auth/presentation/bloc/auth_state.h"

class AppDataCubit;
class AppUserCubit;
class AuthUserDataLocalSource;
class UserSignUp;
class UserLogin;
class SetUsername;
class SetPersonalProfile;
class SetContactProfile;
class SetProfileImage;
class SetSchoolingProfile;
class SignOutResets;

// The app's one source of truth for the member's session: restores it, signs members in, up
// and out, and runs the profile steps. Handlers overlap while they wait; every state published
// reaches the listeners.
class AuthBloc : public Bloc<AuthEvent, AuthState>, public MemberSession {
 public:
  // The shared frame reads the session through its core interface.
  using ProvidedAs = std::tuple<MemberSession>;

  // The message of a personal-profile step that finds no loaded profile of the signed-in member
  // to complete it.
  static inline const QString kProfileNotLoaded = QStringLiteral("Your profile is not loaded yet. Please try again.");
  // The message of a profile step whose reply names no member.
  static inline const QString kNoMemberInReply = QStringLiteral("An unexpected error occurred");

  AuthBloc(std::shared_ptr<UserSignUp> userSignUp, std::shared_ptr<UserLogin> userLogin,
           std::shared_ptr<AppUserCubit> appUserCubit, std::shared_ptr<AuthUserDataLocalSource> session,
           std::shared_ptr<SetUsername> setUsername, std::shared_ptr<SetPersonalProfile> setPersonalProfile,
           std::shared_ptr<AppDataCubit> appDataCubit, std::shared_ptr<SetContactProfile> setContactProfile,
           std::shared_ptr<SetProfileImage> setProfileImage, std::shared_ptr<SetSchoolingProfile> setSchoolingProfile,
           std::shared_ptr<SignOutResets> signOutResets = nullptr);

  // Whether a member is signed in, also while a profile step's state replaces AuthSuccess: set
  // by every sign-in and restore, cleared by sign-out and by a restore that finds nobody.
  bool isSignedIn() const override { return signedInUser_.has_value(); }
  StateNotifier& sessionChanges() override { return *this; }
  void endSession() override { add(AuthLoggedOut{}); }
  // Who is signed in, as of that sign-in or restore.
  const std::optional<User>& signedInUser() const { return signedInUser_; }

 private:
  QCoro::Task<> onLoadInitial(AuthLoadInitial event, Emitter publish);
  QCoro::Task<> onSignUp(AuthSignUp event, Emitter publish);
  QCoro::Task<> onLogin(AuthLogin event, Emitter publish);
  QCoro::Task<> onSetUsername(AuthSetUsername event, Emitter publish);
  QCoro::Task<> onSetPersonalProfile(AuthSetPersonalProfile event, Emitter publish);
  QCoro::Task<> onLoggedOut(AuthLoggedOut event, Emitter publish);
  QCoro::Task<> onSetContent(AuthSetContent event, Emitter publish);
  QCoro::Task<> onSetSchooling(AuthSetSchooling event, Emitter publish);
  QCoro::Task<> onSetProfileImage(AuthSetProfileImage event, Emitter publish);

  // Tells the app-user holder, remembers the member and publishes AuthSuccess.
  void signIn(User user, const Emitter& publish);
  // A sign-in's or a username step's answer: the member signed in, or the failure published.
  void signInOrFail(Result<User> result, const Emitter& publish);

  std::shared_ptr<UserSignUp> userSignUp_;
  std::shared_ptr<UserLogin> userLogin_;
  std::shared_ptr<AppUserCubit> appUserCubit_;
  std::shared_ptr<AuthUserDataLocalSource> session_;
  std::shared_ptr<SetUsername> setUsername_;
  std::shared_ptr<SetPersonalProfile> setPersonalProfile_;
  std::shared_ptr<AppDataCubit> appDataCubit_;
  std::shared_ptr<SetContactProfile> setContactProfile_;
  std::shared_ptr<SetProfileImage> setProfileImage_;
  std::shared_ptr<SetSchoolingProfile> setSchoolingProfile_;
  // Run by sign-out, so that no holder keeps the member's data (an empty list when none is given).
  std::shared_ptr<SignOutResets> signOutResets_;
  std::optional<User> signedInUser_;
};
