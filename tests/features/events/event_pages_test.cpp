// The event pages over the demo events of the fake service and a real EventBloc: the list with its
// pages, offline view and foot, a reminder set from a row, the event page by its address, an event
// without a news post, and the set-reminder sheet with an injected today; looked at in light and
// dark.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/date_field.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/simple_flexible.h"
#include "core/common/widgets/gates/sign_in_state.h"
#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/lists/list_foot_row.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/network/connection_checker.h"
#include "core/network/reachability_checker.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "core/theme/app_theme.h"
#include "events_fixture.h"
#include "features/customization/data/datasources/app_customization_local_data_source.h"
#include "features/customization/data/datasources/app_customization_remote_data_source.h"
#include "features/customization/data/repositories/app_customization_repository_impl.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/events/data/models/event_model.h"
#include "features/events/presentation/pages/event_details_page.h"
#include "features/events/presentation/pages/event_page_desktop.h"
#include "features/events/presentation/pages/register_event_pages.h"
#include "features/events/presentation/widgets/event_cards.h"
#include "features/events/presentation/widgets/event_widgets.h"
#include "features/events/presentation/widgets/set_reminder_modal.h"
#include "support/app_palette_guard.h"
#include "support/customization_holder.h"
#include "support/look_check.h"
#include "support/page_rig.h"
#include "support/test_paths.h"

namespace event_pages_test {

// Drives the event pages as a user would, by clicking, scrolling and picking dates, over a real
// router, a real EventBloc and a fake HTTP service. Each table row or screenshot gets a new
// EventPagesRig, which shows a window with its providers and closes it again at the end. The tests
// act on widgets, wait with eventually for the bloc or the widgets to follow, and compare what is
// shown with the requests the service received. The last tests also save pictures of the window in
// both themes and run the look check over it.
struct Member : SignInState {
  bool isSignedIn() const override { return true; }
};

// The day the sheet counts from in these tests.
const QDate kToday(2027, 1, 5);

// A window of a student's size whose scope provides the events holder, a signed-in member and the
// customisation, with the event pages on their own router.
struct EventPagesRig : EventsFixture {
  // Members are built in this order and destroyed in reverse. The token is in place before the
  // holder is made, and the holder comes from the base fixture, which is complete by then.
  TokenFor token{QStringLiteral("demo-token")};
  std::shared_ptr<EventBloc> bloc = eventBloc();
  AppRouter router;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

  EventPagesRig() {
    registerEventPages(router);
    // Each provider captures a shared pointer by value, so the pages get the very holder that the
    // tests drive and inspect through bloc.
    auto events = bloc;
    auto member = std::make_shared<Member>();
    auto custom = makeCustomizationHolder();
    showFrame(
        window.get(),
        frameScope(window.get(),
                   {
                       Provider::of<EventBloc>([events] { return events; }),
                       Provider::of<SignInState>([member] { return std::static_pointer_cast<SignInState>(member); }),
                       Provider::of<AppCustomizationCubit>([custom] { return custom; }),
                   }),
        router);
  }
  // Runs before the members are destroyed, so the frame closes while the router, the holder and
  // the token still exist.
  ~EventPagesRig() { closeFrame(window, OpenLayers::close); }

