// The ways in and out of the pages, as a student finds them: the sidebar marks the page on show
// and keeps the sections as they were left, Escape goes back, every page has an entry, and a form
// is sent with Enter. Screenshots of the new entries go to the build folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/common/widgets/sidebars/drawer_item.h"
#include "core/common/widgets/sidebars/sidebar.h"
#include "e2e_support.h"
#include "program_once.h"
#include "support/fake_service.h"

namespace ways_e2e_test {

using namespace e2e;

class Ways : public DemoServiceTest {};

DrawerItem* entry(QWidget* window, const QString& title) {
  for (QWidget* item : window->findChildren<QWidget*>(QStringLiteral("drawerItem")))
    if (item->isVisibleTo(window) && hasLabel(item, title)) return static_cast<DrawerItem*>(item);
  return nullptr;
}

CollapsibleSection* sectionOnShow(QWidget* window, const QString& title) {
  QWidget* frame = shown(window, QStringLiteral("desktopMainPage"));
  if (!frame) return nullptr;
  for (QWidget* widget : frame->findChildren<QWidget*>(QStringLiteral("collapsibleSection"))) {
    auto* section = static_cast<CollapsibleSection*>(widget);
    if (section->title() == title) return section;
  }
  return nullptr;
}

void tapMiddle(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Escape, where the keyboard is: the focused field or the window.
void pressEscape(QWidget* window) {
  QWidget* focused = QApplication::focusWidget();
  QTest::keyClick(focused && focused->window() == window ? focused : window, Qt::Key_Escape);
}

bool onPage(QWidget* window, const QString& location) {
  return QTest::qWaitFor(
      [&] {
        AppRouter* router = programRouter(window);
        return router && router->currentLocation() == location;
      },
      kWait);
}

// The account panel's entry with that label, once the avatar has opened the panel.
QWidget* accountEntry(QWidget* window, const QString& label) {
  for (QWidget* item : window->findChildren<QWidget*>(QStringLiteral("accountDrawerItem")))
    if (item->isVisible() && hasLabel(item, label)) return item;
  return nullptr;
}

TEST_F(Ways, TheSidebarMarksThePageOnShowKeepsItsSectionsAndEscapeGoesBack) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    ASSERT_TRUE(onPage(window, QStringLiteral("/main/0")));
    EXPECT_EQ(markedSidebarEntries(window), QStringList{QStringLiteral("Home")});

    // The JAMB simulator, then home by the logo: the mark follows to Home.
    tapMiddle(entry(window, QStringLiteral("JAMB CBT Simulator")));
    ASSERT_TRUE(onPage(window, QStringLiteral("/jamb/simulator-page")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return markedSidebarEntries(window) == QStringList{QStringLiteral("JAMB CBT Simulator")}; }, kWait));
    QWidget* frame = shown(window, QStringLiteral("desktopMainPage"));
    ASSERT_NE(frame, nullptr);
    tapMiddle(shown(frame, QStringLiteral("assetLogo")) ? shown(frame, QStringLiteral("assetLogo"))
                                                        : shown(frame, QStringLiteral("customLogo")));
    ASSERT_TRUE(onPage(window, QStringLiteral("/main/0")));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return markedSidebarEntries(window) == QStringList{QStringLiteral("Home")}; }, kWait))
        << markedSidebarEntries(window).join(", ").toStdString();

    // "Study" opened by the student stays open in the next page's frame, with "Novels" marked.
    CollapsibleSection* study = sectionOnShow(window, QStringLiteral("Study"));
    ASSERT_NE(study, nullptr);
    ASSERT_FALSE(study->isExpanded());
    tapMiddle(study->header());
    ASSERT_TRUE(study->isExpanded());
    tapMiddle(entry(window, QStringLiteral("Novels")));
    ASSERT_TRUE(onPage(window, QStringLiteral("/main/novels")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sectionOnShow(window, QStringLiteral("Study")) != study; }, kWait));
    EXPECT_TRUE(sectionOnShow(window, QStringLiteral("Study"))->isExpanded());
    EXPECT_TRUE(sectionOnShow(window, QStringLiteral("Test"))->isExpanded());
    EXPECT_EQ(markedSidebarEntries(window), QStringList{QStringLiteral("Novels")});

    // Escape goes back to the page below, which is marked again.
    pressEscape(window);
    ASSERT_TRUE(onPage(window, QStringLiteral("/main/0")));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return markedSidebarEntries(window) == QStringList{QStringLiteral("Home")}; }, kWait));

    // The landing page of the simulators has its entry in "Test"; Escape leaves it too.
    QWidget* all = entry(window, QStringLiteral("All Simulators"));
    ASSERT_NE(all, nullptr);
    tapMiddle(all);
    ASSERT_TRUE(onPage(window, QStringLiteral("/test")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("testPage")) != nullptr; }, kWait));
    EXPECT_TRUE(
        shown(window, QStringLiteral("desktopMainPage"))->isAncestorOf(shown(window, QStringLiteral("testPage"))));
    EXPECT_EQ(markedSidebarEntries(window), QStringList{QStringLiteral("All Simulators")});
    // The page refreshes the service's switches under the page loader, which holds back requests.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loadingOverlay")) == nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("ways-e2e-test-page-light.png"));
    setLook(window, ThemeMode::dark);
    atDesignSize(window);
    screenshot(window, QStringLiteral("ways-e2e-test-page-dark.png"));
    setLook(window, ThemeMode::light);
    pressEscape(window);
    ASSERT_TRUE(onPage(window, QStringLiteral("/main/0")));

    // The system users' page has no entry of the sidebar: none is marked there.
    programRouter(window)->push(QStringLiteral("/system-users"));
    ASSERT_TRUE(onPage(window, QStringLiteral("/system-users")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return markedSidebarEntries(window).isEmpty(); }, kWait))
        << markedSidebarEntries(window).join(", ").toStdString();
    pressEscape(window);
    ASSERT_TRUE(onPage(window, QStringLiteral("/main/0")));
  });
}

