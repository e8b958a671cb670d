// AuthBloc's state sequences over the real repository, session store and fake service, and
// its answer to "is a member signed in, and who".
#include <gtest/gtest.h>

#include "auth_fixture.h"
#include "support/settle.h"

namespace auth_bloc_test {

// The values are picked so that a test can tell where a sent field came from. User id 70 is the
// one in kServiceUser, so the profile counts as the signed-in member's own. The phone has a
// leading 0 that must be gone when it is sent, and the extension "1" differs from the 234 that a
// settings save sends.
Profile memberProfile() {
  Profile profile;
  profile.user.userId = 70;
  profile.user.username = "ada";
  profile.user.firstName = "Ada";
  profile.user.lastName = "Obi";
  profile.user.email = "ada@example.com";
  profile.user.phone = "08012345678";
  profile.user.phoneExt = "1";
  profile.user.dept = "Physics";
  Member member;
  member.institutionId = 3;
  member.schoolingStatusId = 2;
  member.enableZrv = true;
  profile.user.member = member;
  return profile;
}

// Sends the event and runs the loop until the holder has published `count` states.
template <class Event>
void send(AuthBloc& bloc, StateLog<AuthBloc>& log, Event event, std::size_t count) {
  bloc.add(std::move(event));
  // `count` is the size of the whole log since it was attached, not the number of states this
  // event adds: after a restore has logged one state, a sign-out is awaited with 2. The comparison
  // is >=, so surplus states show up only in the caller's own checks. A timeout ends this helper
  // alone and the test body goes on.
  ASSERT_TRUE(eventually([&] { return log.states.size() >= count; })) << "only " << log.states.size() << " states";
}

// Builds the user a restore should publish: the demo user parsed as the service sends it, with the
// one-time-code token cleared. Everything else, the session token included, must come back from
// the store unchanged.
UserModel storedUser() {
  UserModel user = UserModel::fromJson(Json::parse(kServiceUser));
  user.otpToken = QString();
  return user;
}

// The log is attached after the bloc is built, so the single AuthInitial in it comes from the
// restore and not from construction. The app-user holder must stay silent, as nobody signed in or
// out.
TEST(AuthBlocFlow, RestoreWithNobodyStoredPublishesInitialAgainAndTellsNobody) {
  AuthFixture f;
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  StateLog<AppUserCubit> appUser(*f.appUser);
  send(*bloc, log, AuthLoadInitial{}, 1);
  EXPECT_EQ(log.states, (std::vector<AuthState>{AuthInitial{}}));
  EXPECT_TRUE(appUser.states.empty());
  EXPECT_FALSE(bloc->isSignedIn());
}

// storeSignedIn writes user and token straight into the session store, so no login request is
// involved. The restore has to publish the user and also tell the app-user holder.
TEST(AuthBlocFlow, RestoreWithAStoredUserSignsInWithoutTheCodeToken) {
  AuthFixture f;
  f.storeSignedIn();
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  StateLog<AppUserCubit> appUser(*f.appUser);
  send(*bloc, log, AuthLoadInitial{}, 1);
  EXPECT_EQ(log.states, (std::vector<AuthState>{AuthSuccess{storedUser()}}));
  EXPECT_EQ(appUser.states, (std::vector<AppUserState>{AppUserLoggedIn{}}));
  // ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(bloc->signedInUser());
  EXPECT_EQ(bloc->signedInUser()->token, QStringLiteral("tok-ada-123"));
}

TEST(AuthBlocFlow, AStoredUserThatCannotBeReadKeepsTheState) {
  AuthFixture f;
  // Written straight to the preference key, past the session store. The text is valid JSON, but
  // its user_id is not a number, so it cannot become a user.
  f.preferences->setString(AuthUserDataLocalSource::kUserData, QStringLiteral("{\"user_id\":\"x\"}"));
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  bloc->add(AuthLoadInitial{});
  bloc->add(AuthLoggedOut{});  // a later event still runs
  ASSERT_TRUE(eventually([&] { return !log.states.empty(); }));
  // One AuthInitial is all that may be logged, and the sign-out accounts for it. An AuthFailure or
  // AuthSuccess from the unreadable user would join the list and break the comparison.
  EXPECT_EQ(log.states, (std::vector<AuthState>{AuthInitial{}}));
}

// The refusal arrives with HTTP 200 and is told only by status 0 in the body. Its message must
// reach AuthFailure word for word, and no preference key may be left behind.
TEST(AuthBlocFlow, FailedSignInGivesLoadingThenFailureAndStoresNothing) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/login", FakeReply::json(200, R"({"status":0,"message":"Wrong password"})"));
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  send(*bloc, log, AuthLogin{"ada", "bad"}, 2);
  EXPECT_EQ(log.states, (std::vector<AuthState>{AuthLoading{}, AuthFailure{"Wrong password"}}));
  EXPECT_TRUE(f.preferences->keys().isEmpty());
  EXPECT_FALSE(bloc->isSignedIn());
}