  template <class Page>
  Page* go(const QString& location) {
    return goTo<Page>(router, location);
  }
  // Null when there is no overlay host, when no layer is open, or when the top layer holds some
  // other widget. Tests wait for null to see that the sheet has gone.
  ReminderModal* sheet() const {
    OverlayHost* host = OverlayHost::of(window.get());
    return host && host->top() ? qobject_cast<ReminderModal*>(host->top()->content()) : nullptr;
  }
  // Asks both sides, the bloc idle and the list in its content phase, so a test starts neither
  // during a request nor on the offline view.
  bool listSettled(EventPageDesktop* page) const {
    return !bloc->pages().isLoading() && page->listView()->phase() == StatusListView::Phase::content;
  }
  // Matches by prefix because the slug is the last part of the address, so this counts the
  // reminders for all events together.
  std::size_t reminders() const { return requestsFor("POST", EventRoutes::kReminderPrefix).size(); }
};

// The visibility test passes over a button with the same text in a view that is not showing. Null
// when there is none.
KitButton* tryAgain(QWidget* root) {
  for (KitButton* button : root->findChildren<KitButton*>())
    if (button->isVisible() && button->text() == QStringLiteral("Try Again")) return button;
  return nullptr;
}

// Opens the sheet the way a member does, from the first row's "Set Reminder".
ReminderModal* openSheetFromFirstRow(EventPagesRig& rig, EventPageDesktop* page) {
  auto* card = page->findChild<EventCardDesktop*>();
  if (!card) return nullptr;
  card->reminderButton()->click();
  // Null stands for no card or for a sheet that did not open within the wait; callers have to
  // check it before use.
  const bool opened = eventually([&] { return rig.sheet() != nullptr; });
  return opened ? rig.sheet() : nullptr;
}

// Picks a day in the open sheet's date picker and confirms it.
void pick(ReminderModal* sheet, const QDate& day) {
  // The picker has to be opened before its calendar can be asked for. Setting the calendar's date
  // is only a selection; the click on the OK button, found by its object name, hands it to the
  // field. The function returns void because the ASSERT macros need that, and a failed one leaves
  // this helper, not the test that called it.
  sheet->dateField()->selectDate();
  QCalendarWidget* calendar = sheet->dateField()->pickerCalendar();
  ASSERT_NE(calendar, nullptr);
  calendar->setSelectedDate(day);
  auto* ok = calendar->parentWidget()->findChild<KitButton*>(QStringLiteral("pickerOk"));
  ASSERT_NE(ok, nullptr);
  ok->click();
}

TEST(EventPages, ListAndEventPageEdgeCases) {
  struct Row {
    const char* name;
    std::function<void(EventPagesRig&)> run;
  };
  const std::vector<Row> rows{
      {"the first page's Try Again after a refused port asks offset 0",
       [](EventPagesRig& rig) {
         rig.serviceDown();
         auto* page = rig.go<EventPageDesktop>(QStringLiteral("/events"));
         ASSERT_NE(page, nullptr);
         ASSERT_TRUE(eventually([&] { return page->listView()->phase() == StatusListView::Phase::offline; }));
         // Points the client at the fake service again, so only the retry can reach it.
         rig.address.reset();
         rig.address.emplace(QString::fromStdString(rig.service.baseUrl()));
         KitButton* retry = tryAgain(page);
         ASSERT_NE(retry, nullptr);
         retry->click();
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page); }));
         // A single target: the refused attempt never got to the service, and the retry starts at
         // offset 0 and not at 22.
         EXPECT_EQ(rig.listTargets(), std::vector<std::string>{"/api/events?limit=22&offset=0"});
         EXPECT_EQ(page->events().size(), 22);
       }},
      {"5 events and a spinner row, then No more Data",
       [](EventPagesRig& rig) {
         // Five events at offset 0 and none at 22, the offset of the next page whatever the first
         // one held.
         rig.pageOf(0, 5);
         rig.pageOf(22, 0);
         auto* page = rig.go<EventPageDesktop>(QStringLiteral("/events"));
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page); }));
         EXPECT_EQ(page->listView()->list()->rowCount(), 5);
         // Five events are fewer than the limit of 22, but a short first page leaves hasMore true,
         // so the foot still shows the spinner.
         EXPECT_EQ(page->listView()->footRow()->mode(), ListFootRow::Mode::loading);
         QScrollBar* bar = page->listView()->list()->verticalScrollBar();
         // Moving the bar to its end is what asks for the next page. The empty answer adds no row
         // and turns the foot to its end text.
         bar->setValue(bar->maximum());
         ASSERT_TRUE(eventually([&] { return page->listView()->footRow()->mode() == ListFootRow::Mode::end; }));
         EXPECT_EQ(page->listView()->footRow()->text(), "No more Data");
         EXPECT_EQ(page->listView()->list()->rowCount(), 5);
         EXPECT_EQ(rig.listTargets().back(), "/api/events?limit=22&offset=22");
       }},
      {"a list too short to scroll asks its next page by itself, once",
       [](EventPagesRig& rig) {
         rig.pageOf(0, 2);
         rig.pageOf(22, 0);
         // Holding the reply stops the test at the moment when the list has asked without being
         // scrolled, so the two rows and the spinner can be checked before the page is released.
         rig.routes.hold(EventRoutes::pageKey(22));
         auto* page = rig.go<EventPageDesktop>(QStringLiteral("/events"));
         ASSERT_TRUE(eventually([&] { return rig.routes.heldCount(EventRoutes::pageKey(22)) == 1; }));
         EXPECT_EQ(page->listView()->list()->rowCount(), 2);
         EXPECT_EQ(page->listView()->footRow()->mode(), ListFootRow::Mode::loading);
         rig.routes.release(EventRoutes::pageKey(22));
         ASSERT_TRUE(eventually([&] { return page->listView()->footRow()->mode() == ListFootRow::Mode::end; }));
         ASSERT_TRUE(settled(rig.window.get()));
         // One request for each of the offsets 0 and 22; the wait before it gives a repeated
         // request time to show up.
         EXPECT_EQ(rig.listTargets().size(), 2u);
       }},
      {"a reminder from a row shows Reminder set once and keeps the list",
       [](EventPagesRig& rig) {
         auto* page = rig.go<EventPageDesktop>(QStringLiteral("/events"));
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page); }));
         ReminderModal* sheet = openSheetFromFirstRow(rig, page);
         ASSERT_NE(sheet, nullptr);
         // The first row is the first demo event, event-30.
         EXPECT_EQ(sheet->slug(), "event-30");
         int bars = 0;
         // This sheet is opened by the row's button, with no injected today, so the day is counted
         // from the real date and not from kToday.
         pick(sheet, QDate::currentDate().addDays(3));
         sheet->submitButton()->click();
         ASSERT_TRUE(eventually([&] { return rig.sheet() == nullptr; }));
         ASSERT_NE(SnackBar::current(), nullptr);
         EXPECT_EQ(SnackBar::current()->message(), "Reminder set");
         // Adds 1 for each visible bar in the window, because current() names just one and would
         // hide a second bar telling the same success.
         for (SnackBar* bar : rig.window->findChildren<SnackBar*>()) bars += bar->isVisible();
         EXPECT_EQ(bars, 1);
         EXPECT_EQ(rig.reminders(), 1u);
         EXPECT_EQ(page->listView()->phase(), StatusListView::Phase::content);
         EXPECT_EQ(page->listView()->list()->rowCount(), 22);
         // The next scroll continues that list.
         QScrollBar* bar = page->listView()->list()->verticalScrollBar();
         bar->setValue(bar->maximum());
         // 22 + 8 = 30: the list held through the reminder states takes the next page as if
         // nothing had come between.
         ASSERT_TRUE(eventually([&] { return page->events().size() == 30; }));
       }},
      {"the event page by its address on EventInitial shows the spinner and asks for no list",
       [](EventPagesRig& rig) {
         auto* page = rig.go<EventDetailsPage>(QStringLiteral("/events/event-1"));
         ASSERT_NE(page, nullptr);
         // The loaded comments are the sign that the page has done its own network work, so the
         // empty list of targets further down is not just an early look.
         ASSERT_TRUE(eventually([&] { return page->commentCount() == 3; }));
         EXPECT_EQ(page->detailsArea()->objectName(), "eventDetailsSpinner");
         EXPECT_FALSE(page->discussionButton()->isVisible());
         EXPECT_TRUE(rig.listTargets().empty());
       }},
      {"an EventLoaded without a selection shows an empty chip and no text",
       [](EventPagesRig& rig) {
         // A default Event has an empty date and no news post. Setting it moves the bloc to
         // EventLoaded, so the page opens with a chip instead of the spinner.
         rig.bloc->add(SetEvent{Event{}});
         auto* page = rig.go<EventDetailsPage>(QStringLiteral("/events/event-2"));
         ASSERT_NE(page->dateChip(), nullptr);
         // Loading the list while the event page is open must not put one of the 22 events on it:
         // the chip stays empty and no title appears.
         rig.bloc->add(GetEvents{22, 0});
         ASSERT_TRUE(eventually([&] { return eventCount(*rig.bloc) == 22; }));
         ASSERT_NE(page->dateChip(), nullptr);
         EXPECT_EQ(page->dateChip()->date(), "");
         EXPECT_EQ(page->titleLabel(), nullptr);
         EXPECT_EQ(page->body(), nullptr);
       }},
      {"an event without a news post: a grey picture, and no title or text on its page",
       [](EventPagesRig& rig) {
         auto* page = rig.go<EventPageDesktop>(QStringLiteral("/events"));
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page); }));
         QScrollBar* bar = page->listView()->list()->verticalScrollBar();
         bar->setValue(bar->maximum());
         ASSERT_TRUE(eventually([&] { return page->events().size() == 30; }));
         // The first move to the end fetched the page of 8, which made the list longer and moved
         // the maximum, so a second move is needed to reach the new last rows.
         bar->setValue(bar->maximum());
         EventCardDesktop* withoutNews = nullptr;
         ASSERT_TRUE(eventually([&] {
           // The cards are searched again on each try, because the card for event 4 may not exist
           // yet just after the scroll.
           for (EventCardDesktop* card : page->findChildren<EventCardDesktop*>())
             if (card->event().id == 4) withoutNews = card;
           return withoutNews != nullptr;
         }));
         ASSERT_TRUE(settled(rig.window.get()));
         EXPECT_FALSE(withoutNews->picture()->showsPicture());
         // The click lands on the title label inside the card and still has to open the event.
         QTest::mouseClick(withoutNews->titleLabel(), Qt::LeftButton);
         auto* details = qobject_cast<EventDetailsPage*>(rig.router.currentPage());
         ASSERT_NE(details, nullptr);
         EXPECT_EQ(details->slug(), "event-4");
         ASSERT_TRUE(details->event().has_value());
         EXPECT_EQ(details->event()->id, 4);
         // The date belongs to the event itself, while the title and text come from the news post,
         // so only those two are missing.
         EXPECT_EQ(details->dateChip()->date(), withoutNews->event().eventDate);
         EXPECT_EQ(details->titleLabel(), nullptr);
         EXPECT_EQ(details->body(), nullptr);
       }},
      {"an event with its news post: title, description with its headings, discussion",
       [](EventPagesRig& rig) {
         auto* page = rig.go<EventPageDesktop>(QStringLiteral("/events"));
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page); }));
         auto* card = page->findChild<EventCardDesktop*>();
         ASSERT_NE(card, nullptr);
         card->open();
         auto* details = qobject_cast<EventDetailsPage*>(rig.router.currentPage());
         ASSERT_NE(details, nullptr);
         ASSERT_NE(details->titleLabel(), nullptr);
         EXPECT_EQ(details->titleLabel()->text(), card->event().newsRef->title);
         ASSERT_NE(details->body(), nullptr);
         // Its level-1 heading is drawn at 18 pixels.
         int headings = 0;
         // Goes through the document block by block and picks the level-1 headings. QFontInfo
         // gives the size of the font really used for each piece of text, not the one asked for.
         for (QTextBlock block = details->body()->document()->begin(); block.isValid(); block = block.next()) {
           if (block.blockFormat().headingLevel() != 1) continue;
           ++headings;
           for (auto it = block.begin(); !it.atEnd(); ++it)
             EXPECT_EQ(QFontInfo(it.fragment().charFormat().font()).pixelSize(), 18);
         }
         // Without this count a text with no heading would pass, since the size check in the loop
         // would never run.
         EXPECT_EQ(headings, 1);
         // A link outside the link rule is not launched.
         details->body()->activate(QUrl(QStringLiteral("javascript:alert(1)")));
         ASSERT_TRUE(eventually([] { return SnackBar::current() != nullptr; }));
         EXPECT_EQ(SnackBar::current()->message(), "Could not launch javascript:alert(1)");
         EXPECT_TRUE(details->discussionButton()->isVisible());
       }},
  };
  // A new rig for each row keeps routes, recorded requests and the bloc's list from reaching the
  // next row. An ASSERT inside a row's function ends that row only, and the trace names it in the
  // failure.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EventPagesRig rig;
    row.run(rig);
  }
}

