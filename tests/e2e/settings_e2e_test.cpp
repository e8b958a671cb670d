// The settings pages in the whole application against the demo service: the signed-in demo member
// opens the settings menu, each tab of the settings frame, the password page, the contact page with
// its e-mail form and the about page, in light and then dark. Each is saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/settings_routes.h"
#include "program_once.h"
#include "runner.h"

namespace settings_e2e_test {

using namespace e2e;

// The program's widget of that class on show.
QWidget* shownOfClass(QWidget* window, const char* className) {
  for (QWidget* widget : window->findChildren<QWidget*>())
    if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), className) == 0) return widget;
  return nullptr;
}

bool waitForClass(QWidget* window, const char* className) {
  return QTest::qWaitFor([&] { return shownOfClass(window, className) != nullptr; }, kWait);
}

// Taps the settings frame's tab labelled `label`.
bool tapTab(QWidget* window, const QString& label) {
  QWidget* bar = shown(window, QStringLiteral("settingsTabs"));
  if (!bar) return false;
  for (QAbstractButton* tab : bar->findChildren<QAbstractButton*>()) {
    if (tab->isVisible() && tab->text() == label) {
      QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
      return true;
    }
  }
  return false;
}

// What a tab shows once its first read has answered: the update tab's count of new questions, the
// contact and about tabs' rows; the other tabs show what they read with no sign of their own.
bool firstReadShown(QWidget* window) {
  if (QWidget* updates = shown(window, QStringLiteral("questionsUpdates"))) {
    auto* status = qobject_cast<QLabel*>(shown(updates, QStringLiteral("updateStatus")));
    return status && status->text() != QLatin1String("Checking for updates...");
  }
  if (shownOfClass(window, "Contact") || shownOfClass(window, "About"))
    return shown(window, QStringLiteral("hotlineRow")) || shown(window, QStringLiteral("InfoList"));
  return true;
}

class Settings : public DemoServiceTest {
 protected:
  SettingsRoutes settings_{service_};
};

TEST_F(Settings, TheMemberWalksThroughTheSettingsPages) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  bool walked = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    for (const bool dark : {false, true}) {
      const QString look = dark ? QStringLiteral("-dark.png") : QStringLiteral(".png");
      if (dark) {
        setLook(window, ThemeMode::dark);
        if (HasFatalFailure()) return;
      }
      router->go(QStringLiteral("/account/settings"));
      ASSERT_TRUE(waitForClass(window, "SettingsPage"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return shownWith(window, "settingsMenuRow", "Updates") != nullptr; }, kWait));
      atDesignSize(window);
      screenshot(window, QStringLiteral("settings-menu-e2e") + look);

      router->go(QStringLiteral("/app-settings"));
      ASSERT_TRUE(waitForClass(window, "AddSettingsPageDesktop"));
      const struct {
        const char* tab;
        const char* page;
        const char* shot;
      } tabs[] = {{"Appearance", "AppearanceSettings", "settings-appearance-e2e"},
                  {"Updates", "QuestionsUpdates", "settings-updates-e2e"},
                  {"Contact Us", "Contact", "settings-contact-tab-e2e"},
                  {"About App", "About", "settings-about-tab-e2e"},
                  {"Notifications", "NotificationAppSettings", "settings-notifications-e2e"}};
      for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.tab);
        ASSERT_TRUE(tapTab(window, QString::fromLatin1(tab.tab)));
        ASSERT_TRUE(waitForClass(window, tab.page));
        // The page's first read has answered: the service's replies in, the question counts told.
        ASSERT_TRUE(QTest::qWaitFor([&] { return firstReadShown(window); }, kWait));
        ASSERT_TRUE(settled(window));
        atDesignSize(window);
        screenshot(window, QString::fromLatin1(tab.shot) + look);
      }

      router->go(QStringLiteral("/account/settings/password"));
      ASSERT_TRUE(waitForClass(window, "PasswordSettings"));
      atDesignSize(window);
      screenshot(window, QStringLiteral("settings-password-e2e") + look);

      router->go(QStringLiteral("/contact"));
      ASSERT_TRUE(waitForClass(window, "Contact"));
      // The demo service sends a customisation, which takes the place of the built-in content once stored.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            return shown(window, QStringLiteral("hotlineRow")) != nullptr || shown(window, QStringLiteral("InfoList"));
          },
          kWait));
      atDesignSize(window);
      screenshot(window, QStringLiteral("settings-contact-e2e") + look);
      // The e-mail form on its own route, as the built-in contact content opens it in a side sheet.
      router->go(QStringLiteral("/contact-form"));
      ASSERT_TRUE(waitForClass(window, "ContactForm"));
      atDesignSize(window);
      screenshot(window, QStringLiteral("settings-contact-form-e2e") + look);

      router->go(QStringLiteral("/about"));
      ASSERT_TRUE(waitForClass(window, "About"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("InfoList")) != nullptr; }, kWait));
      atDesignSize(window);
      screenshot(window, QStringLiteral("settings-about-e2e") + look);
    }
    walked = true;
  });
  EXPECT_TRUE(walked);
}

}  // namespace settings_e2e_test
