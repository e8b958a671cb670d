// AuthCubit and AuthRecoveryCubit: each call's loading state, then its result or failure.
#include <gtest/gtest.h>

#include "auth_fixture.h"

namespace auth_cubits_test {

// One password call with its canned reply: where the request must go, what the service answers,
// how to start the call, and the state that must follow AuthPasswordLoading when the service
// accepts.
struct CubitRow {
  const char* name;
  std::string path;
  std::string reply;
  std::function<QCoro::Task<>(AuthCubit&)> call;
  AuthPasswordState success;
};

TEST(AuthCubits, PasswordCallsPassThroughLoadingToTheirResult) {
  const CubitRow rows[] = {
      {"verifyOpt", "/api/members/verify-otp/123456", R"({"status":1,"data":"next-token"})",
       [](AuthCubit& c) {
         // The code becomes the last part of the request path, which is why the row's path ends in
         // 123456. The data of the reply is the token for the next step and is carried by the
         // success state.
         return c.verifyOpt(VerifyOtpParams{"123456", "otp-1"});
       },
       AuthPasswordSuccess{"next-token"}},
      {"updatePassword", "/api/members/update_password", R"({"status":1})",
       [](AuthCubit& c) {
         return c.updatePassword(UpdatePasswordParams{"n", "n", "o"});
       },
       AuthPasswordSuccess{""}},
      {"resetPasswordRequest", "/api/members/request-password-reset", R"({"status":1,"data":"reset-1"})",
       [](AuthCubit& c) { return c.resetPasswordRequest(ResetPasswordRequestParams{"a@b.c"}); },
       AuthPasswordSuccess{"reset-1"}},
      {"resetPassword", "/api/members/reset-password", R"({"status":1})",
       [](AuthCubit& c) {
         return c.resetPassword(ResetPasswordParams{"n", "n", "reset-1"});
       },
       AuthPasswordSuccess{""}},
  };
  for (const CubitRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row runs twice, once accepted and once refused with a 422, so all four calls are held
    // to the same failure path.
    for (bool refused : {false, true}) {
      // A new fixture for each pass, because it installs the token source and service address used
      // by the calls and keeps its own replies.
      AuthFixture f;
      f.service.on(
          "POST", row.path,
          refused ? FakeReply::json(422, R"({"status":0,"message":"Refused"})") : FakeReply::json(200, row.reply));
      AuthCubit cubit(std::make_shared<VerifyOtp>(f.repository), std::make_shared<UpdatePassword>(f.repository),
                      std::make_shared<ResetPassword>(f.repository),
                      std::make_shared<ResetPasswordRequest>(f.repository));
      StateLog<AuthCubit> log(cubit);
      // awaitTask returns when the call is done, so both states are already logged and no polling
      // is needed.
      awaitTask(row.call(cubit));
      const AuthPasswordState last = refused ? AuthPasswordState(AuthPasswordError{"Refused"}) : row.success;
      EXPECT_EQ(log.states, (std::vector<AuthPasswordState>{AuthPasswordLoading{}, last}));
    }
  }
}

// The two calls have different loading states: AuthRecoveryCodeLoading for resending the code and
// AuthRecoveryLoading for changing the email. One log spans both calls, so it also shows that
// nothing is published between them.
TEST(AuthCubits, RecoveryShowsWhichButtonIsBusy) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/resend-code", FakeReply::json(200, R"({"status":1,"data":{"token":"otp-2"}})"));
  f.service.on("POST", "/api/members/v2/update-email", FakeReply::json(401, R"({"message":"Log in first"})"));
  AuthRecoveryCubit cubit(std::make_shared<UpdateEmail>(f.repository), std::make_shared<ResendCode>(f.repository));
  StateLog<AuthRecoveryCubit> log(cubit);
  awaitTask(cubit.resendCode());
  awaitTask(cubit.updateEmail(UpdateEmailParams{"new@example.com"}));
  EXPECT_EQ(log.states, (std::vector<AuthRecoveryState>{AuthRecoveryCodeLoading{}, AuthRecoveryLoaded{"otp-2"},
                                                        AuthRecoveryLoading{}, AuthRecoveryFailure{"Log in first"}}));
}

}  // namespace auth_cubits_test
