// The whole application in-process against the demo service: a visitor on the welcome slides
// creates an account, verifies it, signs in, chooses a user name, fills in the profile and skips
// the picture into the main frame; the next sign-in skips the steps. Each page is saved to the
// build folder's screenshots.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "e2e_support.h"
#include "fake_service/demo_routes.h"
#include "program_once.h"
#include "runner.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"

namespace {

using namespace e2e;

void typeInto(QWidget* root, const char* field, const QString& text) {
  QWidget* holder = shown(root, QLatin1String(field));
  ASSERT_NE(holder, nullptr) << field;
  QLineEdit* input = qobject_cast<QLineEdit*>(holder);
  if (!input) input = holder->findChild<QLineEdit*>();
  ASSERT_NE(input, nullptr) << field;
  input->setFocus();
  input->selectAll();
  QTest::keyClicks(input, text);
}

bool waitRoute(AppRouter* router, const char* name) {
  return QTest::qWaitFor([&] { return router->currentRouteName() == QString::fromUtf8(name); }, kWait);
}

// Opens the drop-down of that name and taps its row `row`.
void chooseRow(QWidget* window, const char* dropdown, int row) {
  QWidget* box = shown(window, QLatin1String(dropdown));
  ASSERT_NE(box, nullptr) << dropdown;
  QTest::mouseClick(box, Qt::LeftButton);
  QAbstractItemView* list = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (auto* view : box->findChildren<QAbstractItemView*>())
          if (view->isVisible() && view->model() && view->model()->rowCount() > row) list = view;
        return list != nullptr;
      },
      kWait))
      << dropdown;
  const QRect place = list->visualRect(list->model()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, kWait)) << dropdown;
}

class AccountSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening()) << "the demo service's port 8765 is taken";
    ASSERT_TRUE(probes_.isListening()) << "the probe port 8766 is taken";
    service_.serveDataFolder(kDemoData);
    demo_routes::install(service_, kDemoData);
    probes_.setFallback(
        [](const RecordedRequest&) { return std::optional<FakeReply>(FakeReply::text(200, "", "text/plain")); });
  }
  TestDir home_;
  FakeService service_{8765};
  FakeService probes_{8766};
};

TEST_F(AccountSetup, ANewMemberWalksTheStepsOnceAndLaterSignsInStraightToTheMainFrame) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool walked = false, skipped = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("desktopMainPage")); }, kLongWait));
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->go(QStringLiteral("/onboard"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("onBoard")) != nullptr; }, kWait));
    screenshot(window, "account-setup-e2e-onboard.png");
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("onboardCreateAccountButton")));
    ASSERT_TRUE(waitRoute(router, "signup"));
    typeInto(window, "firstNameField", QStringLiteral("Ngozi"));
    typeInto(window, "lastNameField", QStringLiteral("Eze"));
    typeInto(window, "signUpEmailField", QStringLiteral("ngozi@example.com"));
    typeInto(window, "signUpPasswordField", QStringLiteral("secret12"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("createAnAccountButton")));
    ASSERT_TRUE(waitRoute(router, "verify-otp"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("otpCodeEntry")) != nullptr; }, kWait));
    QTest::keyClicks(shown(window, QStringLiteral("otpCodeEntry"))->findChild<QLineEdit*>(), QStringLiteral("123456"));
    ASSERT_TRUE(waitRoute(router, "login"));
    typeInto(window, "loginUsernameField", QStringLiteral("ngozi@example.com"));
    typeInto(window, "loginPasswordField", QStringLiteral("secret12"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("loginButton")));

    ASSERT_TRUE(waitRoute(router, "set-username"));
    screenshot(window, "account-setup-e2e-username.png");
    typeInto(window, "usernameField", QStringLiteral(" ngozi "));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("proceedButton")));

    ASSERT_TRUE(waitRoute(router, "setup.profile"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("relationshipInterestRow")) != nullptr; }, kWait));
    auto* about = shown(window, QStringLiteral("aboutMeField"))->findChild<QPlainTextEdit*>();
    ASSERT_NE(about, nullptr);
    QTest::keyClicks(about, QStringLiteral("I like chemistry."));
    typeInto(window, "hobbiesField", QStringLiteral("Football"));
    chooseRow(window, "genderDropdown", 1);
    chooseRow(window, "relationshipInterestDropdown", 1);
    screenshot(window, "account-setup-e2e-profile.png");
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("proceedButton")));

    ASSERT_TRUE(waitRoute(router, "photo-upload-view"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("pictureBox")) != nullptr; }, kWait));
    screenshot(window, "account-setup-e2e-photo.png");
    // The picture is left for later: the frame's skip leads into the main frame.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("skipAccountSetupButton")));
    walked = memberFrameShown(window) && router->currentLocation() == QStringLiteral("/main/0");

    // Signing in again leads past the steps, the user name being kept by the service.
    router->go(QStringLiteral("/login"));
    typeInto(window, "loginUsernameField", QStringLiteral("ngozi"));
    typeInto(window, "loginPasswordField", QStringLiteral("secret12"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("loginButton")));
    skipped = QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/main/0"); }, kWait) &&
              memberFrameShown(window);
  });
  EXPECT_TRUE(walked);
  EXPECT_TRUE(skipped);
}

}  // namespace
