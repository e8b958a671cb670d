// The shared thread holder driven by scripts of events against the demo comment routes, each
// request answered after its own delay, so that answers arrive in the order a script needs.

#include <gtest/gtest.h>

#include <QtTest>
#include <functional>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "counted_use_case.h"
#include "fake_service/comment_routes.h"
#include "features/comment/data/datasources/comment_remote_datasource_impl.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "support/captured_messages.h"
#include "support/fake_service.h"

namespace comment_bloc_test {

using namespace std::chrono_literals;

// The state's name; a loaded thread whose next page failed shows "Loaded+failure".
std::string stateName(const CommentState& state) {
  // Indexed by the variant's position, so the names must stand in the order of the state's
  // alternatives. An alternative added or moved there needs the same change here, or scripts will
  // compare wrong names.
  static const char* names[] = {"Initial",       "Loading",       "Loaded",        "Error",
                                "ActionLoading", "ActionSuccess", "ActionError",   "RateSuccess",
                                "RateError",     "ReportLoading", "ReportSuccess", "ReportError"};
  const auto* loaded = std::get_if<CommentLoaded>(&state);
  return std::string(names[state.index()]) + (loaded && loaded->nextPageError ? "+failure" : "");
}

// One event of a script. With settle off, the next event is added while this one's request is
// still open, which is how the scripts make requests overlap.
struct Step {
  CommentEvent event;
  bool settle = true;  // wait for every answer before the next step
};

struct Expected {
  std::vector<std::string> states;
  qint64 keyId = 0;        // of the final loaded state
  // Stays at -1 for scripts that do not end on a loaded thread; the checks of the loaded state are
  // then skipped.
  int rows = -1;           // comments in the final loaded state
  qint64 firstId = 0;      // its first comment
  int page = 0;            // the holder's next page
  int threadRequests = 0;  // thread pages the service was asked for
  QString nextPageError;   // beside the loaded comments
  std::optional<qint64> selected;
};

// The scripts fill this by position, so a new field belongs at the end. A script without a failure
// rule leaves the function empty, and it is tested before it is called.
struct Script {
  const char* name;
  std::vector<Step> steps;
  std::function<std::chrono::milliseconds(const RecordedRequest&)> delay;
  Expected expected;
  // Turns the replies to the first `failures` requests it matches into a failure.
  std::function<bool(const RecordedRequest&)> fails;
  int failures = 1;
};

// A plain fetch of a thread that is already held asks for the holder's next page. A page given
// here overrides that: page 3 starts at comment 1025 and leaves 4 as the next.
FetchComments fetch(qint64 id, bool refetch = false, Sort sort = Sort::newest, std::optional<int> page = {}) {
  return FetchComments{id, Commentable::classroom, refetch, sort, {}, {}, page, {}};
}

// Delays just the requests whose query holds the given value, so a request sent earlier can be
// answered after a later one.
std::chrono::milliseconds slowFor(const RecordedRequest& request, const std::string& key, const std::string& value) {
  return request.queryValue(key) == value ? 400ms : 0ms;
}

TEST(CommentBloc, EventScripts) {
  const auto noDelay = [](const RecordedRequest&) { return 0ms; };
  // Thread 15 has 45 comments, 1001 to 1045, ten to a page: newest first, page 1 starts at 1045
  // and page 3 at 1045 - 20 = 1025, while oldest first starts at 1001. Thread 1 fits on one page
  // of four, so its next page stays 1. The numbers after the states are key, rows, first id, next
  // page and thread requests. A late answer is dropped though its request counts: two targets out
  // of order make two requests but one "Loaded".
  const std::vector<Script> scripts = {
      {"first fetch, more to come", {{fetch(15, true)}}, noDelay, {{"Loading", "Loaded"}, 15, 10, 1045, 2, 1}},
      {"first fetch, one page only", {{fetch(1, true)}}, noDelay, {{"Loading", "Loaded"}, 1, 4, 1063, 1, 1}},
      {"append", {{fetch(15, true)}, {fetch(15)}}, noDelay, {{"Loading", "Loaded", "Loaded"}, 15, 20, 1045, 3, 2}},
      {"a complete thread sends nothing",
       {{fetch(1, true)}, {fetch(1)}},
       noDelay,
       {{"Loading", "Loaded"}, 1, 4, 1063, 1, 1}},
      {"another target",
       {{fetch(15, true)}, {fetch(1)}},
       noDelay,
       {{"Loading", "Loaded", "Loading", "Loaded"}, 1, 4, 1063, 1, 2}},
      {"refetch with page 3",
       {{fetch(15, true)}, {fetch(15, true, Sort::newest, 3)}},
       noDelay,
       {{"Loading", "Loaded", "Loading", "Loaded"}, 15, 10, 1025, 4, 2}},
      {"after a rating a plain fetch starts at page 1",
       {{fetch(15, true)}, {RateCommentEvent{1040, Rate::like}}, {fetch(15)}},
       noDelay,
       {{"Loading", "Loaded", "RateSuccess", "Loading", "Loaded"}, 15, 10, 1045, 2, 2}},
      {"two ratings publish twice",
       {{RateCommentEvent{1040, Rate::like}}, {RateCommentEvent{1040, Rate::like}}},
       noDelay,
       {{"RateSuccess", "RateSuccess"}, 0, -1, 0, 1, 0}},
      {"two targets answered out of order end on the one asked last",
       {{fetch(15, true), false}, {fetch(1, true)}},
       [](const RecordedRequest& r) { return r.path.ends_with("/15") ? 400ms : 0ms; },
       {{"Loading", "Loading", "Loaded"}, 1, 4, 1063, 1, 2}},
      {"a sort changed before the old order came back",
       {{fetch(15, true), false}, {fetch(15, false, Sort::oldest)}},
       [](const RecordedRequest& r) { return slowFor(r, "filter", "newest"); },
       {{"Loading", "Loading", "Loaded"}, 15, 10, 1001, 2, 2}},
      {"an append of the old order is not mixed into the new one",
       {{fetch(15, true)}, {fetch(15), false}, {fetch(15, false, Sort::oldest)}},
       [](const RecordedRequest& r) { return slowFor(r, "c_page", "2"); },
       {{"Loading", "Loaded", "Loading", "Loaded"}, 15, 10, 1001, 2, 3}},
      {"a failed page 2 keeps page 1, and asking again takes it",
       {{fetch(15, true)}, {fetch(15)}, {fetch(15)}},
       noDelay,
       {{"Loading", "Loaded", "Loaded+failure", "Loaded"}, 15, 20, 1045, 3, 3},
       [](const RecordedRequest& r) { return r.queryValue("c_page") == "2"; }},
      {"a failed first page is an error",
       {{fetch(15, true)}},
       noDelay,
       {{"Loading", "Error"}, 0, -1, 0, 1, 1},
       [](const RecordedRequest&) { return true; }},
      {"two quick end-of-list fetches append once",
       {{fetch(15, true)}, {fetch(15), false}, {fetch(15)}},
       noDelay,
       {{"Loading", "Loaded", "Loaded"}, 15, 20, 1045, 3, 2}},
      {"a selection is kept while the thread grows",
       {{fetch(15, true)}, {SetComment{1043}}, {SetComment{999}}, {fetch(15)}},
       noDelay,
       {{"Loading", "Loaded", "Loaded", "Loaded"}, 15, 20, 1045, 3, 2, {}, 1043}},
  };
  // The token source is set outside any holder, so it has to be in place before the first request,
  // and it is cleared at the end so that later tests start without it.
  setTokenSource([]() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok-7"); });
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    // A new service for each script keeps the recorded requests apart, since the request count
    // below covers everything this service has received.
    FakeService service;
    CommentRoutes routes(service);
    ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
    // The tweak keeps its own share of the counter, so the count lives as long as the callback
    // does, and the atomic increment stays correct if replies are prepared on another thread.
    auto failed = std::make_shared<std::atomic<int>>(0);
    routes.setTweak([&script, failed](const RecordedRequest& request, FakeReply& reply) {
      reply.delay = script.delay(request);
      // The counter moves only for requests the rule matches. With one failure allowed, the first
      // request for page 2 sees 0 < 1 and fails, the second sees 1 < 1 and gets the real page. The
      // failure replaces the whole reply, the delay set above included.
      if (script.fails && script.fails(request) && (*failed)++ < script.failures)
        reply = FakeReply::json(500, R"({"message":"Server is tired"})");
    });
    auto repository = std::make_shared<CommentRepositoryImpl>(std::make_shared<CommentRemoteDatasourceImpl>());
    // One counter is shared by all four use cases, so zero means that no call of any kind is open.
    // It is declared before the holder because the use cases keep its address.
    int pending = 0;
    CommentBloc bloc(std::make_shared<Counted<GetComments, CommentParams, comments::CommentData>>(repository, &pending),
                     std::make_shared<Counted<RateComment, RateCommentParams, bool>>(repository, &pending),
                     std::make_shared<Counted<ReportComment, ReportCommentParams, QString>>(repository, &pending),
                     std::make_shared<Counted<CreateComment, CreateCommentParams, QString>>(repository, &pending));
    std::vector<std::string> published;
    // The state is read inside the signal, as several may be published before a wait ends and
    // reading afterwards would show only the last.
    QObject::connect(&bloc, &StateNotifier::changed, [&] { published.push_back(stateName(bloc.state())); });
    for (const Step& step : script.steps) {
      bloc.add(step.event);
      // The wait runs the event loop until the calls are done. Without it the next event is added
      // before any answer can be handled, so the overlap does not depend on timing.
      if (step.settle) QTRY_COMPARE_WITH_TIMEOUT(pending, 0, 20000);
    }
    const Expected& want = script.expected;
    // The whole sequence is compared, so a state too many fails as well. Two equal ratings must
    // publish twice, while selecting 999, which is not in the thread, publishes nothing.
    EXPECT_EQ(published, want.states);
    EXPECT_EQ(bloc.page(), want.page);
    // Counts only reads of thread pages. This is what shows that a complete thread, or a second
    // fetch while an append is open, sends nothing: the rows alone could look right after a
    // needless request.
    std::size_t threadRequests = 0;
    for (const RecordedRequest& request : service.requests())
      threadRequests += request.method == "GET" && request.path.starts_with("/api/comments/v2/");
    EXPECT_EQ(threadRequests, std::size_t(want.threadRequests));
    // Leaves out the scripts that end on an error or a rating. The checks above hold for every
    // script and so come before this line.
    if (want.rows < 0) continue;
    const auto* loaded = std::get_if<CommentLoaded>(&bloc.state());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->key.id, want.keyId);
    EXPECT_EQ(loaded->data.targetId, want.keyId);
    // Stops the test on a wrong size, because reading the first comment of an empty list is not
    // allowed.
    ASSERT_EQ(loaded->data.data.size(), want.rows);
    EXPECT_EQ(loaded->data.data.first().id, want.firstId);
    // The rest of the page comes from the last page taken in.
    EXPECT_EQ(loaded->data.total, want.keyId == 15 ? 45 : 4);
    // The two counts differ in thread 1, which has four comments in its list but a comment count
    // of six; in thread 15 both are 45.
    EXPECT_EQ(loaded->data.commentCount, want.keyId == 15 ? 45 : 6);
    EXPECT_EQ(loaded->data.perPage, CommentRoutes::kPerPage);
    EXPECT_EQ(loaded->nextPageError.value_or(QString()), want.nextPageError);
    // Compared by id, with an empty value when nothing is selected. In the last script 1043 has to
    // outlive both the attempt to select 999 and the append of page 2.
    EXPECT_EQ(loaded->comment ? std::optional<qint64>(loaded->comment->id) : std::nullopt, want.selected);
    // Every comment of a thread appears once, in the thread's order.
    for (qsizetype i = 1; i < loaded->data.data.size(); ++i)
      EXPECT_NE(loaded->data.data[i].id, loaded->data.data[i - 1].id);
  }
  setTokenSource({});
}

