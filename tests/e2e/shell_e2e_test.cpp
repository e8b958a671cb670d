// The whole application in-process against the fake service with its demo data: the splash
// screen, then the main frame for a guest, whose tap on a member-only entry asks for sign-in
// without navigating; and, with a stored session, the same entry unlocked. Screenshots go to
// the build folder. The application lives in data/app.so with its own copies of its classes,
// so the test finds its widgets by object name, as a person finds them by sight.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <windows.h>

#include "core/apis/service_address.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/auth/data/models/user_model.h"
#include "program_once.h"
#include "runner.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"

namespace {

const char* kDemoData = KELVORA_SOURCE_DIR "/tools/fake_service/data";

QWidget* mainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowTitle() == QLatin1String("Kelvora CBT 5") && widget->isVisible()) return widget;
  }
  return nullptr;
}

void screenshot(QWidget* window, const QString& name) {
  QDir(QStringLiteral(KELVORA_BUILD_DIR)).mkpath(QStringLiteral("screenshots"));
  window->grab().save(QStringLiteral(KELVORA_BUILD_DIR "/screenshots/") + name);
}

QWidget* drawerItem(QWidget* window, const QString& title) {
  for (QWidget* item : window->findChildren<QWidget*>(QStringLiteral("drawerItem"))) {
    for (QLabel* label : item->findChildren<QLabel*>()) {
      if (label->text() == title) return item;
    }
  }
  return nullptr;
}

bool showsPadlock(QWidget* item) {
  auto* padlock = item->findChild<QWidget*>(QStringLiteral("padlock"));
  return padlock && padlock->isVisibleTo(item);
}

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
  int ticks = 0;
  bool done = false;
  QTimer watcher;
  watcher.setInterval(50);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* window = mainWindow();
    if (!window) return;
    if (!seen.splash && window->findChild<QWidget*>(QStringLiteral("splashScreen"))) {
      seen.splash = true;
      screenshot(window, prefix + "-splash.png");
    }
    QWidget* frame = window->findChild<QWidget*>(QStringLiteral("desktopMainPage"));
    QWidget* jamb = drawerItem(window, QStringLiteral("JAMB CBT Simulator"));
    // A member's session is restored while the frame is already up: wait for it to show.
    const bool settled = tapAsGuest || (jamb && !showsPadlock(jamb)) || ticks > 300;
    if (!done && frame && jamb && settled) {
      seen.frame = true;
      seen.locked = showsPadlock(jamb);
      screenshot(window, prefix + "-main.png");
      if (tapAsGuest) {
        QTest::mouseClick(jamb, Qt::LeftButton);
        QTest::qWait(400);
        seen.askedToSignIn = window->findChild<QWidget*>(QStringLiteral("overlaySheet")) != nullptr;
        seen.stayed = window->findChild<QWidget*>(QStringLiteral("desktopMainPage")) == frame;
        screenshot(window, prefix + "-sign-in.png");
      }
      done = true;
    }
    if (done || ++ticks > 400) {
      watcher.stop();
      window->close();
    }
  });
  watcher.start();
  EXPECT_EQ(RunRunner(), 0);
  return seen;
}

class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    service_.serveDataFolder(kDemoData);
  }
  TestDir home_;
  FakeService service_;
  ServiceAddress::Override address_{QString::fromStdString(service_.baseUrl())};
};

TEST_F(Shell, AGuestSeesTheFrameWithLocksAndATapAsksForSignInWithoutNavigating) {
  if (programAlreadyStartedInThisProcess()) GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const Seen seen = runOnce(QStringLiteral("guest"), true);
  EXPECT_TRUE(seen.splash);
  EXPECT_TRUE(seen.frame);
  EXPECT_TRUE(seen.locked);
  EXPECT_TRUE(seen.askedToSignIn);
  EXPECT_TRUE(seen.stayed);
}

TEST_F(Shell, AStoredMemberFindsTheSameEntryUnlocked) {
  if (programAlreadyStartedInThisProcess()) GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  // The session a sign-in leaves behind, in the files the program reads at start.
  const QString folder = *applicationSupportFolder();
  QDir().mkpath(folder);
  QFile demo(QString::fromUtf8(kDemoData) + "/POST/api/members/v2/login.json");
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  const Json user = Json::parse(demo.readAll().toStdString())["data"]["user"];
  AuthUserDataLocalSourceImpl session(
      std::make_shared<SettingsPreferenceStore>(QDir(folder).filePath("preferences.ini")),
      std::make_shared<FileSecretStore>(QDir(folder).filePath("secrets.json")));
  awaitTask(session.storeUserData(UserModel::fromJson(user), QStringLiteral("demo-token-ada")));

  const Seen seen = runOnce(QStringLiteral("member"), false);
  EXPECT_TRUE(seen.frame);
  EXPECT_FALSE(seen.locked);
}

}  // namespace