TEST(AuthBlocFlow, SignInTellsTheAppUserHolderThenPublishesSuccess) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/login", FakeReply::json(200, userReply()));
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  bool toldFirst = false;
  // The order is checked from inside the signal: when AuthSuccess appears, the app-user holder
  // must already say it is logged in. Looking only after send() would pass for either order.
  QObject::connect(bloc.get(), &StateNotifier::changed, [&] {
    if (std::holds_alternative<AuthSuccess>(bloc->state())) toldFirst = f.appUser->isLoggedIn();
  });
  send(*bloc, log, AuthLogin{"ada", "pw"}, 2);
  // send() cannot stop this test on a timeout, so the size is asserted again before the log is
  // indexed.
  ASSERT_EQ(log.states.size(), 2u);
  EXPECT_EQ(log.states[0], AuthState(AuthLoading{}));
  ASSERT_TRUE(std::holds_alternative<AuthSuccess>(log.states[1]));
  EXPECT_EQ(std::get<AuthSuccess>(log.states[1]).user.email, QStringLiteral("ada@example.com"));
  EXPECT_TRUE(toldFirst);
  EXPECT_TRUE(bloc->isSignedIn());
}

// The reply is the same user object, token included, that a login gets. Even so, registering ends
// in AuthRegistrationSuccess, leaves the app-user holder alone and signs nobody in.
TEST(AuthBlocFlow, SignUpNeverSignsIn) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/register", FakeReply::json(200, userReply()));
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  StateLog<AppUserCubit> appUser(*f.appUser);
  send(*bloc, log, AuthSignUp{"Ada", "Obi", "ada@example.com", "pw"}, 2);
  ASSERT_TRUE(std::holds_alternative<AuthRegistrationSuccess>(log.states.at(1)));
  EXPECT_TRUE(appUser.states.empty());
  EXPECT_FALSE(bloc->isSignedIn());
}

TEST(AuthBlocFlow, SignOutClearsTheStoreAndRevokesTheOldTokenWithoutALoadingState) {
  AuthFixture f;
  f.storeSignedIn();
  f.service.on("POST", "/api/members/v2/logout", FakeReply::json(200, R"({"status":1})"));
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  send(*bloc, log, AuthLoadInitial{}, 1);
  // Attached only after the restore, so the AppUserLoggedIn it caused is not in this log and the
  // sign-out's AppUserInitial stands alone.
  StateLog<AppUserCubit> appUser(*f.appUser);
  // The restore logged the first state, so a total of 2 means the sign-out added just one; an
  // AuthLoading would sit at index 1 and fail the next check.
  send(*bloc, log, AuthLoggedOut{}, 2);
  EXPECT_EQ(log.states.at(1), AuthState(AuthInitial{}));
  EXPECT_EQ(appUser.states, (std::vector<AppUserState>{AppUserInitial{}}));
  EXPECT_FALSE(bloc->isSignedIn());
  EXPECT_EQ(awaitTask(f.session->getToken()), std::nullopt);
  EXPECT_EQ(awaitTask(f.session->getUser()), std::nullopt);

  // The service is told afterwards, with the token the store no longer holds.
  ASSERT_TRUE(eventually([&] { return f.service.requestCount() == 1; }));
  const RecordedRequest request = f.service.requests()[0];
  EXPECT_EQ(request.path, "/api/members/v2/logout");
  // The store is already empty here, so the bloc must have read the token before clearing it.
  EXPECT_EQ(request.header("Authorization"), "Bearer tok-ada-123");
  // Checked once more after the request has arrived: telling the service adds no state of its own.
  EXPECT_EQ(log.states.size(), 2u);
}

