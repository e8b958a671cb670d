// The whole application in-process against the demo service: a visitor on the welcome slides
// creates an account, verifies it, signs in, chooses a user name, fills in the profile and skips
// the picture into the main frame; another adds a picture from the file dialog and is welcomed;
// the next sign-in skips the steps. Each page is saved to the build folder's screenshots.

#include <gtest/gtest.h>

#include <httplib.h>
#include <windows.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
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

namespace account_setup_e2e_test {

using namespace e2e;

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

// Signs a new member up from the sign-up page, enters the e-mail code and signs in: the first
// step of the account set-up comes next.
void signUpAndSignIn(QWidget* window, AppRouter* router, const QString& first, const QString& email) {
  ASSERT_TRUE(waitRoute(router, "signup"));
  typeInto(window, "firstNameField", first);
  typeInto(window, "lastNameField", QStringLiteral("Eze"));
  typeInto(window, "signUpEmailField", email);
  typeInto(window, "signUpPasswordField", QStringLiteral("secret12"));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("createAnAccountButton")));
  ASSERT_TRUE(waitRoute(router, "verify-otp"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("otpCodeEntry")) != nullptr; }, kWait));
  QTest::keyClicks(shown(window, QStringLiteral("otpCodeEntry"))->findChild<QLineEdit*>(), QStringLiteral("123456"));
  ASSERT_TRUE(waitRoute(router, "login"));
  typeInto(window, "loginUsernameField", email);
  typeInto(window, "loginPasswordField", QStringLiteral("secret12"));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("loginButton")));
  ASSERT_TRUE(waitRoute(router, "set-username"));
}

// The rows of the set-up form that got less height than they ask for at their width, by object
// or class name.
QStringList squeezedRows(QWidget* window) {
  auto asked = [](QWidget* widget) {
    return widget->hasHeightForWidth() ? widget->heightForWidth(widget->width()) : widget->sizeHint().height();
  };
  QStringList squeezed;
  QWidget* column = shown(window, QStringLiteral("wizardColumn"));
  if (!column) return {QStringLiteral("no form on show")};
  if (column->height() < asked(column)) squeezed << QStringLiteral("the form");
  for (QWidget* row : column->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (row->isVisible() && row->height() < asked(row))
      squeezed << (row->objectName().isEmpty() ? QString::fromUtf8(row->metaObject()->className()) : row->objectName());
  }
  return squeezed;
}

// A student's photo: a face on a blue ground, as a PNG file.
QByteArray writePhoto(const QString& path) {
  QImage photo(240, 240, QImage::Format_RGB32);
  photo.fill(QColor(0x3d, 0x7b, 0xc4));
  QPainter p(&photo);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x8d, 0x55, 0x24));
  p.drawEllipse(QPointF(120, 100), 52, 60);
  p.drawRoundedRect(QRectF(44, 170, 152, 90), 60, 60);
  p.end();
  photo.save(path, "PNG");
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AccountSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening());
    ASSERT_TRUE(probes_.isListening());
    pointProgramAt(service_, &probes_);
    service_.serveDataFolder(kDemoData);
    demo_routes::install(service_, kDemoData);
    probes_.setFallback(
        [](const RecordedRequest&) { return std::optional<FakeReply>(FakeReply::text(200, "", "text/plain")); });
  }
  TestDir home_;
  FakeService service_;
  FakeService probes_;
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
    signUpAndSignIn(window, router, QStringLiteral("Ngozi"), QStringLiteral("ngozi@example.com"));
    if (HasFatalFailure()) return;
    screenshot(window, "account-setup-e2e-username.png");
    typeInto(window, "usernameField", QStringLiteral(" ngozi "));
    // Enter in the field goes on, as Proceed does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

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

// In the look of the parameter from the start, so that every page is built in it.
class AccountSetupPicture : public AccountSetup, public ::testing::WithParamInterface<bool> {};

