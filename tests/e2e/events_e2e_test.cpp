// The events in the whole application against the demo service: the sidebar's "Events", a guest's
// "Set Reminder" that asks for the sign-in, and a member's reminder from a row through the sheet,
// with one snack bar, the sheet gone and the list kept; then an event's page, in both looks. Each
// screen is saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/event_routes.h"
#include "fake_service/member_account_routes.h"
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
  // The page's replies in, and with them its pictures.
  ASSERT_TRUE(settled(window));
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

// The visible label with that text, in the widget that shows it.
QLabel* visibleLabel(QWidget* root, const QString& text) {
  return labelWith(root, [&](const QString& shown) { return shown == text; });
}

// Clicks the visible label with that text where it shows on screen: whatever lies there takes the
// click, so a label under a sheet or off the window fails.
bool clickLabel(QWidget* root, const QString& text) {
  if (!QTest::qWaitFor([&] { return visibleLabel(root, text) != nullptr; }, kWait)) return false;
  // On the screen of the design size, where the student sees it.
  atDesignSize(root->window());
  QLabel* label = visibleLabel(root, text);
  if (!label) return false;
  const QPoint centre = label->mapToGlobal(label->rect().center());
  QWidget* hit = QApplication::widgetAt(centre);
  if (!hit || !(hit == label || hit->isAncestorOf(label) || label->isAncestorOf(hit))) {
    ADD_FAILURE() << text.toStdString() << " lies under "
                  << (hit ? std::string(hit->metaObject()->className()) + " " + hit->objectName().toStdString()
                          : std::string("nothing"));
    return false;
  }
  QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFromGlobal(centre));
  return true;
}

// The snack bar's text once one shows with it.
bool snackSays(QWidget* window, const QString& text) {
  return QTest::qWaitFor(
      [&] {
        QWidget* bar = shown(window, QStringLiteral("snackBar"));
        return bar && hasLabel(bar, text);
      },
      kWait);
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
    // The reminder's calls answered: a second bar would show by then.
    ASSERT_TRUE(settled(window));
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
    setLook(window, ThemeMode::dark);
    if (HasFatalFailure()) return;
    router->go(QStringLiteral("/events"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("eventCardDesktop")) != nullptr; }, kWait));
    shot(window, QStringLiteral("events-e2e-list-dark.png"));
    ASSERT_TRUE(tapWhenShown(shown(window, QStringLiteral("eventCardDesktop")), QStringLiteral("eventTitle")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("eventBody")) != nullptr; }, kWait));
    shot(window, QStringLiteral("events-e2e-event-dark.png"));
    setLook(window, ThemeMode::light);
    done = true;
  });
  EXPECT_TRUE(done);
}

// From an event's page: "Set Reminder", the sheet's "Set Reminder" without a date (the service says
// what is missing, the sheet stays), a date, "Set Reminder" again ("Reminder set"), then the account's
// "Reminders" lists the event with the two demo reminders.
TEST_F(Events, AReminderSetOnAnEventsPageIsListedUnderReminders) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  member_account_routes::install(service_, member_account_routes::kGroupCount, events_.reminders());
  storeDemoMemberSession();
  const QString title = QString::fromStdString(EventRoutes::events()[0]["title"].get<std::string>());
  bool done = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    ASSERT_TRUE(openEvents(window));
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    ASSERT_TRUE(clickLabel(window, title));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == QStringLiteral("event-details"); }, kWait));
    QWidget* eventPage = router->currentPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(eventPage, QStringLiteral("eventBody")) != nullptr; }, kWait));

    ASSERT_TRUE(e2e::tapWhenShown(eventPage, QStringLiteral("setReminderButton"), QStringLiteral("Set Reminder")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ReminderModal")) != nullptr; }, kWait));
    QWidget* sheet = shown(window, QStringLiteral("ReminderModal"));
    atDesignSize(window);
    ASSERT_TRUE(e2e::tapWhenShown(sheet, QStringLiteral("reminderSubmit"), QStringLiteral("Set Reminder")));
    ASSERT_TRUE(snackSays(window, QString::fromStdString(EventRoutes::kDateRequired)));
    EXPECT_EQ(shown(window, QStringLiteral("ReminderModal")), sheet);
    shot(window, QStringLiteral("events-e2e-reminder-no-date.png"));

    ASSERT_TRUE(tapWhenShown(sheet, QStringLiteral("fieldEditor")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("pickerCalendar")) != nullptr; }, kWait));
    auto* calendar = qobject_cast<QCalendarWidget*>(shown(window, QStringLiteral("pickerCalendar")));
    ASSERT_NE(calendar, nullptr);
    const QDate day = QDate::currentDate().addDays(10);
    calendar->setSelectedDate(day);
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("pickerOk")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("pickerCalendar")) == nullptr; }, kWait));
    ASSERT_TRUE(e2e::tapWhenShown(sheet, QStringLiteral("reminderSubmit"), QStringLiteral("Set Reminder")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ReminderModal")) == nullptr; }, kWait));
    ASSERT_TRUE(snackSays(window, QStringLiteral("Reminder set")));
    EXPECT_EQ(router->currentPage(), eventPage);
    shot(window, QStringLiteral("events-e2e-event-reminder-set.png"));

    // The account's reminders: the two demo ones and this event's.
    router->pushNamed(QStringLiteral("account"));
    ASSERT_TRUE(e2e::tapWhenShown(window, QStringLiteral("accountMenuRow"), QStringLiteral("Reminders")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          int cards = 0;
          for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("eventCard"))) cards += card->isVisible();
          return cards == 3;
        },
        kWait));
    QWidget* listed = nullptr;
    for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("eventCard")))
      if (card->isVisible() && hasLabel(card, title)) listed = card;
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(hasLabel(listed, QStringLiteral("Reminder set")));
    shot(window, QStringLiteral("events-e2e-reminders.png"));
    done = true;
  });
  EXPECT_TRUE(done);
}

}  // namespace events_e2e_test