TEST(AuthBlocFlow, SignOutOfflineStillEndsTheSession) {
  AuthFixture f;
  f.storeSignedIn();
  // From here on requests go to a closed port, so the logout call cannot succeed. Ending the
  // session on this device must not depend on it: state, user and token are expected to be the
  // same as after an online sign-out.
  f.goOffline();
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  send(*bloc, log, AuthLoadInitial{}, 1);
  send(*bloc, log, AuthLoggedOut{}, 2);
  EXPECT_EQ(log.states.at(1), AuthState(AuthInitial{}));
  EXPECT_EQ(awaitTask(f.session->getUser()), std::nullopt);
  EXPECT_EQ(awaitTask(f.session->getToken()), std::nullopt);
}

TEST(AuthBlocFlow, SignOutWithNobodySignedInClearsAndAsksNothing) {
  AuthFixture f;
  // The onboarding mark lives in the same session store but does not belong to a member, so the
  // clearing done by a sign-out has to leave it in place.
  awaitTask(f.session->setOnboard());
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  send(*bloc, log, AuthLoggedOut{}, 1);
  EXPECT_EQ(log.states, (std::vector<AuthState>{AuthInitial{}}));
  EXPECT_EQ(awaitTask(f.session->getOnboard()), true);
  // The logout request goes out after the state is published, so a count of zero right after
  // send() would prove nothing. The wait gives a late request the chance to show up.
  ASSERT_TRUE(settled());
  EXPECT_EQ(f.service.requestCount(), 0u);
}

TEST(AuthBlocFlow, AProfileStepReplacesSuccessButTheMemberStaysSignedIn) {
  AuthFixture f;
  f.storeSignedIn();
  f.service.on("POST", "/api/members/v2/set-contact-profile", FakeReply::json(200, userReply()));
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  send(*bloc, log, AuthLoadInitial{}, 1);
  // The total of 3 is the restore's AuthSuccess, then AuthLoading and AuthProfileSuccess from this
  // step.
  send(*bloc, log, AuthSetContent{"0801", "234"}, 3);
  EXPECT_EQ(log.states[1], AuthState(AuthLoading{}));
  EXPECT_EQ(log.states[2], AuthState(AuthProfileSuccess{70}));
  // The current state is now AuthProfileSuccess, so the signed-in answer cannot be read off the
  // state; the bloc has to remember the member separately.
  EXPECT_TRUE(bloc->isSignedIn());
  EXPECT_EQ(bloc->signedInUser()->email, QStringLiteral("ada@example.com"));
}

// The reply is a success by HTTP status and by envelope, but its user holds only a first name.
// With no id to put into AuthProfileSuccess, the step must end in failure.
TEST(AuthBlocFlow, AProfileReplyWithoutAMemberIdEndsInFailure) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/set-schooling-profile",
               FakeReply::json(200, userReply(R"({"first_name":"Ada"})")));
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  send(*bloc, log, AuthSetSchooling{"Physics", 3, 2}, 2);
  EXPECT_EQ(log.states[1], AuthState(AuthFailure{AuthBloc::kNoMemberInReply}));
}

