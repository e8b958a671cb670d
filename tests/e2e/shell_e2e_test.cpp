// The whole application in-process against the fake service with its demo data: the splash
// screen, then the main frame for a guest, whose tap on a member-only entry asks for sign-in
// without navigating; and, with a stored session, the same entry unlocked. Screenshots go to
// the build folder. The application lives in data/app.so with its own copies of its classes,
// so the test finds its widgets by object name, as a person finds them by sight.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "core/common/model/user_model.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "e2e_support.h"
#include "fake_service/demo_routes.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "program_once.h"
#include "runner.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"

namespace shell_e2e_test {

using namespace e2e;

// What one run of the program showed.
struct Seen {
  bool splash = false;
  bool frame = false;
  bool locked = false;
  bool askedToSignIn = false;
  bool stayed = false;
};

// Runs the program, splash wait of 7 s included, until the main frame shows the JAMB entry; a
// guest also taps it.
Seen runOnce(const QString& prefix, bool tapAsGuest) {
  Seen seen;
  bool done = false;
  // Limits that mean a hang, however busy the machine: the member's session restored, the run's end.
  const QDeadlineTimer sessionLimit(kLongWait);
  const QDeadlineTimer hang(kLongWait + kWait);
  QTimer watcher;
  watcher.setInterval(50);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* window = visibleMainWindow();
    if (!window) return;
    if (!seen.splash && window->findChild<QWidget*>(QStringLiteral("splashScreen"))) {
      seen.splash = true;
      screenshot(window, prefix + "-splash.png");
    }
    QWidget* frame = window->findChild<QWidget*>(QStringLiteral("desktopMainPage"));
    QWidget* jamb = drawerItem(window, QStringLiteral("JAMB CBT Simulator"));
    // A member's session is restored while the frame is already up: wait for it to show.
    const bool sessionKnown = tapAsGuest || (jamb && !showsPadlock(jamb)) || sessionLimit.hasExpired();
    if (!done && frame && jamb && sessionKnown) {
      seen.frame = true;
      seen.locked = showsPadlock(jamb);
      screenshot(window, prefix + "-main.png");
      if (tapAsGuest) {
        QTest::mouseClick(jamb, Qt::LeftButton);
        seen.askedToSignIn = QTest::qWaitFor(
            [&] { return window->findChild<QWidget*>(QStringLiteral("overlaySheet")) != nullptr; }, kWait);
        // The tap's work done: a navigation it started would have replaced the frame by then.
        EXPECT_TRUE(settled(window));
        seen.stayed = window->findChild<QWidget*>(QStringLiteral("desktopMainPage")) == frame;
        screenshot(window, prefix + "-sign-in.png");
      }
      done = true;
    }
    if (done || hang.hasExpired()) {
      watcher.stop();
      window->close();
    }
  });
  watcher.start();
  EXPECT_EQ(RunRunner(), 0);
  return seen;
}

// The program inside data/app.so talks to the service address of the build (the demo
// service's port), so the fake service listens there; ctest runs these tests one at a time.
class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening());
    pointProgramAt(service_, nullptr);
    service_.serveDataFolder(kDemoData);
    demo_routes::install(service_, kDemoData);  // the logo and the other pictures
  }
  TestDir home_;
  FakeService service_;
};

TEST_F(Shell, AGuestSeesTheFrameWithLocksAndATapAsksForSignInWithoutNavigating) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const Seen seen = runOnce(QStringLiteral("guest"), true);
  EXPECT_TRUE(seen.splash);
  EXPECT_TRUE(seen.frame);
  EXPECT_TRUE(seen.locked);
  EXPECT_TRUE(seen.askedToSignIn);
  EXPECT_TRUE(seen.stayed);
}

TEST_F(Shell, AStoredMemberFindsTheSameEntryUnlocked) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  if (HasFatalFailure()) return;

  const Seen seen = runOnce(QStringLiteral("member"), false);
  EXPECT_TRUE(seen.frame);
  EXPECT_FALSE(seen.locked);
}

