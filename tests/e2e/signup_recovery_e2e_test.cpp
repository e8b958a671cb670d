// The whole application in-process against the demo service's member routes: a new member signs
// up, types the demo code and signs in; a member recovers the password from the sign-in sheet and
// from the login page and signs in with the new one; the demo member who signed up but never
// verified the address asks for a new code, corrects the address and verifies it. Each new page
// is saved to the build folder's screenshots in the light look and the dark one.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/demo_routes.h"
#include "program_once.h"
#include "runner.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"

namespace signup_recovery_e2e_test {

using namespace e2e;

// Types the digits into the code entry of that name.
void typeCode(QWidget* window, const char* entry, const QString& digits) {
  QWidget* code = shown(window, QLatin1String(entry));
  ASSERT_NE(code, nullptr) << entry;
  auto* input = code->findChild<QLineEdit*>();
  ASSERT_NE(input, nullptr);
  QTest::keyClicks(input, digits);
}

// Waits for the widget of that name; a failure names the snack bar's message, if any.
::testing::AssertionResult waitShown(QWidget* window, const char* name) {
  if (QTest::qWaitFor([&] { return shown(window, QLatin1String(name)) != nullptr; }, kWait))
    return ::testing::AssertionSuccess();
  QWidget* snack = shown(window, QStringLiteral("snackBar"));
  QLabel* text = snack ? labelWith(snack, [](const QString& t) { return !t.isEmpty(); }) : nullptr;
  return ::testing::AssertionFailure() << name << " not shown; snack bar: "
                                       << (text ? text->text().toStdString() : std::string("none"));
}

bool waitLocation(AppRouter* router, const QString& location) {
  return QTest::qWaitFor([&] { return router->currentLocation() == location; }, kWait);
}

// Follows a link label of that name as a click on its text does.
void followLink(QWidget* window, const char* name) {
  auto* link = qobject_cast<QLabel*>(shown(window, QLatin1String(name)));
  ASSERT_NE(link, nullptr) << name;
  emit link->linkActivated(QStringLiteral("#"));
}

// Waits for the guest's main frame.
bool guestFrameShown(QWidget* window) {
  return QTest::qWaitFor(
      [window] {
        return window->findChild<QWidget*>(QStringLiteral("desktopMainPage")) &&
               drawerItem(window, QStringLiteral("JAMB CBT Simulator"));
      },
      kLongWait);
}

class SignUpAndRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening());
    ASSERT_TRUE(probes_.isListening());
    pointProgramAt(service_, &probes_);
    service_.serveDataFolder(kDemoData);
    demo_routes::install(service_, kDemoData);
    // Signing in asks whether the internet is reachable.
    probes_.setFallback(
        [](const RecordedRequest&) { return std::optional<FakeReply>(FakeReply::text(200, "", "text/plain")); });
  }
  TestDir home_;
  FakeService service_;
  FakeService probes_;
};

// Fills the sign-up form and sends it.
void signUp(QWidget* window, const QString& first, const QString& email) {
  typeInto(window, "firstNameField", first);
  typeInto(window, "lastNameField", QStringLiteral("Ade"));
  typeInto(window, "signUpEmailField", email);
  typeInto(window, "signUpPasswordField", QStringLiteral("secret12"));
  QTest::mouseClick(shown(window, QStringLiteral("createAnAccountButton")), Qt::LeftButton);
}

TEST_F(SignUpAndRecovery, ANewMemberSignsUpTypesTheCodeAndSignsIn) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool signedUp = false, verified = false, signedIn = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(guestFrameShown(window));
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->go(QStringLiteral("/login"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("createAccountButton")));
    ASSERT_TRUE(waitShown(window, "signUpPage"));
    screenshot(window, "signup.png");
    // Sent empty: each field names what is missing below its own outline, clear of the next field.
    QTest::mouseClick(shown(window, QStringLiteral("createAnAccountButton")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("authFieldError")) != nullptr; }, kWait));
    // Every field's error in place below it.
    ASSERT_TRUE(settled(window));
    screenshot(window, "signup-errors.png");

    signUp(window, QStringLiteral("Bola"), QStringLiteral("bola@example.com"));
    ASSERT_TRUE(waitShown(window, "forgotPasswordRecoveryPage"));
    signedUp = router->currentRouteName() == QStringLiteral("verify-otp");
    screenshot(window, "signup-code.png");
    typeCode(window, "otpCodeEntry", QStringLiteral("123456"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == QStringLiteral("login"); }, kWait));
    verified = true;

    typeInto(window, "loginUsernameField", QStringLiteral("bola@example.com"));
    typeInto(window, "loginPasswordField", QStringLiteral("secret12"));
    QTest::mouseClick(shown(window, QStringLiteral("loginButton")), Qt::LeftButton);
    // A new member has no user name yet: the wizard's first step follows.
    signedIn = QTest::qWaitFor([&] { return router->currentRouteName() == QStringLiteral("set-username"); }, kWait);

    // The dark look, with a second new member.
    setLook(window, ThemeMode::dark);
    router->go(QStringLiteral("/signup"));
    ASSERT_TRUE(waitShown(window, "signUpPage"));
    screenshot(window, "signup-dark.png");
    signUp(window, QStringLiteral("Chidi"), QStringLiteral("chidi@example.com"));
    ASSERT_TRUE(waitShown(window, "forgotPasswordRecoveryPage"));
    screenshot(window, "signup-code-dark.png");
    setLook(window, ThemeMode::light);
  });
  EXPECT_TRUE(signedUp);
  EXPECT_TRUE(verified);
  EXPECT_TRUE(signedIn);
}