// A bloc built without app data gets a holder that never loaded a profile. AuthLoading is still
// published first, and the save stops before any request is sent.
TEST(AuthBlocFlow, PersonalProfileWithoutALoadedProfileFails) {
  AuthFixture f;
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  send(*bloc, log, AuthSetPersonalProfile{}, 2);
  EXPECT_EQ(log.states, (std::vector<AuthState>{AuthLoading{}, AuthFailure{AuthBloc::kProfileNotLoaded}}));
  EXPECT_EQ(f.service.requestCount(), 0u);
}

// A holder with the demo member (70) signed in, as a restore at start makes it.
std::shared_ptr<AuthBloc> signedInBloc(AuthFixture& f, std::shared_ptr<AppDataCubit> appData) {
  f.storeSignedIn();
  auto bloc = f.bloc(std::move(appData));
  bloc->add(AuthLoadInitial{});
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
  // Callers attach their log after this wait, so their counts start at zero without the restore's
  // state.
  EXPECT_TRUE(eventually([&] { return bloc->isSignedIn(); }));
  return bloc;
}

// Reads the first request the service got, which works because the restore in signedInBloc sends
// none; at(0) throws if nothing was sent. Reading a name that was not sent with [] gives empty
// text, so absence has to be checked with count().
std::map<std::string, std::string> sentFields(const FakeService& service) {
  const RecordedRequest request = service.requests().at(0);
  std::map<std::string, std::string> values;
  for (const RecordedPart& part : request.parts) values[part.name] = part.content;
  return values;
}

TEST(AuthBlocFlow, PersonalProfileFromTheSettingsTakesPhoneFromTheProfileAnd234) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/set-personal-profile", FakeReply::json(200, userReply()));
  auto bloc = signedInBloc(f, f.appDataWith(memberProfile()));
  StateLog<AuthBloc> log(*bloc);
  AuthSetPersonalProfile event;
  event.aboutMe = "Hi";
  event.firstName = "Adaeze";
  event.lastName = "Obi";
  event.username = "ada2";
  // The profile says true, so this shows that an explicit false is honoured and not taken for "not
  // given".
  event.enableZrv = false;
  send(*bloc, log, event, 2);
  EXPECT_EQ(log.states[1], AuthState(AuthProfileSuccess{70}));
  auto values = sentFields(f.service);
  // The event names no phone, so the profile's 08012345678 is used, with its leading 0 dropped.
  EXPECT_EQ(values["phone"], "8012345678");
  EXPECT_EQ(values["phone_ext"], "234");  // not the profile's "1"
  EXPECT_EQ(values["first_name"], "Adaeze");
  EXPECT_EQ(values["username"], "ada2");
  EXPECT_EQ(values["email"], "ada@example.com");
  EXPECT_EQ(values["enable_zrv"], "false");
  EXPECT_EQ(values["institution_id"], "3");
  EXPECT_EQ(values["schooling_status_id"], "2");
  EXPECT_EQ(values["dept"], "Physics");
}

// The reverse of the settings case: the event brings phone and extension and leaves the rest
// unset. Both are sent as given apart from the leading 0 (0709 becomes 709), while username, names
// and the flag come from the profile.
TEST(AuthBlocFlow, PersonalProfileFromTheWizardTakesNamesAndFlagFromTheProfile) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/set-personal-profile", FakeReply::json(200, userReply()));
  auto bloc = signedInBloc(f, f.appDataWith(memberProfile()));
  StateLog<AuthBloc> log(*bloc);
  AuthSetPersonalProfile event;
  event.phone = "0709";
  event.phoneExt = "44";
  send(*bloc, log, event, 2);
  auto values = sentFields(f.service);
  EXPECT_EQ(values["phone"], "709");
  EXPECT_EQ(values["phone_ext"], "44");
  EXPECT_EQ(values["username"], "ada");
  EXPECT_EQ(values["first_name"], "Ada");
  EXPECT_EQ(values["enable_zrv"], "true");
}