// Each row starts with the sheet open for event-30 and 5 January 2027 passed in as today, so the
// expected dates are fixed: 21 days later is 26-01-2027 and 2 days later is 07-01-2027.
TEST(ReminderSheet, DatesTapsAndClosing) {
  struct Row {
    const char* name;
    std::function<void(EventPagesRig&, ReminderModal*)> run;
  };
  const std::vector<Row> rows{
      {"a date three weeks ahead is sent exactly as shown",
       [](EventPagesRig& rig, ReminderModal* sheet) {
         pick(sheet, kToday.addDays(21));
         // The field shows day, month and year, and the request below carries the same text
         // unchanged.
         EXPECT_EQ(sheet->dateField()->text(), "26-01-2027");
         sheet->submitButton()->click();
         ASSERT_TRUE(eventually([&] { return rig.reminders() == 1; }));
         const auto sent = rig.requestsFor("POST", EventRoutes::kReminderPrefix);
         EXPECT_EQ(sent[0].body, "reminder_date=26-01-2027");
         EXPECT_EQ(sent[0].target, "/api/events/set-reminder/event-30");
       }},
      {"no day before today",
       [](EventPagesRig&, ReminderModal* sheet) {
         sheet->dateField()->selectDate();
         QCalendarWidget* calendar = sheet->dateField()->pickerCalendar();
         ASSERT_NE(calendar, nullptr);
         EXPECT_EQ(calendar->minimumDate(), kToday);
         // 4 January lies before the minimum, so the selection ends on 5 January.
         calendar->setSelectedDate(kToday.addDays(-1));
         EXPECT_EQ(calendar->selectedDate(), kToday);
       }},
      {"two taps send two requests and the first success closes the sheet",
       [](EventPagesRig& rig, ReminderModal* sheet) {
         pick(sheet, kToday.addDays(2));
         // With the reply held, the second tap comes while the first request is still open. Both
         // must reach the service, so the held count has to become 2 with the sheet still there.
         rig.routes.hold(EventRoutes::kReminderKey);
         sheet->submitButton()->click();
         sheet->submitButton()->click();
         ASSERT_TRUE(eventually([&] { return rig.routes.heldCount(EventRoutes::kReminderKey) == 2; }));
         EXPECT_NE(rig.sheet(), nullptr);
         EXPECT_EQ(sheet->submitButton()->text().toStdString(), "Set Reminder");
         // What the button says as the success comes in, before the sheet goes.
         QString atSuccess;
         // Becomes null when the sheet is deleted, so the slot below never touches a closed sheet.
         const QPointer<ReminderModal> shown(sheet);
         QObject::connect(rig.bloc.get(), &StateNotifier::changed, rig.window.get(), [&] {
           // The empty check keeps the text seen at the first success, because the second request
           // can bring another one.
           if (shown && atSuccess.isEmpty() && std::holds_alternative<SetReminderSuccess>(rig.bloc->state()))
             atSuccess = shown->submitButton()->text();
         });
         rig.routes.release(EventRoutes::kReminderKey);
         ASSERT_TRUE(eventually([&] { return rig.sheet() == nullptr; }));
         EXPECT_EQ(atSuccess.toStdString(), "Reminder Set");
         EXPECT_EQ(rig.reminders(), 2u);
         EXPECT_EQ(rig.requestsFor("POST", EventRoutes::kReminderPrefix)[0].body, "reminder_date=07-01-2027");
         EXPECT_EQ(rig.requestsFor("POST", EventRoutes::kReminderPrefix)[1].body, "reminder_date=07-01-2027");
       }},
      {"a refusal leaves the sheet open with its date",
       [](EventPagesRig& rig, ReminderModal* sheet) {
         rig.routes.fail(EventRoutes::kReminderKey, FakeReply::json(400, R"({"message":"Pick a later day"})"));
         pick(sheet, kToday.addDays(2));
         sheet->submitButton()->click();
         ASSERT_TRUE(eventually([] { return SnackBar::current() != nullptr; }));
         EXPECT_EQ(SnackBar::current()->message(), "Pick a later day");
         // Compares with the pointer from before the refusal: it has to be the same sheet, not a
         // new one opened in its place.
         EXPECT_EQ(rig.sheet(), sheet);
         EXPECT_EQ(sheet->dateField()->text(), "07-01-2027");
         EXPECT_EQ(sheet->submitButton()->text().toStdString(), "Set Reminder");
       }},
      {"the cross closes the sheet and sends nothing",
       [](EventPagesRig& rig, ReminderModal* sheet) {
         QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
         ASSERT_TRUE(eventually([&] { return rig.sheet() == nullptr; }));
         // Gives a stray request time to arrive before the count of 0 is trusted.
         ASSERT_TRUE(settled(rig.window.get()));
         EXPECT_EQ(rig.reminders(), 0u);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EventPagesRig rig;
    auto* page = rig.go<EventPageDesktop>(QStringLiteral("/events"));
    ASSERT_TRUE(eventually([&] { return rig.listSettled(page); }));
    // Opened directly and not through a card's button, so that the title, the slug and today can
    // be passed in.
    ReminderModal* sheet =
        ReminderModal::open(page, QStringLiteral("JAMB mock examination"), QStringLiteral("event-30"), kToday);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->subtitleLabel()->text().contains(QStringLiteral("JAMB mock examination")));
    // Nothing is set yet: the button reads as what it does.
    EXPECT_EQ(sheet->submitButton()->text().toStdString(), "Set Reminder");
    row.run(rig, sheet);
  }
}

// The event page alone, as the home strip, the reminders page or its address open it (no list
// page beneath): it tells the reminder's outcome itself. A reminder without a date is the
// service's to refuse, and the member reads what is missing; an accepted one is the service's
// to list among the member's reminders.
TEST(EventPages, TheEventPageAloneTellsTheReminderOutcome) {
  struct Row {
    const char* name;
    std::function<void(EventPagesRig&, ReminderModal*)> act;
    // The exact text the snack bar has to show.
    QString told;
    bool sheetStays;
    // The body of the single request; without a date it still goes out, as "reminder_date=".
    std::string sent;
    // Whether the fake service holds the reminder afterwards, which it does only for the accepted
    // one.
    bool listed;
  };
  const std::vector<Row> rows{
      {"no date: what is missing", [](EventPagesRig&, ReminderModal*) {},
       QString::fromStdString(EventRoutes::kDateRequired), true, "reminder_date=", false},
      {"a refusal: the service's message",
       [](EventPagesRig& rig, ReminderModal* sheet) {
         rig.routes.fail(EventRoutes::kReminderKey, FakeReply::json(400, R"({"message":"Pick a later day"})"));
         pick(sheet, kToday.addDays(2));
       },
       QStringLiteral("Pick a later day"), true, "reminder_date=07-01-2027", false},
      {"a date: Reminder set", [](EventPagesRig&, ReminderModal* sheet) { pick(sheet, kToday.addDays(21)); },
       QStringLiteral("Reminder set"), false, "reminder_date=26-01-2027", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EventPagesRig rig;
    // Built from the same demo data that the service serves and set on the bloc before the page
    // opens, so the page has an event and a reminder button although no list was loaded.
    const Event event = EventModel::fromJson(EventRoutes::events()[0]);
    ASSERT_EQ(event.slug, "event-30");
    rig.bloc->add(SetEvent{event});
    auto* page = rig.go<EventDetailsPage>(QStringLiteral("/events/event-30"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(rig.router.currentRouteName(), QStringLiteral("event-details"));
    ASSERT_NE(page->reminderButton(), nullptr);
    page->reminderButton()->click();
    ASSERT_TRUE(eventually([&] { return rig.sheet() != nullptr; }));
    ReminderModal* sheet = rig.sheet();
    row.act(rig, sheet);
    sheet->submitButton()->click();
    // Waits for the expected message and not just for a bar, so a bar with other words does not
    // end the wait. On failure the text really shown is printed.
    ASSERT_TRUE(eventually([&] { return SnackBar::current() && SnackBar::current()->message() == row.told; }))
        << (SnackBar::current() ? SnackBar::current()->message().toStdString() : std::string("no snack bar"));
    if (row.sheetStays) {
      // That the sheet stays can only be checked after things have come to rest; a sheet about to
      // close would still be there at first.
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_EQ(rig.sheet(), sheet);
    } else {
      EXPECT_TRUE(eventually([&] { return rig.sheet() == nullptr; }));
    }
    const auto sent = rig.requestsFor("POST", EventRoutes::kReminderPrefix);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, row.sent);
    // The page stays as it was.
    EXPECT_EQ(rig.router.currentPage(), page);
    EXPECT_EQ(page->event(), event);
    const nlohmann::ordered_json listed = rig.routes.reminders()->list();
    ASSERT_EQ(listed.size(), row.listed ? 1u : 0u);
    if (row.listed) {
      EXPECT_EQ(listed[0]["event"]["slug"], "event-30");
      // The picked 26-01-2027 is kept as midnight UTC of that day in seconds, 1800921600, so the
      // machine's own time zone must not shift it.
      EXPECT_EQ(listed[0]["reminder_date"], QDateTime(QDate(2027, 1, 26), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
    }
  }
}

TEST(EventCards, PictureAndHomeCardsOpenTheEvent) {
  EventPagesRig rig;
  auto* page = rig.go<EventPageDesktop>(QStringLiteral("/events"));
  ASSERT_TRUE(eventually([&] { return rig.listSettled(page); }));
  const Event event = rig.bloc->currentList()->events[2];
  auto* reminded =
      new events::EventCard(event.title, event.eventDate, eventImage(event), event.slug, true, event, page);
  // With the flag before the event set to true, the card has the pill in place of the button; with
  // false it has the button. All these cards are children of the page, which deletes them.
  EXPECT_EQ(reminded->reminderButton(), nullptr);
  ASSERT_NE(reminded->reminderSetPill(), nullptr);
  auto* plain = new events::EventCard(event.title, event.eventDate, eventImage(event), event.slug, false, event, page);
  EXPECT_NE(plain->reminderButton(), nullptr);
  auto* strip = new event_main::EventCard(event.title, event.eventDate, event.slug, event, page);
  // A child added to a widget that is already visible stays hidden until it is shown.
  strip->show();
  QTest::mouseClick(strip, Qt::LeftButton);
  auto* details = qobject_cast<EventDetailsPage*>(rig.router.currentPage());
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->slug(), event.slug);
  // The page has the event at once, without a wait, so the card has to hand it over together with
  // the address.
  EXPECT_EQ(details->event(), event);
}

// A title longer than two lines shows two whole lines, the second cut with an ellipsis, never three
// lines cut at the top and the foot; the whole title is in the tooltip.
TEST(EventCards, ALongTitleShowsTwoWholeLines) {
  // The loop replaces the application's palette, which is shared by the whole process. The guard
  // is declared before the loop and so outlives each rig in it.
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  QString title;
  // Six copies of 87 characters make 522, far more than two lines of a card can hold. The words
  // about the scholarship come only at the very end.
  for (int i = 0; i < 6; ++i)
    title += QStringLiteral("Inter-school mathematics, physics and chemistry quiz for the senior secondary classes, ");
  title += QStringLiteral("with a scholarship for the best student");
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // Set before the rig is built, so its widgets start with the theme's colours.
    QApplication::setPalette(theme.palette);
    EventPagesRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    auto* page = rig.go<EventPageDesktop>(QStringLiteral("/events"));
    ASSERT_TRUE(eventually([&] { return rig.listSettled(page); }));
    Event event = rig.bloc->currentList()->events[0];
    event.title = title;
    // As wide as the list's own cards, on a plain ground of its own over the page.
    const int width = page->findChild<EventCardDesktop*>()->width();
    auto* ground = new QWidget(page);
    ground->setObjectName(QStringLiteral("testGround"));
    ground->setAutoFillBackground(true);
    ground->setGeometry(page->rect());
    auto* column = new QVBoxLayout(ground);
    auto* card = new EventCardDesktop(title, event.eventDate, QString(), event.slug, event, ground);
    // Where the title is cut depends on the width, so it is fixed to that of a real card.
    card->setFixedWidth(width);
    column->addWidget(card);
    // The stretch takes the spare height, so the card is not pulled taller than it needs to be.
    column->addStretch(1);
    ground->show();
    ground->raise();
    ASSERT_TRUE(settled(rig.window.get()));
    auto* label = card->findChild<QLabel*>(QStringLiteral("eventTitle"));
    ASSERT_NE(label, nullptr);
    // Taken from the label's own font, so the height check below does not depend on which font or
    // size is in use.
    const int line = label->fontMetrics().lineSpacing();
    // The label's text holds its own line break: one newline means two lines, and the ellipsis
    // must be the last character of the second.
    EXPECT_EQ(label->text().count(QLatin1Char('\n')), 1) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    // Every line it holds shows whole.
    EXPECT_LE(label->sizeHint().height(), label->height());
    EXPECT_EQ(label->height(), 2 * line);
    // The ending is cut from the label, so finding it in the tooltip shows that the whole title is
    // there.
    EXPECT_TRUE(label->toolTip().contains(QStringLiteral("scholarship for the best student")));
    ASSERT_TRUE(rig.window->grab().toImage().save(
        folder + QStringLiteral("event-card-long-title-%1.png").arg(dark ? "dark" : "light")));
    const std::vector<LookFinding> findings = lookCheck(rig.window.get());
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
  }
}

// The list, an event and the reminder sheet as a student sees them, light and dark, written to
// <build>/screenshots/ and looked at by the look check.
TEST(EventPagesLook, ReadLightAndDark) {
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    for (const char* shot : {"events-page", "event-details", "reminder-sheet"}) {
      SCOPED_TRACE(std::string(shot) + (dark ? " dark" : " light"));
      // Each picture starts from a new rig, so an opened sheet or event page does not show up in
      // the next one.
      EventPagesRig rig;
      rig.window->setStyleSheet(theme.styleSheet);
      // The images are read from the source tree and put on the service before the page opens,
      // since the cards ask for them as soon as they are shown.
      for (int picture = 1; picture <= 6; ++picture) {
        const QString name = QStringLiteral("news-%1.png").arg(picture);
        QFile file(QString::fromUtf8(sourceFolder()) + QStringLiteral("/tools/fake_service/data/storage/blog/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        rig.service.on("GET", "/storage/blog/" + name.toStdString(),
                       FakeReply::text(200, file.readAll().toStdString(), "image/png"));
      }
      auto* page = rig.go<EventPageDesktop>(QStringLiteral("/events"));
      ASSERT_TRUE(eventually([&] { return rig.listSettled(page); }));
      if (std::string(shot) == "event-details") page->findChild<EventCardDesktop*>()->open();
      if (std::string(shot) == "reminder-sheet") {
        ReminderModal* sheet = openSheetFromFirstRow(rig, page);
        ASSERT_NE(sheet, nullptr);
        // Sets the date without going through the picker. The sheet came from a row's button, so
        // the day is counted from the real date.
        sheet->dateField()->applyPickedDate(QDate::currentDate().addDays(21));
      }
      // Waits until no image is still loading, so the picture is not taken halfway. An image that
      // failed also ends the wait.
      EXPECT_TRUE(eventually([&] {
        for (const NetworkImage* image : rig.window->findChildren<NetworkImage*>())
          if (image->status() == NetworkImage::Status::loading) return false;
        return true;
      }));
      ASSERT_TRUE(settled(rig.window.get()));
      const QImage drawn = rig.window->grab().toImage();
      // Saved before the look check, so the picture is there to look at when the check finds
      // something.
      ASSERT_TRUE(drawn.save(folder + QStringLiteral("%1-%2.png").arg(shot, dark ? "dark" : "light")));
      const std::vector<LookFinding> findings = lookCheck(rig.window.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    }
  }
}

}  // namespace event_pages_test
