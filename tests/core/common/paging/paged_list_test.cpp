// The paged list against a fetch the test answers by hand: one request at a time, replies that a
// refresh or a sign-out overtook are dropped, failures keep what was shown, and each end rule.
#include "core/common/paging/paged_list.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <coroutine>
#include <memory>
#include <stdexcept>
#include <vector>

#include "support/gate.h"

namespace paged_list_test {

using IntPage = Page<int>;
using IntList = PagedList<int>;

// One recorded request. The gate and the reply are shared pointers, so the copy kept in the vector
// and the coroutine waiting for the answer use the same two objects, even after the vector grows
// or the list is gone. The optional stays empty until the test answers.
struct Call {
  QString query;
  int page = 0;
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  std::shared_ptr<std::optional<Result<IntPage>>> reply = std::make_shared<std::optional<Result<IntPage>>>();
};

// Takes the shared pointers by value, which keeps both objects alive in the coroutine frame while
// it is suspended.
QCoro::Task<Result<IntPage>> answerWhenOpen(std::shared_ptr<Gate> gate,
                                            std::shared_ptr<std::optional<Result<IntPage>>> reply) {
  co_await gate->wait();
  // Reads through the pointer and then the optional, so the reply must be in place before the gate
  // opens. It is moved out, which is why a request is answered once.
  Result<IntPage> value = std::move(**reply);
  co_return value;
}

// Records each request; the test answers them in any order.
class FakeFetch {
 public:
  // The returned function holds a pointer to this object, so the FakeFetch must outlive any list
  // that may still ask for a page.
  IntList::Fetch function() {
    return [this](QString query, int page) {
      Call call{std::move(query), page};
      calls.push_back(call);
      // The gate and reply go in as arguments instead of being captured, so the waiting coroutine
      // does not depend on the lambda or on the vector's elements.
      return answerWhenOpen(call.gate, call.reply);
    };
  }
  // The index is the order in which requests were made, from 0, whatever their query or page. An
  // index with no request makes at() throw.
  void answer(std::size_t index, Result<IntPage> reply) {
    *calls.at(index).reply = std::move(reply);
    // Opened last, because the waiting coroutine reads the reply as soon as it goes on. The tests
    // look at the list right after this, without running an event loop.
    calls.at(index).gate->open();
  }
  // Leaves the next page URL empty, which suits rules that look at the rows alone.
  void answerRows(std::size_t index, QList<int> rows) { answer(index, IntPage{std::move(rows), {}}); }
  void fail(std::size_t index, QString message) { answer(index, std::unexpected(Failure{std::move(message)})); }