// A new member's profile comes without its member part ("member": null): the set-up's personal step
// goes out with the member record's defaults, the flag off and no school.
TEST(AuthBlocFlow, PersonalProfileWithNoMemberPartTakesTheMembersDefaults) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/set-personal-profile", FakeReply::json(200, userReply()));
  Profile profile = memberProfile();
  profile.user.member.reset();
  auto bloc = signedInBloc(f, f.appDataWith(profile));
  StateLog<AuthBloc> log(*bloc);
  AuthSetPersonalProfile event;
  event.phone = "0709";
  send(*bloc, log, event, 2);
  EXPECT_EQ(log.states[1], AuthState(AuthProfileSuccess{70}));
  auto values = sentFields(f.service);
  EXPECT_EQ(values["enable_zrv"], "false");
  EXPECT_EQ(values["institution_id"], "0");
  // A schooling status of 0 is left out of the request, while an institution id of 0 is sent as
  // "0".
  EXPECT_EQ(values.count("schooling_status_id"), 0u);
  EXPECT_EQ(values["username"], "ada");
}

// The holder of profiles also holds other members' (the member profile page loads them there): a
// personal save completes only from the signed-in member's own, by user id, else from `id`.
TEST(AuthBlocFlow, PersonalProfileIsNeverCompletedFromAnotherMembersProfile) {
  struct Case {
    const char* name;
    std::optional<qint64> userId;
    std::optional<qint64> id;
    bool signedIn;
    bool sent;
  };
  // The user id outranks `id`: 71 with id 70 is refused although the id matches, and 70 with id 7
  // is accepted. `id` decides only when there is no user id. The last row has a matching profile
  // but no member to compare it with.
  const Case cases[] = {
      {"own by user_id", 70, 7, true, true},     {"own by id alone", std::nullopt, 70, true, true},
      {"another member", 71, 70, true, false},   {"another member without user_id", std::nullopt, 71, true, false},
      {"nobody signed in", 70, 7, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuthFixture f;
    f.service.on("POST", "/api/members/v2/set-personal-profile", FakeReply::json(200, userReply()));
    Profile profile = memberProfile();
    profile.user.userId = c.userId;
    profile.user.id = c.id;
    // Refused rows carry a foreign address, the kind of value that would reach the service under
    // the wrong member if the ownership check were dropped.
    profile.user.email = c.sent ? "ada@example.com" : "someone.else@example.com";
    auto bloc = c.signedIn ? signedInBloc(f, f.appDataWith(profile)) : f.bloc(f.appDataWith(profile));
    StateLog<AuthBloc> log(*bloc);
    send(*bloc, log, AuthSetPersonalProfile{}, 2);
    if (c.sent) {
      EXPECT_EQ(log.states[1], AuthState(AuthProfileSuccess{70}));
      EXPECT_EQ(sentFields(f.service)["email"], "ada@example.com");
    } else {
      EXPECT_EQ(log.states[1], AuthState(AuthFailure{AuthBloc::kProfileNotLoaded}));
      for (const RecordedRequest& request : f.service.requests())
        EXPECT_NE(request.path, "/api/members/v2/set-personal-profile");
    }
  }
}

TEST(AuthBlocFlow, ARestoreThatFindsNobodyForgetsTheMember) {
  AuthFixture f;
  f.storeSignedIn();
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  send(*bloc, log, AuthLoadInitial{}, 1);
  ASSERT_TRUE(bloc->isSignedIn());
  // Only the user record is removed and the token stays in the secret store. A token alone must
  // not keep anyone signed in, so the second restore has to forget the member it remembered from
  // the first.
  f.preferences->remove(AuthUserDataLocalSource::kUserData);
  send(*bloc, log, AuthLoadInitial{}, 2);
  EXPECT_EQ(log.states[1], AuthState(AuthInitial{}));
  EXPECT_FALSE(bloc->isSignedIn());
}

}  // namespace auth_bloc_test
