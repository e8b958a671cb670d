// The settings pages in the whole application against the demo service: the signed-in demo member
// opens the settings menu, each tab of the settings frame, the password page, the contact page with
// its e-mail form and the about page, in light and then dark. Each is saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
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
using namespace student_clicks;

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

// The snack bar on show and "Save Changes" overlap nowhere, and the button still takes a click
// where it shows.
bool snackLeavesTheButton(QWidget* window) {
  QWidget* snack = shown(window, QStringLiteral("snackBar"));
  QWidget* save = shown(window, QStringLiteral("saveChanges"));
  if (!snack || !save) {
    ADD_FAILURE() << (snack ? "no \"Save Changes\"" : "no snack bar");
    return false;
  }
  const QRect bar(snack->mapTo(window, QPoint()), snack->size());
  const QRect button(save->mapTo(window, QPoint()), save->size());
  EXPECT_FALSE(bar.intersects(button)) << "the bar at " << bar.x() << "," << bar.y() << " " << bar.width() << "x"
                                       << bar.height() << " covers the button at " << button.x() << "," << button.y()
                                       << " " << button.width() << "x" << button.height();
  // What lies on top at the button's middle, within the window (which may reach past the test's screen).
  QWidget* hit = window->childAt(save->mapTo(window, save->rect().center()));
  EXPECT_TRUE(hit == save || save->isAncestorOf(hit))
      << "a click on \"Save Changes\" reaches " << (hit ? hit->objectName().toStdString() : "nothing");
  return !bar.intersects(button);
}

// "Change Password" from the account panel: a new password typed twice unlike, then alike; each
// answer shows in the snack bar beside "Save Changes", never over it, at 1280 x 720 and 1366 x 768
// in both looks.
TEST_F(Settings, ThePasswordPagesAnswersLeaveSaveChangesInView) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter*) {
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(dark ? "dark" : "light");
      const QString look = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
      if (dark) {
        setLook(window, ThemeMode::dark);
        if (HasFatalFailure()) return;
      }
      ASSERT_TRUE(clickWhenShown(window, QStringLiteral("appBarAvatar")));
      ASSERT_TRUE(clickText(window, QStringLiteral("Change Password")));
      ASSERT_TRUE(waitForClass(window, "PasswordSettings"));
      for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        atSize(window, size);
        // The test's screen is 1280 x 720: the larger window reaches past it, where no click lands,
        // and the student sends the form with Enter there.
        const auto save = [&] {
          if (size.height() <= 720) return clickText(window, QStringLiteral("Save Changes"));
          QWidget* field = shown(window, QStringLiteral("confirmPassword"));
          QLineEdit* input = field ? field->findChild<QLineEdit*>() : nullptr;
          if (!input) return false;
          input->setFocus();
          QTest::keyClick(input, Qt::Key_Return);
          return true;
        };
        typeInto(window, "currentPassword", QStringLiteral("demo1234"));
        typeInto(window, "newPassword", QStringLiteral("fresh-pass-1"));
        typeInto(window, "confirmPassword", QStringLiteral("fresh-pass-2"));
        ASSERT_TRUE(save());
        ASSERT_TRUE(waitForText(window, QStringLiteral("Passwords do not match")));
        EXPECT_TRUE(snackLeavesTheButton(window));
        screenshot(window, QStringLiteral("settings-password-mismatch-e2e-%1x%2%3.png")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(look));

        typeInto(window, "confirmPassword", QStringLiteral("fresh-pass-1"));
        ASSERT_TRUE(save());
        ASSERT_TRUE(waitForText(window, QStringLiteral("Password updated")));
        EXPECT_TRUE(snackLeavesTheButton(window));
        screenshot(
            window,
            QStringLiteral("settings-password-updated-e2e-%1x%2%3.png").arg(size.width()).arg(size.height()).arg(look));
      }
      atDesignSize(window);
    }
  });
}

}  // namespace settings_e2e_test
