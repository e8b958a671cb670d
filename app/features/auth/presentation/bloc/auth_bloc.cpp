#include "features/auth/presentation/bloc/auth_bloc.h"

#include <exception>
#include <utility>

#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/cubits/own_profile.h"
#include "core/session/sign_out_resets.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/auth/data/sign_out.h"
#include "features/auth/domain/usecases/set_contact_profile.h"
#include "features/auth/domain/usecases/set_personal_profile.h"
#include "features/auth/domain/usecases/set_profile_image.h"
#include "features/auth/domain/usecases/set_schooling_profile.h"
#include "features/auth/domain/usecases/set_username.h"
#include "features/auth/domain/usecases/user_login.h"
#include "features/auth/domain/usecases/user_sign_up.h"

// Handlers copy what they need before their first wait and, after a wait, touch the holder
// only while publish.isClosed() is false: the holder may be gone by then.

namespace {

using Emitter = AuthBloc::Emitter;

// The end of a profile step: the member's id from the reply, or the failure.
void publishProfileResult(const Result<User>& result, const Emitter& publish) {
  if (!result) {
    publish(AuthFailure{result.error().message});
  } else if (!result->userId) {
    publish(AuthFailure{AuthBloc::kNoMemberInReply});
  } else {
    publish(AuthProfileSuccess{*result->userId});
  }
}

// The start every step shares: the loading state, then the use case's answer.
template <class UseCase, class Params>
QCoro::Task<Result<User>> loadingCall(std::shared_ptr<UseCase> usecase, Params params, Emitter publish) {
  publish(AuthLoading{});
  QCoro::Task<Result<User>> call = usecase->call(std::move(params));
  Result<User> result = co_await std::move(call);
  co_return result;
}

// Completes the personal profile from the member's own loaded profile; none when the holder
// holds no profile of this member (another member's, loaded by the member profile page, must
// never fill this member's e-mail, school or department) or a value without fallback is missing.
std::optional<SetPersonalProfileParams> completeProfile(AuthSetPersonalProfile event, const AppDataState& appData,
                                                        std::optional<qint64> memberId) {
  const Profile* own = ownProfile(appData, memberId);
  if (!own) return std::nullopt;
  const FullUserModel& member = own->user;
  const std::optional<Member>& settings = member.member;

  std::optional<QString> username = event.username ? event.username : member.username;
  std::optional<QString> firstName = event.firstName ? event.firstName : member.firstName;
  std::optional<QString> lastName = event.lastName ? event.lastName : member.lastName;
  // A new member's profile has no member part yet: its flag takes the member record's default, off.
  const bool enableZrv = event.enableZrv.value_or(settings ? settings->enableZrv : false);
  if (!username || !firstName || !lastName || !member.email) return std::nullopt;

  SetPersonalProfileParams params;
  params.aboutMe = std::move(event.aboutMe);
  params.dob = std::move(event.dob);
  params.phone = event.phone ? *event.phone : member.phone.value_or(QString());
  params.phoneExt = event.phoneExt.value_or(QStringLiteral("234"));
  params.gender = std::move(event.gender);
  params.relationshipStatus = std::move(event.relationshipStatus);
  params.relationshipInterestId = event.relationshipInterestId;
  params.interest = std::move(event.interest);
  params.hobbies = std::move(event.hobbies);
  params.username = *username;
  params.firstName = *firstName;
  params.lastName = *lastName;
  params.email = *member.email;
  params.institutionId = settings ? settings->institutionId.value_or(0) : 0;
  params.dept = member.dept.value_or(QString());
  params.schoolingStatusId = settings ? settings->schoolingStatusId.value_or(0) : 0;
  params.enableZrv = enableZrv;
  params.image = std::move(event.image);
  return params;
}

}  // namespace

