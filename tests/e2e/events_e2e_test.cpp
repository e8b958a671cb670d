// The events in the whole application against the demo service: the sidebar's "Events", a guest's
// "Set Reminder" that asks for the sign-in, and a member's reminder from a row through the sheet,
// with one snack bar, the sheet gone and the list kept; then an event's page, in both looks. Each
// screen is saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/event_routes.h"
#include "program_once.h"
#include "runner.h"

namespace events_e2e_test {

using namespace e2e;

bool tap(QWidget* target) {
  if (!target) return false;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  return true;
}

bool tapWhenShown(QWidget* root, const QString& name) {
  if (!QTest::qWaitFor([&] { return shown(root, name) != nullptr; }, kWait)) return false;
  return tap(shown(root, name));
}

int shownCount(QWidget* root, const QString& name) {
  int count = 0;
  for (QWidget* widget : root->findChildren<QWidget*>(name)) count += widget->isVisible();
  return count;
}

void shot(QWidget* window, const QString& name) {
  atDesignSize(window);
  QTest::qWait(300);  // the pictures
  screenshot(window, name);
}

// From the start: the sidebar's "Events", until its rows show.
bool openEvents(QWidget* window) {
  if (!QTest::qWaitFor([&] { return drawerItem(window, QStringLiteral("Events")) != nullptr; }, kLongWait))
    return false;
  atDesignSize(window);
  if (!tap(drawerItem(window, QStringLiteral("Events")))) return false;
  return QTest::qWaitFor([&] { return shown(window, QStringLiteral("eventCardDesktop")) != nullptr; }, kWait);
}

class Events : public DemoServiceTest {
 protected:
  EventRoutes events_{service_};
  CommentRoutes comments_{service_};
};

TEST_F(Events, AGuestsSetReminderAsksForTheSignIn) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool asked = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(openEvents(window));
    shot(window, QStringLiteral("events-e2e-list.png"));
    ASSERT_TRUE(tapWhenShown(shown(window, QStringLiteral("eventCardDesktop")), QStringLiteral("setReminderButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginModal")) != nullptr; }, kWait));
    EXPECT_EQ(shown(window, QStringLiteral("ReminderModal")), nullptr);
    asked = true;
  });
  EXPECT_TRUE(asked);
}

TEST_F(Events, AMemberSetsAReminderFromARowAndReadsAnEventInBothLooks) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  bool done = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    ASSERT_TRUE(openEvents(window));
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    QWidget* list = router->currentPage();
    ASSERT_NE(list, nullptr);

    ASSERT_TRUE(tapWhenShown(shown(window, QStringLiteral("eventCardDesktop")), QStringLiteral("setReminderButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ReminderModal")) != nullptr; }, kWait));
    ASSERT_TRUE(tapWhenShown(shown(window, QStringLiteral("ReminderModal")), QStringLiteral("fieldEditor")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("pickerCalendar")) != nullptr; }, kWait));
    auto* calendar = qobject_cast<QCalendarWidget*>(shown(window, QStringLiteral("pickerCalendar")));
    ASSERT_NE(calendar, nullptr);
    const QDate day = QDate::currentDate().addDays(21);
    calendar->setSelectedDate(day);
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("pickerOk")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("pickerCalendar")) == nullptr; }, kWait));
    shot(window, QStringLiteral("events-e2e-reminder-sheet.png"));

    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("reminderSubmit")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ReminderModal")) == nullptr; }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("snackBar")) != nullptr; }, kWait));
    QTest::qWait(200);
    EXPECT_EQ(shownCount(window, QStringLiteral("snackBar")), 1);
    EXPECT_TRUE(hasLabel(shown(window, QStringLiteral("snackBar")), QStringLiteral("Reminder set")));
    std::vector<RecordedRequest> sent;
    for (const RecordedRequest& request : service_.requests())
      if (request.method == "POST" && request.path.rfind(EventRoutes::kReminderPrefix, 0) == 0) sent.push_back(request);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "reminder_date=" + day.toString(QStringLiteral("dd-MM-yyyy")).toStdString());
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer demo-token-ada");
    // The list stays as it was: the same page, its rows on show.
    EXPECT_EQ(router->currentPage(), list);
    EXPECT_NE(shown(list, QStringLiteral("eventCardDesktop")), nullptr);
    shot(window, QStringLiteral("events-e2e-reminder-set.png"));

    // An event's page.
    ASSERT_TRUE(tapWhenShown(shown(window, QStringLiteral("eventCardDesktop")), QStringLiteral("eventTitle")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("eventBody")) != nullptr; }, kWait));
    shot(window, QStringLiteral("events-e2e-event.png"));

    // The dark look: the pages as they are built anew.
    std::shared_ptr<AppThemeCubit> theme = programHolder<AppThemeCubit>(window);
    ASSERT_NE(theme, nullptr);
    [[maybe_unused]] auto dark = theme->setTheme(ThemeMode::dark);
    QTest::qWait(800);  // the theme's animation
    router->go(QStringLiteral("/events"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("eventCardDesktop")) != nullptr; }, kWait));
    shot(window, QStringLiteral("events-e2e-list-dark.png"));
    ASSERT_TRUE(tapWhenShown(shown(window, QStringLiteral("eventCardDesktop")), QStringLiteral("eventTitle")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("eventBody")) != nullptr; }, kWait));
    shot(window, QStringLiteral("events-e2e-event-dark.png"));
    [[maybe_unused]] auto light = theme->setTheme(ThemeMode::light);
    QTest::qWait(800);
    done = true;
  });
  EXPECT_TRUE(done);
}

}  // namespace events_e2e_test
