// The events' data and EventBloc over the demo events of the fake service: the paging rules, the
// records without a news post, the reminder call's status rules and address, and the list kept
// through the reminder states. Each case runs against a fresh service and holder.
#include <gtest/gtest.h>

#include <functional>

#include "core/error/server_exception.h"
#include "events_fixture.h"
#include "support/await.h"
#include "support/settle.h"

namespace event_data_test {

// Runs a table of named cases against the remote event data source and EventBloc, each case as a
// parameterised test of its own. A case scripts the fake service through the fixture, adds events
// to the bloc and waits with eventually until the state it needs has arrived. It then checks the
// state, the log of states or the requests the service received. Where nothing may happen, the
// case waits for settled first, because an early look would pass too soon.
struct Case {
  const char* name;
  std::function<void(EventsFixture&)> run;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// failures then print the case's name.
void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class EventEdgeCases : public ::testing::TestWithParam<Case> {};

TEST_P(EventEdgeCases, Hold) {
  EventsFixture f;
  GetParam().run(f);
}

// Loads the first page and waits for it.
void firstPage(EventsFixture& /*fixture*/, EventBloc& bloc, qsizetype expected) {
  bloc.add(GetEvents{22, 0});
  // Waits for the count and for the end of loading, so the next GetEvents of a case does not
  // overlap this one.
  ASSERT_TRUE(eventually([&] { return eventCount(bloc) == expected && !bloc.pages().isLoading(); }));
}

// Turns the outcome into text for one comparison: the message of a ServerException, or
// "(accepted)" when the call returns. An exception of another type passes through and fails the
// test.
QString reminderError(EventsFixture& f, QString date, QString slug) {
  try {
    awaitTask(RemoteEventDatasourceImpl().setReminder(std::move(date), std::move(slug)));
  } catch (const ServerException& error) {
    return error.message;
  }
  (void)f;
  return QStringLiteral("(accepted)");
}

// The lambdas capture nothing and work on the fixture they are given, so the rows share no state
// and can run in any order or alone.
const Case kCases[] = {
    {"three events then an empty page ends the list and drops later pages",
     [](EventsFixture& f) {
       auto bloc = f.eventBloc();
       f.pageOf(0, 3);
       // The next offset grows by the limit of 22 and not by the 3 events received, so the empty
       // page is scripted at 22.
       f.pageOf(22, 0);
       firstPage(f, *bloc, 3);
       // A short first page does not end the list: 3 is below 22, yet hasMore stays true. The next
       // case shows the rule for later pages.
       EXPECT_TRUE(loadedOf(*bloc)->hasMore);
       bloc->add(GetEvents{22, 22});
       ASSERT_TRUE(eventually([&] { return !loadedOf(*bloc)->hasMore; }));
       EXPECT_EQ(eventCount(*bloc), 3);
       StateLog log(*bloc);
       bloc->add(GetEvents{22, 44});
       ASSERT_TRUE(settled());
       EXPECT_TRUE(log.states.empty());
       // Offset 44 is missing here because hasMore was already false when it was asked for, so no
       // request went out.
       EXPECT_EQ(f.listTargets(),
                 (std::vector<std::string>{"/api/events?limit=22&offset=0", "/api/events?limit=22&offset=22"}));
     }},
    {"a later page of 22 keeps more coming, one of 21 ends the list",
     [](EventsFixture& f) {
       auto bloc = f.eventBloc();
       f.pageOf(22, 22, 100);
       f.pageOf(44, 21, 200);
       firstPage(f, *bloc, 22);
       // A full page gives 22 + 22 = 44 events and keeps hasMore; the next one gives 44 + 21 = 65
       // and, being one short of the limit, clears it.
       bloc->add(GetEvents{22, 22});
       ASSERT_TRUE(eventually([&] { return eventCount(*bloc) == 44; }));
       EXPECT_TRUE(loadedOf(*bloc)->hasMore);
       bloc->add(GetEvents{22, 44});
       ASSERT_TRUE(eventually([&] { return eventCount(*bloc) == 65; }));
       EXPECT_FALSE(loadedOf(*bloc)->hasMore);
     }},
    {"offset 0 over 44 events replaces the list without EventLoading",
     [](EventsFixture& f) {
       auto bloc = f.eventBloc();
       f.pageOf(22, 22, 100);
       firstPage(f, *bloc, 22);
       bloc->add(GetEvents{22, 22});
       ASSERT_TRUE(eventually([&] { return eventCount(*bloc) == 44; }));
       // The log starts after the second page has arrived, so it holds only what the refresh
       // emits.
       StateLog log(*bloc);
       bloc->add(GetEvents{22, 0});
       ASSERT_TRUE(eventually([&] { return !log.states.empty(); }));
       EXPECT_EQ(log.count<EventLoading>(), 0);
       // Appending would give 44 + 22 = 66; 22 events with id 30 in front show that the list was
       // replaced.
       EXPECT_EQ(eventCount(*bloc), 22);
       EXPECT_EQ(loadedOf(*bloc)->events.front().id, 30);
     }},
    {"SetEvent after EventErrors selects the event in an empty list",
     [](EventsFixture& f) {
       auto bloc = f.eventBloc();
       // For the list call a status of 0 in the body is a failure even under HTTP 200, and the
       // body's message becomes the error text.
       f.routes.fail(EventRoutes::pageKey(0), FakeReply::json(200, R"({"status":0,"message":"Events are closed"})"));
       bloc->add(GetEvents{22, 0});
       ASSERT_TRUE(eventually([&] { return std::holds_alternative<EventErrors>(bloc->state()); }));
       EXPECT_EQ(std::get<EventErrors>(bloc->state()).message, "Events are closed");
       const Event chosen{9, "Quiz", "event-9", "Jan 5, 2027", std::nullopt};
       bloc->add(SetEvent{chosen});
       // Read straight after add without a wait, so SetEvent has to take effect synchronously.
       ASSERT_NE(loadedOf(*bloc), nullptr);
       EXPECT_TRUE(loadedOf(*bloc)->events.isEmpty());
       EXPECT_FALSE(loadedOf(*bloc)->hasMore);
       EXPECT_EQ(loadedOf(*bloc)->event, chosen);
     }},
    {"events without a news post: news_ref absent or null",
     [](EventsFixture& f) {
       // A limit of 30 fetches all the demo events in one call, so the ids looked up below are
       // among them.
       const QList<Event> events = awaitTask(RemoteEventDatasourceImpl().getEvents(30, 0));
       ASSERT_EQ(events.size(), 30);
       auto byId = [&](qint64 id) {
         for (const Event& event : events)
           if (event.id == id) return event;
         return Event{};
       };
       EXPECT_FALSE(byId(4).newsRef.has_value());  // no key at all
       EXPECT_FALSE(byId(7).newsRef.has_value());  // "news_ref": null
       ASSERT_TRUE(byId(1).newsRef.has_value());
       EXPECT_EQ(byId(1).newsRef->id, 101);
       (void)f;
     }},
    {"a reminder answered 200 with status 0 is accepted",
     [](EventsFixture& f) {
       TokenFor member(QStringLiteral("demo-token"));
       // The reminder call goes by the HTTP code: a status of 0 in the body does not make it fail,
       // unlike in the list call.
       EXPECT_EQ(
           awaitTask(RemoteEventDatasourceImpl().setReminder(QStringLiteral("05-01-2027"), QStringLiteral("event-3"))),
           "Reminder set");
       const auto sent = f.requestsFor("POST", EventRoutes::kReminderPrefix);
       ASSERT_EQ(sent.size(), 1u);
       EXPECT_EQ(sent[0].body, "reminder_date=05-01-2027");
       EXPECT_EQ(sent[0].header("Authorization"), "Bearer demo-token");
     }},
    {"a reminder refused with 401 and no message is Unauthorized; an empty date goes as it is",
     [](EventsFixture& f) {
       TokenFor guest(std::nullopt);
       // The empty date is not stopped on the client: the request goes out with nothing after the
       // equals sign, and the refusal comes from the service.
       EXPECT_EQ(reminderError(f, QString(), QStringLiteral("event-3")), "Unauthorized");
       const auto sent = f.requestsFor("POST", EventRoutes::kReminderPrefix);
       ASSERT_EQ(sent.size(), 1u);
       EXPECT_EQ(sent[0].body, "reminder_date=");
     }},
    {"a slug with / and ? arrives as one path segment",
     [](EventsFixture& f) {
       TokenFor member(QStringLiteral("demo-token"));
       awaitTask(RemoteEventDatasourceImpl().setReminder(QStringLiteral("05-01-2027"), QStringLiteral("a/b?c")));
       const auto sent = f.requestsFor("POST", EventRoutes::kReminderPrefix);
       ASSERT_EQ(sent.size(), 1u);
       // The slash becomes %2F and the question mark %3F. Unescaped, the first would add a path
       // segment and the second would start a query, hence the check for an empty one.
       EXPECT_EQ(sent[0].target, "/api/events/set-reminder/a%2Fb%3Fc");
       EXPECT_TRUE(sent[0].query.empty());
     }},
    {"a page after a reminder is appended to the kept list",
     [](EventsFixture& f) {
       TokenFor member(QStringLiteral("demo-token"));
       auto bloc = f.eventBloc();
       firstPage(f, *bloc, 22);
       StateLog log(*bloc);
       bloc->add(SetReminderSubmitted{QStringLiteral("05-01-2027"), QStringLiteral("event-30")});
       ASSERT_TRUE(eventually([&] { return std::holds_alternative<SetReminderSuccess>(bloc->state()); }));
       ASSERT_EQ(log.states.size(), 2u);
       EXPECT_TRUE(std::holds_alternative<SetReminderLoading>(log.states[0]));
       bloc->add(GetEvents{22, 22});
       // 22 + 8 = 30: the second demo page joins the list held since before the reminder, and 8 is
       // below the limit, so hasMore ends up false.
       ASSERT_TRUE(eventually([&] { return eventCount(*bloc) == 30; }));
       EXPECT_EQ(log.count<EventLoading>(), 0);
       EXPECT_FALSE(loadedOf(*bloc)->hasMore);
       // A card tapped after the reminder selects in the whole list.
       bloc->add(SetEvent{loadedOf(*bloc)->events[3]});
       EXPECT_EQ(eventCount(*bloc), 30);
     }},
    {"a refused reminder is one SetReminderErrors after SetReminderLoading",
     [](EventsFixture& f) {
       TokenFor member(QStringLiteral("demo-token"));
       auto bloc = f.eventBloc();
       f.routes.fail(EventRoutes::kReminderKey, FakeReply::json(422, R"({"status":0,"message":"Pick a later day"})"));
       StateLog log(*bloc);
       bloc->add(SetReminderSubmitted{QString(), QStringLiteral("event-30")});
       ASSERT_TRUE(eventually([&] { return log.states.size() == 2; }));
       EXPECT_TRUE(std::holds_alternative<SetReminderLoading>(log.states[0]));
       ASSERT_TRUE(std::holds_alternative<SetReminderErrors>(log.states[1]));
       EXPECT_EQ(std::get<SetReminderErrors>(log.states[1]).message, "Pick a later day");
     }},
    {"the home strip's first page during the page's next one: the older reply is dropped",
     [](EventsFixture& f) {
       auto bloc = f.eventBloc();
       firstPage(f, *bloc, 22);
       // Holding the page at offset 22 makes its reply arrive after the newer GetEvents{6, 0} has
       // been answered. Appending it then would turn 6 events into 6 + 8 = 14.
       f.routes.hold(EventRoutes::pageKey(22));
       bloc->add(GetEvents{22, 22});
       ASSERT_TRUE(eventually([&] { return f.routes.heldCount(EventRoutes::pageKey(22)) == 1; }));
       bloc->add(GetEvents{6, 0});
       ASSERT_TRUE(eventually([&] { return eventCount(*bloc) == 6; }));
       // Taken before the release, so a request sent in answer to the late reply would show as a
       // higher count.
       const std::size_t before = f.service.requestCount();
       f.routes.release(EventRoutes::pageKey(22));
       ASSERT_TRUE(eventually([&] { return f.routes.heldCount(EventRoutes::pageKey(22)) == 0; }));
       // A held count of 0 only says that the reply has left; the bloc still needs time to receive
       // it before the list can be said to be unchanged.
       ASSERT_TRUE(settled());
       EXPECT_EQ(eventCount(*bloc), 6);
       EXPECT_EQ(f.service.requestCount(), before);
     }},
    {"a failed later page keeps the rows and its retry asks that page again",
     [](EventsFixture& f) {
       auto bloc = f.eventBloc();
       firstPage(f, *bloc, 22);
       f.serviceDown();
       bloc->add(GetEvents{22, 22});
       ASSERT_TRUE(eventually([&] { return loadedOf(*bloc) && loadedOf(*bloc)->pageError.has_value(); }));
       EXPECT_EQ(loadedOf(*bloc)->pageError, QString("No internet connection"));
       EXPECT_EQ(eventCount(*bloc), 22);
       // Points the client at the fake service again, after which the same GetEvents{22, 22}
       // serves as the retry. The failed attempt did not move the offset, and the success clears
       // pageError.
       f.address.reset();
       f.address.emplace(QString::fromStdString(f.service.baseUrl()));
       bloc->add(GetEvents{22, 22});
       ASSERT_TRUE(eventually([&] { return eventCount(*bloc) == 30; }));
       EXPECT_FALSE(loadedOf(*bloc)->pageError.has_value());
       EXPECT_EQ(f.listTargets().back(), "/api/events?limit=22&offset=22");
     }},
};

// GoogleTest accepts only letters, digits and underscores in these names, so "with / and" becomes
// "with___and". Two case names must still differ after that. The cast is needed because isalnum is
// undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Events, EventEdgeCases, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});

}  // namespace event_data_test