AuthBloc::AuthBloc(std::shared_ptr<UserSignUp> userSignUp, std::shared_ptr<UserLogin> userLogin,
                   std::shared_ptr<AppUserCubit> appUserCubit, std::shared_ptr<AuthUserDataLocalSource> session,
                   std::shared_ptr<SetUsername> setUsername, std::shared_ptr<SetPersonalProfile> setPersonalProfile,
                   std::shared_ptr<AppDataCubit> appDataCubit, std::shared_ptr<SetContactProfile> setContactProfile,
                   std::shared_ptr<SetProfileImage> setProfileImage,
                   std::shared_ptr<SetSchoolingProfile> setSchoolingProfile,
                   std::shared_ptr<SignOutResets> signOutResets)
    : Bloc(AuthInitial{}, EventHandling::Concurrent, PublishRule::Every),
      userSignUp_(std::move(userSignUp)),
      userLogin_(std::move(userLogin)),
      appUserCubit_(std::move(appUserCubit)),
      session_(std::move(session)),
      setUsername_(std::move(setUsername)),
      setPersonalProfile_(std::move(setPersonalProfile)),
      appDataCubit_(std::move(appDataCubit)),
      setContactProfile_(std::move(setContactProfile)),
      setProfileImage_(std::move(setProfileImage)),
      setSchoolingProfile_(std::move(setSchoolingProfile)),
      signOutResets_(signOutResets ? std::move(signOutResets) : std::make_shared<SignOutResets>()) {
  on<AuthLoadInitial>([this](AuthLoadInitial e, Emitter p) { return onLoadInitial(std::move(e), std::move(p)); });
  on<AuthSignUp>([this](AuthSignUp e, Emitter p) { return onSignUp(std::move(e), std::move(p)); });
  on<AuthLogin>([this](AuthLogin e, Emitter p) { return onLogin(std::move(e), std::move(p)); });
  on<AuthSetUsername>([this](AuthSetUsername e, Emitter p) { return onSetUsername(std::move(e), std::move(p)); });
  on<AuthSetPersonalProfile>(
      [this](AuthSetPersonalProfile e, Emitter p) { return onSetPersonalProfile(std::move(e), std::move(p)); });
  on<AuthLoggedOut>([this](AuthLoggedOut e, Emitter p) { return onLoggedOut(std::move(e), std::move(p)); });
  on<AuthSetContent>([this](AuthSetContent e, Emitter p) { return onSetContent(std::move(e), std::move(p)); });
  on<AuthSetSchooling>([this](AuthSetSchooling e, Emitter p) { return onSetSchooling(std::move(e), std::move(p)); });
  on<AuthSetProfileImage>(
      [this](AuthSetProfileImage e, Emitter p) { return onSetProfileImage(std::move(e), std::move(p)); });
}

void AuthBloc::signInOrFail(Result<User> result, const Emitter& publish) {
  if (!result) {
    publish(AuthFailure{result.error().message});
    return;
  }
  signIn(std::move(*result), publish);
}

void AuthBloc::signIn(User user, const Emitter& publish) {
  appUserCubit_->updateUser();
  signedInUser_ = user;
  publish(AuthSuccess{std::move(user)});
}

QCoro::Task<> AuthBloc::onLoadInitial(AuthLoadInitial, Emitter publish) {
  auto session = session_;
  std::optional<UserModel> stored;
  try {
    QCoro::Task<std::optional<UserModel>> read = session->getUser();
    stored = co_await std::move(read);
  } catch (const std::exception&) {
    // The holder keeps its state; the error's text could quote the stored record.
    qWarning("Authentication: the stored user could not be read");
    co_return;
  }
  if (publish.isClosed()) co_return;
  if (!stored) {
    signedInUser_.reset();
    publish(AuthInitial{});
    co_return;
  }
  signIn(std::move(*stored), publish);
}