TEST_F(Ways, TheAccountPanelLeadsToBlockedUsersTheRatingAndTheDeletion) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("appBarAvatar")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return accountEntry(window, QStringLiteral("Blocked Users")) != nullptr; }, kWait));
    EXPECT_NE(accountEntry(window, QStringLiteral("Rate App")), nullptr);
    EXPECT_NE(accountEntry(window, QStringLiteral("Delete Account")), nullptr);

    // The rating sheet over the page; Escape closes it.
    tapMiddle(accountEntry(window, QStringLiteral("Rate App")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("RatingModal")) != nullptr; }, kWait));
    pressEscape(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("RatingModal")) == nullptr; }, kWait));

    // The blocked members, with the demo member's three; Escape is the way back.
    if (!accountEntry(window, QStringLiteral("Blocked Users"))) {
      ASSERT_TRUE(clickWhenShown(window, QStringLiteral("appBarAvatar")));
    }
    tapMiddle(accountEntry(window, QStringLiteral("Blocked Users")));
    ASSERT_TRUE(onPage(window, QStringLiteral("/account/settings/users")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("usersSettings")) != nullptr; }, kWait));
    pressEscape(window);
    ASSERT_TRUE(onPage(window, QStringLiteral("/main/0")));

    // Its back control, above the list as on the other settings pages, leads back too.
    if (!accountEntry(window, QStringLiteral("Blocked Users"))) {
      ASSERT_TRUE(clickWhenShown(window, QStringLiteral("appBarAvatar")));
    }
    tapMiddle(accountEntry(window, QStringLiteral("Blocked Users")));
    ASSERT_TRUE(onPage(window, QStringLiteral("/account/settings/users")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("settingsRouteBack")) != nullptr; }, kWait));
    ASSERT_TRUE(student_clicks::clickPlace(shown(window, QStringLiteral("settingsRouteBack"))));
    ASSERT_TRUE(onPage(window, QStringLiteral("/main/0")));
  });
}

TEST_F(Ways, AGuestSignsInFromTheSheetWithTheKeypadsEnter) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawerItem(window, QStringLiteral("JAMB CBT Simulator")) != nullptr; },
                                kLongWait));
    atDesignSize(window);
    tapMiddle(drawerItem(window, QStringLiteral("JAMB CBT Simulator")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginModal")) != nullptr; }, kWait));
    typeInto(window, "loginUsernameField", QStringLiteral("ada"));
    typeInto(window, "loginPasswordField", QStringLiteral("demo1234"));
    auto* password = shown(window, QStringLiteral("loginPasswordField"))->findChild<QLineEdit*>();
    ASSERT_NE(password, nullptr);
    password->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == password; }, kWait));
    // The keypad's Enter in the password field, and nothing else: no tap on "Login".
    QTest::keyClick(password, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(memberFrameShown(window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginModal")) == nullptr; }, kWait));
    EXPECT_EQ(sent("POST", "/api/members/v2/login").size(), 1u);
  });
}

}  // namespace ways_e2e_test