  std::vector<Call> calls;
};

// Pages of three rows: a full page means more may come.
struct PagedListTest : ::testing::Test {
  // Declared before the list, which calls into it, and therefore destroyed after it.
  FakeFetch fetch;
  IntList list{fetch.function(), more_rules::fullPage<int>(3)};
};

TEST_F(PagedListTest, TwoEndSignalsAskOnePage) {
  list.refresh(QStringLiteral("maths"));
  fetch.answerRows(0, {1, 2, 3});
  EXPECT_TRUE(list.next());
  EXPECT_FALSE(list.next());  // the second end signal while page 2 is on its way
  ASSERT_EQ(fetch.calls.size(), 2u);
  EXPECT_EQ(fetch.calls[1].query, QStringLiteral("maths"));
  EXPECT_EQ(fetch.calls[1].page, 2);
  EXPECT_TRUE(list.isLoading());
  EXPECT_EQ(list.nextPage(), 2);  // moves only when the page arrives

  // Two rows are fewer than the three of a full page, so the rule ends the list here.
  fetch.answerRows(1, {4, 5});
  EXPECT_EQ(list.rows(), (QList<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(list.hasMore());
  EXPECT_FALSE(list.next());  // a short page was the last
  EXPECT_EQ(fetch.calls.size(), 2u);
}

TEST_F(PagedListTest, FailedNextPageKeepsRowsAndRetryAsksItAgain) {
  list.refresh(QStringLiteral("maths"));
  fetch.answerRows(0, {1, 2, 3});
  // Request 1 is for page 2. It fails below, and because the page number moves only on arrival,
  // the retry asks for page 2 once more as request 2.
  list.next();
  fetch.fail(1, QStringLiteral("No connection"));

  EXPECT_EQ(list.rows(), (QList<int>{1, 2, 3}));
  ASSERT_TRUE(list.failure().has_value());
  EXPECT_EQ(list.failure()->message, QStringLiteral("No connection"));
  // Tells a failure below existing rows from one with nothing to show. The next test has the other
  // case.
  EXPECT_FALSE(list.failedOnFirstPage());
  EXPECT_FALSE(list.isLoading());

  EXPECT_TRUE(list.retry());
  ASSERT_EQ(fetch.calls.size(), 3u);
  EXPECT_EQ(fetch.calls[2].page, 2);
  EXPECT_FALSE(list.failure().has_value());
  fetch.answerRows(2, {4, 5, 6});
  EXPECT_EQ(list.rows(), (QList<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(list.nextPage(), 3);
}

TEST_F(PagedListTest, FailedFirstPageReportsAndRetryRefreshes) {
  // The second argument is the page to start from. The retry must repeat page 4, not fall back to
  // page 1, and after its arrival the next page is 5.
  list.refresh(QStringLiteral("maths"), 4);  // a page bar jump
  fetch.fail(0, QStringLiteral("Server error"));
  EXPECT_TRUE(list.rows().isEmpty());
  EXPECT_TRUE(list.failedOnFirstPage());
  EXPECT_EQ(list.failure()->message, QStringLiteral("Server error"));
  EXPECT_FALSE(list.next());  // nothing shown, nothing to continue

  EXPECT_TRUE(list.retry());
  ASSERT_EQ(fetch.calls.size(), 2u);
  EXPECT_EQ(fetch.calls[1].query, QStringLiteral("maths"));
  EXPECT_EQ(fetch.calls[1].page, 4);
  fetch.answerRows(1, {10, 11, 12});
  EXPECT_EQ(list.rows(), (QList<int>{10, 11, 12}));
  EXPECT_EQ(list.nextPage(), 5);
}

TEST_F(PagedListTest, OldQuerysSlowPageAfterRefreshIsDropped) {
  list.refresh(QStringLiteral("maths"));
  fetch.answerRows(0, {1, 2, 3});
  list.next();                              // page 2 of "maths" is slow
  list.refresh(QStringLiteral("physics"));  // and a new search replaces it
  // Requests by index: 0 is page 1 of "maths", 1 its page 2, and 2 is page 1 of "physics".
  // Answering 2 before 1 lets the old page come last.
  fetch.answerRows(2, {7, 8, 9});
  fetch.answerRows(1, {4, 5, 6});  // the old page arrives last

  EXPECT_EQ(list.query(), QStringLiteral("physics"));
  EXPECT_EQ(list.rows(), (QList<int>{7, 8, 9}));
  EXPECT_EQ(list.nextPage(), 2);
  EXPECT_FALSE(list.isLoading());
}

TEST_F(PagedListTest, OldQuerysFirstPageArrivingLateDoesNotEndTheNewRequest) {
  list.refresh(QStringLiteral("maths"));
  list.refresh(QStringLiteral("physics"));
  // The overtaken request fails late. It must neither leave its error on the list nor stop the
  // loading state, which now belongs to "physics".
  fetch.fail(0, QStringLiteral("Server error"));
  EXPECT_TRUE(list.isLoading());
  EXPECT_FALSE(list.failure().has_value());
  fetch.answerRows(1, {7});
  EXPECT_EQ(list.rows(), (QList<int>{7}));
}

TEST_F(PagedListTest, PageMetBySignOutIsDropped) {
  list.refresh(QStringLiteral("mine"));
  fetch.answerRows(0, {1, 2, 3});
  list.next();
  // Counted between the request and its answer. The reply is then dropped without a failure, the
  // rows stay and loading ends.
  countSignOut();
  fetch.answerRows(1, {4, 5, 6});
  EXPECT_EQ(list.rows(), (QList<int>{1, 2, 3}));
  EXPECT_EQ(list.nextPage(), 2);
  EXPECT_FALSE(list.isLoading());

  list.refresh(QStringLiteral("mine"));  // the next member's own request is kept
  countSignOut();
  fetch.answerRows(2, {9});
  // The second sign-out overtook this request as well, so 9 is dropped, and the rows from before
  // the refresh are gone too.
  EXPECT_TRUE(list.rows().isEmpty());
}

TEST_F(PagedListTest, ClearDropsRowsAndTheReplyOnItsWay) {
  list.refresh(QStringLiteral("maths"));
  // Clearing also gives up the running request: its answer below adds nothing, and next() has no
  // list to continue.
  list.clear();
  fetch.answerRows(0, {1, 2, 3});
  EXPECT_TRUE(list.rows().isEmpty());
  EXPECT_FALSE(list.isLoading());
  EXPECT_FALSE(list.next());
}

TEST_F(PagedListTest, ReportsEachChange) {
  // Connected before the refresh, so the change to loading is counted too.
  QSignalSpy changes(&list, &PagedListNotifier::changed);
  list.refresh(QStringLiteral("maths"));
  EXPECT_EQ(changes.count(), 1);  // loading
  fetch.answerRows(0, {1, 2, 3});
  EXPECT_EQ(changes.count(), 2);  // rows
}

TEST_F(PagedListTest, ReplyAfterTheListIsGoneIsHarmless) {
  auto owned = std::make_unique<IntList>(fetch.function(), more_rules::anyRow<int>());
  owned->refresh(QStringLiteral("maths"));
  // The list is destroyed while its fetch is suspended. Answering then resumes a coroutine whose
  // list no longer exists, and the test passes if that does not crash.
  owned.reset();
  fetch.answerRows(0, {1});
  SUCCEED();
}

// A rule, the one page it is shown, and whether the list should then expect more.
struct RuleRow {
  const char* name;
  MoreRule<int> rule;
  IntPage page;
  bool more;
};

// Throws after the wait, so the exception is raised inside the running coroutine and reaches the
// list when it awaits the task, not when it calls the fetch.
QCoro::Task<Result<IntPage>> throwWhenOpen(std::shared_ptr<Gate> gate) {
  co_await gate->wait();
  throw std::runtime_error("broken reply");
}

TEST(PagedListThrowingFetch, AFetchThatThrowsEndsAsAFailureNotAsEndlessLoading) {
  auto gate = std::make_shared<Gate>();
  IntList list{[gate](QString, int) { return throwWhenOpen(gate); }, more_rules::fullPage<int>(3)};
  list.refresh(QStringLiteral("maths"));
  gate->open();
  EXPECT_FALSE(list.isLoading());
  ASSERT_TRUE(list.failure().has_value());
  // The list shows a fixed text, and the exception's own "broken reply" does not reach the failure
  // message.
  EXPECT_EQ(list.failure()->message, QStringLiteral("Unexpected Error"));
  EXPECT_TRUE(list.failedOnFirstPage());
}

// The page size rule accepts 3 or 4 rows for a size of 3 and ends on 2. The URL rule ignores the
// row count: one row with a URL goes on, three rows without one end the list.
TEST(PagedListRules, EachRuleDecidesFromTheLastPage) {
  const std::vector<RuleRow> rows{
      {"full page", more_rules::fullPage<int>(3), {{1, 2, 3}, {}}, true},
      {"over-full page", more_rules::fullPage<int>(3), {{1, 2, 3, 4}, {}}, true},
      {"short page", more_rules::fullPage<int>(3), {{1, 2}, {}}, false},
      {"any row: one row", more_rules::anyRow<int>(), {{1}, {}}, true},
      {"any row: empty page", more_rules::anyRow<int>(), {{}, {}}, false},
      {"next page url named", more_rules::nextPageUrl<int>(), {{1}, QStringLiteral("https://x/api?page=2")}, true},
      {"no next page url", more_rules::nextPageUrl<int>(), {{1, 2, 3}, {}}, false},
      {"short page goes on", more_rules::emptyPageEnds<int>(), {{1}, {}}, true},
      {"empty page ends", more_rules::emptyPageEnds<int>(), {{}, {}}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new fetch and list for each rule, so request indices start at 0 again. The fetch comes
    // first because the list uses it.
    FakeFetch fetch;
    IntList list(fetch.function(), row.rule);
    list.refresh(QStringLiteral("q"));
    fetch.answer(0, row.page);
    EXPECT_EQ(list.hasMore(), row.more);
    // next() must agree with hasMore(), and the number of requests shows that a refusal asked for
    // nothing.
    EXPECT_EQ(list.next(), row.more);
    EXPECT_EQ(fetch.calls.size(), row.more ? 2u : 1u);
    // The next page asked is answered, so that no fetch is left waiting for ever.
    if (row.more) fetch.answerRows(1, {});
  }
}

}  // namespace paged_list_test