// From the e-mail page to the reset page; ends on "/login".
void recover(QWidget* window, AppRouter* router, const char* emailPage, const QString& password,
             const QString& suffix) {
  ASSERT_TRUE(waitShown(window, emailPage));
  screenshot(window, QStringLiteral("recovery-%1%2.png").arg(QLatin1String(emailPage), suffix));
  typeInto(window, "recoveryEmailField", QStringLiteral(" ada@example.com "));
  QTest::mouseClick(shown(window, QStringLiteral("getRecoveryCodeButton")), Qt::LeftButton);
  ASSERT_TRUE(waitShown(window, "forgotPasswordRecoveryPage"));
  screenshot(window, QStringLiteral("recovery-code%1.png").arg(suffix));
  typeCode(window, "otpCodeEntry", QStringLiteral("123456"));
  ASSERT_TRUE(waitShown(window, "resetPasswordPage"));
  screenshot(window, QStringLiteral("recovery-reset%1.png").arg(suffix));
  typeInto(window, "newPasswordField", password);
  typeInto(window, "confirmPasswordField", password);
  QTest::mouseClick(shown(window, QStringLiteral("resetPasswordButton")), Qt::LeftButton);
  ASSERT_TRUE(waitLocation(router, QStringLiteral("/login")));
}

TEST_F(SignUpAndRecovery, APasswordIsRecoveredFromTheSheetAndFromTheLoginPage) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool sheetClosed = false, signedIn = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(guestFrameShown(window));
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    // A member-only entry asks for sign-in; the sheet's link opens the plain e-mail page over it.
    QTest::mouseClick(drawerItem(window, QStringLiteral("JAMB CBT Simulator")), Qt::LeftButton);
    ASSERT_TRUE(waitShown(window, "loginModal"));
    followLink(window, "forgotPasswordLink");
    recover(window, router, "forgotPasswordPage", QStringLiteral("fresh123"), QString());
    if (HasFatalFailure()) return;
    sheetClosed = shown(window, QStringLiteral("overlaySheet")) == nullptr;

    // Again from the login page, in the dark look.
    setLook(window, ThemeMode::dark);
    ASSERT_TRUE(waitShown(window, "loginPage"));
    followLink(window, "forgotPasswordLink");
    recover(window, router, "forgotPasswordPageDesktop", QStringLiteral("fresh456"), QStringLiteral("-dark"));
    if (HasFatalFailure()) return;
    setLook(window, ThemeMode::light);

    typeInto(window, "loginUsernameField", QStringLiteral("ada"));
    typeInto(window, "loginPasswordField", QStringLiteral("fresh456"));
    QTest::mouseClick(shown(window, QStringLiteral("loginButton")), Qt::LeftButton);
    signedIn = memberFrameShown(window);
  });
  EXPECT_TRUE(sheetClosed);
  EXPECT_TRUE(signedIn);
}

TEST_F(SignUpAndRecovery, TheUnverifiedMemberGetsANewCodeChangesTheAddressAndVerifies) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool resent = false, changed = false, verified = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(guestFrameShown(window));
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->go(QStringLiteral("/login"));
    ASSERT_TRUE(waitShown(window, "loginPage"));
    typeInto(window, "loginUsernameField", QStringLiteral("tunde"));
    typeInto(window, "loginPasswordField", QStringLiteral("demo1234"));
    QTest::mouseClick(shown(window, QStringLiteral("loginButton")), Qt::LeftButton);
    ASSERT_TRUE(waitShown(window, "accountRecoveryOtpPage"));
    screenshot(window, "verify-email.png");

    const QString first = router->currentLocation();
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("resendCodeButton")));
    resent = QTest::qWaitFor(
        [&] { return router->currentLocation() != first && shown(window, QStringLiteral("resendCodeButton")); }, kWait);

    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("changeEmailButton")));
    ASSERT_TRUE(waitShown(window, "newEmailField"));
    screenshot(window, "verify-email-change.png");
    typeInto(window, "newEmailField", QStringLiteral("tunde.b@example.com"));
    QTest::mouseClick(shown(window, QStringLiteral("updateEmailButton")), Qt::LeftButton);
    changed = QTest::qWaitFor(
        [&] {
          QWidget* page = shown(window, QStringLiteral("accountRecoveryOtpPage"));
          return page && shown(window, QStringLiteral("verifyEmailCodeEntry")) &&
                 hasLabel(page, QStringLiteral("Enter the recovery code sent to tunde.b@example.com"));
        },
        kWait);

    typeCode(window, "verifyEmailCodeEntry", QStringLiteral("123456"));
    verified = waitLocation(router, QStringLiteral("/main/0")) && !router->canPop();

    // The two modes in the dark look.
    setLook(window, ThemeMode::dark);
    router->goNamed(QStringLiteral("verify-auth-otp"),
                    {{QStringLiteral("email"), QStringLiteral("tunde.b@example.com")},
                     {QStringLiteral("token"), QStringLiteral("demo")}});
    ASSERT_TRUE(waitShown(window, "verifyEmailCodeEntry"));
    screenshot(window, "verify-email-dark.png");
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("changeEmailButton")));
    ASSERT_TRUE(waitShown(window, "newEmailField"));
    screenshot(window, "verify-email-change-dark.png");
    setLook(window, ThemeMode::light);
  });
  EXPECT_TRUE(resent);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(verified);
}

}  // namespace signup_recovery_e2e_test