QCoro::Task<> AuthBloc::onSignUp(AuthSignUp event, Emitter publish) {
  auto usecase = userSignUp_;
  UserSignUpParams params{std::move(event.firstName), std::move(event.lastName), std::move(event.email),
                          std::move(event.password)};
  QCoro::Task<Result<User>> call = loadingCall(std::move(usecase), std::move(params), publish);
  Result<User> result = co_await std::move(call);
  // Not signed in yet: the new member signs in after the e-mail code.
  if (result) {
    publish(AuthRegistrationSuccess{std::move(*result)});
  } else {
    publish(AuthFailure{result.error().message});
  }
}

QCoro::Task<> AuthBloc::onLogin(AuthLogin event, Emitter publish) {
  auto usecase = userLogin_;
  UserLoginParams params{std::move(event.username), std::move(event.password)};
  QCoro::Task<Result<User>> call = loadingCall(std::move(usecase), std::move(params), publish);
  Result<User> result = co_await std::move(call);
  // The holder may be gone after the wait: only then is it safe to use.
  if (publish.isClosed()) co_return;
  signInOrFail(std::move(result), publish);
}

QCoro::Task<> AuthBloc::onSetUsername(AuthSetUsername event, Emitter publish) {
  auto usecase = setUsername_;
  SetUsernameParams params{std::move(event.username)};
  QCoro::Task<Result<User>> call = loadingCall(std::move(usecase), std::move(params), publish);
  Result<User> result = co_await std::move(call);
  // The holder may be gone after the wait: only then is it safe to use.
  if (publish.isClosed()) co_return;
  signInOrFail(std::move(result), publish);
}

QCoro::Task<> AuthBloc::onSetPersonalProfile(AuthSetPersonalProfile event, Emitter publish) {
  auto usecase = setPersonalProfile_;
  publish(AuthLoading{});
  const std::optional<qint64> memberId = signedInUser_ ? signedInUser_->userId : std::nullopt;
  std::optional<SetPersonalProfileParams> params = completeProfile(std::move(event), appDataCubit_->state(), memberId);
  if (!params) {
    publish(AuthFailure{kProfileNotLoaded});
    co_return;
  }
  QCoro::Task<Result<User>> call = usecase->call(std::move(*params));
  Result<User> result = co_await std::move(call);
  publishProfileResult(result, publish);
}

QCoro::Task<> AuthBloc::onLoggedOut(AuthLoggedOut, Emitter publish) {
  auto session = session_;
  auto resets = signOutResets_;
  // No loading state: the local session always ends, and the service is not waited for.
  QCoro::Task<> ending = signOut(std::move(session));
  co_await std::move(ending);
  // The member's data in the app's holders goes with the session, before anyone sees AuthInitial.
  resets->run();
  if (publish.isClosed()) co_return;
  appUserCubit_->unSetUser();
  signedInUser_.reset();
  publish(AuthInitial{});
}

QCoro::Task<> AuthBloc::onSetContent(AuthSetContent event, Emitter publish) {
  auto usecase = setContactProfile_;
  SetContactProfileParams params{std::move(event.phone), std::move(event.phoneExt)};
  QCoro::Task<Result<User>> call = loadingCall(std::move(usecase), std::move(params), publish);
  Result<User> result = co_await std::move(call);
  publishProfileResult(result, publish);
}

QCoro::Task<> AuthBloc::onSetSchooling(AuthSetSchooling event, Emitter publish) {
  auto usecase = setSchoolingProfile_;
  SetSchoolingProfileParams params{std::move(event.dept), event.institutionId, event.schoolingStatusId};
  QCoro::Task<Result<User>> call = loadingCall(std::move(usecase), std::move(params), publish);
  Result<User> result = co_await std::move(call);
  publishProfileResult(result, publish);
}

QCoro::Task<> AuthBloc::onSetProfileImage(AuthSetProfileImage event, Emitter publish) {
  auto usecase = setProfileImage_;
  SetProfileImageParams params{std::move(event.image)};
  QCoro::Task<Result<User>> call = loadingCall(std::move(usecase), std::move(params), publish);
  Result<User> result = co_await std::move(call);
  publishProfileResult(result, publish);
}