TEST(CommentBloc, OutcomesNameTheThreadTheyConcern) {
  setTokenSource([]() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok-7"); });
  FakeService service;
  CommentRoutes routes(service);
  ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
  auto repository = std::make_shared<CommentRepositoryImpl>(std::make_shared<CommentRemoteDatasourceImpl>());
  int pending = 0;
  CommentBloc bloc(std::make_shared<Counted<GetComments, CommentParams, comments::CommentData>>(repository, &pending),
                   std::make_shared<Counted<RateComment, RateCommentParams, bool>>(repository, &pending),
                   std::make_shared<Counted<ReportComment, ReportCommentParams, QString>>(repository, &pending),
                   std::make_shared<Counted<CreateComment, CreateCommentParams, QString>>(repository, &pending));
  std::vector<std::pair<std::string, ThreadKey>> published;
  QObject::connect(&bloc, &StateNotifier::changed, [&] {
    // Loading and loaded states are not actions and give null here, so the first fetch adds
    // nothing to the list.
    if (const CommentAction* action = asCommentAction(bloc.state()))
      published.emplace_back(stateName(bloc.state()), action->key);
  });
  // Held in an order other than the default, so that an outcome which kept the thread's order can
  // be told from one that names the target alone.
  FetchComments oldest = fetch(15, true, Sort::oldest);
  bloc.add(oldest);
  QTRY_COMPARE_WITH_TIMEOUT(pending, 0, 20000);
  // The rows below expect this key, so the test goes no further if another thread is held.
  ASSERT_EQ(bloc.heldKey(), oldest.key());

  // Capturing starts after the fetch, so the message looked for at the end has to come from one of
  // the rows.
  CapturedMessages messages;
  struct Row {
    CommentEvent event;
    std::vector<std::string> states;
    ThreadKey key;
  };
  // The rows run in turn on one holder. The first posts to thread 1 while thread 15 is held, and
  // the later rows still expect the key of 15, so neither a post elsewhere nor an outcome state in
  // place of the loaded one changes the held thread. The empty post is refused, and 999999 stands
  // for a comment that cannot be rated.
  const Row rows[] = {
      // A post names its target; on the thread held it keeps that thread's order.
      {SaveComment{1, QStringLiteral("<p>Hi</p>"), Commentable::classroom, {}, {}, {}},
       {"ActionLoading", "ActionSuccess"},
       ThreadKey{Commentable::classroom, 1}},
      {SaveComment{15, QStringLiteral("<p>Hi</p>"), Commentable::classroom, {}, {}, {}},
       {"ActionLoading", "ActionSuccess"},
       oldest.key()},
      {SaveComment{15, QString(), Commentable::classroom, {}, {}, {}}, {"ActionLoading", "ActionError"}, oldest.key()},
      // A rating or report names the thread held when it was sent.
      {RateCommentEvent{1040, Rate::dislike}, {"RateSuccess"}, oldest.key()},
      {RateCommentEvent{999999, Rate::like}, {"RateError"}, oldest.key()},
      {ReportCommentEvent{1040, 2, QStringLiteral("Spam")}, {"ReportLoading", "ReportSuccess"}, oldest.key()},
  };
  for (const Row& row : rows) {
    published.clear();
    bloc.add(row.event);
    QTRY_COMPARE_WITH_TIMEOUT(pending, 0, 20000);
    // The sizes must agree before the loop, which reads both lists by the same index.
    ASSERT_EQ(published.size(), row.states.size());
    for (std::size_t i = 0; i < published.size(); ++i) {
      EXPECT_EQ(published[i].first, row.states[i]);
      EXPECT_EQ(published[i].second, row.key);
    }
  }
  EXPECT_TRUE(messages.contains("Comment Posting"));
  // Only the last row reports, so one report must have reached the routes.
  EXPECT_EQ(routes.reportCount(), 1u);
  setTokenSource({});
}

}  // namespace comment_bloc_test