TEST_P(AccountSetupPicture, ANewMemberAddsAPictureFromTheFileDialogAndIsWelcomed) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const bool dark = GetParam();
  const QString look = dark ? QStringLiteral("-dark") : QString();
  if (dark) storeDarkLook();
  const QByteArray photo = writePhoto(home_.filePath(QStringLiteral("amaka.png")));
  ASSERT_FALSE(photo.isEmpty());
  // The dialog of the system is not used: Qt's own, which the test answers.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  bool welcomed = false, skipped = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("desktopMainPage")); }, kLongWait));
    if (dark) {
      ASSERT_TRUE(darkLookShown(window));
    }
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->go(QStringLiteral("/signup"));
    signUpAndSignIn(window, router, QStringLiteral("Amaka"), QStringLiteral("amaka@example.com"));
    if (HasFatalFailure()) return;
    typeInto(window, "usernameField", QStringLiteral("amaka"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("proceedButton")));

    // The relationship rows come with the profile bundle; the form makes room for them at once.
    ASSERT_TRUE(waitRoute(router, "setup.profile"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("relationshipInterestRow")) != nullptr; }, kWait));
    EXPECT_EQ(squeezedRows(window).join(QStringLiteral(", ")).toStdString(), "");
    screenshot(window, QStringLiteral("account-setup-e2e-profile-loaded%1.png").arg(look));
    auto* about = shown(window, QStringLiteral("aboutMeField"))->findChild<QPlainTextEdit*>();
    ASSERT_NE(about, nullptr);
    QTest::keyClicks(about, QStringLiteral("Art and biology."));
    typeInto(window, "hobbiesField", QStringLiteral("Drawing"));
    chooseRow(window, "genderDropdown", 1);
    chooseRow(window, "relationshipInterestDropdown", 0);
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("proceedButton")));

    // The picture: the box opens the sheet, its gallery row the file dialog.
    ASSERT_TRUE(waitRoute(router, "photo-upload-view"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("pictureBox")));
    answerFileDialog(home_.filePath(QStringLiteral("amaka.png")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("galleryRow")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !shown(window, QStringLiteral("PhotoModal")) && !shown(window, QStringLiteral("dimmingLayer")); },
        kWait));
    screenshot(window, QStringLiteral("account-setup-e2e-photo-chosen%1.png").arg(look));
    auto uploads = [&] {
      int count = 0;
      for (const RecordedRequest& request : service_.requests())
        count += request.path == auth_routes::kSetProfileImagePath ? 1 : 0;
      return count;
    };
    // Choosing sends nothing; the button does.
    EXPECT_EQ(uploads(), 0);
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("addPictureButton")));

    ASSERT_TRUE(waitRoute(router, "setup.completed"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return labelWith(window, [](const QString& t) { return t == QLatin1String("Profile photo Added"); }); },
        kWait));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("signUpCompletedPage")) != nullptr; }, kWait));
    screenshot(window, QStringLiteral("account-setup-e2e-completed%1.png").arg(look));

    // The service keeps the very picture; the first member signed up on it is number 71.
    httplib::Client service("127.0.0.1", service_.port());
    const auto kept = service.Get(auth_routes::kMemberPicturePrefix + "71.png");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->status, 200);
    EXPECT_TRUE(kept->body == photo.toStdString()) << "the service holds " << kept->body.size() << " bytes";
    EXPECT_EQ(uploads(), 1);

    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("getStartedButton")));
    welcomed = memberFrameShown(window) && router->currentLocation() == QStringLiteral("/main/0");
    screenshot(window, QStringLiteral("account-setup-e2e-main%1.png").arg(look));

    router->go(QStringLiteral("/login"));
    typeInto(window, "loginUsernameField", QStringLiteral("amaka"));
    typeInto(window, "loginPasswordField", QStringLiteral("secret12"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("loginButton")));
    skipped = QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/main/0"); }, kWait) &&
              memberFrameShown(window);
  });
  EXPECT_TRUE(welcomed);
  EXPECT_TRUE(skipped);
}

INSTANTIATE_TEST_SUITE_P(Looks, AccountSetupPicture, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace account_setup_e2e_test