// Types into a field found by its object name.
void setFieldText(QWidget* window, const char* field, const QString& text) {
  QWidget* holder = window->findChild<QWidget*>(QLatin1String(field));
  ASSERT_NE(holder, nullptr) << field;
  QLineEdit* input = holder->findChild<QLineEdit*>();
  if (!input) input = qobject_cast<QLineEdit*>(holder);
  ASSERT_NE(input, nullptr) << field;
  input->setFocus();
  input->setText(text);
}

TEST_F(Shell, AGuestSignsInFromTheSheetAfterAWrongPasswordAndTheLocksGo) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  // Signing in asks whether the internet is reachable: a probe server answers.
  FakeService probes;
  ASSERT_TRUE(probes.isListening());
  pointProgramAt(service_, &probes);
  probes.setFallback(
      [](const RecordedRequest&) { return std::optional<FakeReply>(FakeReply::text(200, "", "text/plain")); });
  service_.onSequence("POST", "/api/members/v2/login",
                      {FakeReply::json(200, R"({"status":0,"message":"Incorrect password"})"), FakeReply::json(200, [] {
                         QFile demo(QString::fromUtf8(kDemoData) + "/POST/api/members/v2/login.json");
                         demo.open(QIODevice::ReadOnly);
                         return demo.readAll().toStdString();
                       }())});
  enum class Step { waitFrame, waitSheet, waitRefusal, waitUnlocked, done } step = Step::waitFrame;
  bool refusalShown = false, sheetStayed = false, unlocked = false, landedOnMain = false;
  const QDeadlineTimer hang(kLongWait + kWait);
  QTimer watcher;
  watcher.setInterval(50);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* window = visibleMainWindow();
    if (!window) return;
    QWidget* jamb = drawerItem(window, QStringLiteral("JAMB CBT Simulator"));
    QWidget* sheet = window->findChild<QWidget*>(QStringLiteral("loginModal"));
    switch (step) {
      case Step::waitFrame:
        if (jamb && window->findChild<QWidget*>(QStringLiteral("desktopMainPage"))) {
          QTest::mouseClick(jamb, Qt::LeftButton);
          step = Step::waitSheet;
        }
        break;
      case Step::waitSheet:
        if (sheet && sheet->isVisible()) {
          setFieldText(window, "loginUsernameField", QStringLiteral(" ada "));
          setFieldText(window, "loginPasswordField", QStringLiteral("wrong"));
          QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("loginButton")), Qt::LeftButton);
          step = Step::waitRefusal;
        }
        break;
      case Step::waitRefusal:
        if (auto* ok = window->findChild<QWidget*>(QStringLiteral("signInFailureOkButton")); ok && ok->isVisible()) {
          auto* message = window->findChild<QLabel*>(QStringLiteral("signInFailureMessage"));
          refusalShown = message && message->text() == QLatin1String("Incorrect password");
          screenshot(window, "signin-refused.png");
          const QPointer<QWidget> refusal(ok);
          QTest::mouseClick(ok, Qt::LeftButton);
          // The refusal closed and the window at rest: a sign-in sheet closed with it would be gone by then.
          EXPECT_TRUE(QTest::qWaitFor([&] { return !refusal || !refusal->isVisible(); }, kWait));
          EXPECT_TRUE(settled(window));
          sheetStayed = window->findChild<QWidget*>(QStringLiteral("loginModal")) != nullptr;
          setFieldText(window, "loginPasswordField", QStringLiteral("secret"));
          QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("loginButton")), Qt::LeftButton);
          step = Step::waitUnlocked;
        }
        break;
      case Step::waitUnlocked:
        if (jamb && !showsPadlock(jamb) && !sheet) {
          unlocked = true;
          landedOnMain = window->findChild<QWidget*>(QStringLiteral("desktopMainPage")) != nullptr;
          screenshot(window, "signin-member.png");
          step = Step::done;
        }
        break;
      case Step::done: break;
    }
    if (step == Step::done || hang.hasExpired()) {
      watcher.stop();
      window->close();
    }
  });
  watcher.start();

  EXPECT_EQ(RunRunner(), 0);
  EXPECT_TRUE(refusalShown);
  EXPECT_TRUE(sheetStayed);
  EXPECT_TRUE(unlocked);
  EXPECT_TRUE(landedOnMain);
}

}  // namespace shell_e2e_test
