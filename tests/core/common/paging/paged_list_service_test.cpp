// A paged list over real HTTP on loopback: the demo list of the fake service fetched through the
// one remote-call path, with pages the service fails or holds. Requests are counted where the
// service received them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QNetworkReply>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>

#include "core/common/paging/end_of_list_watcher.h"
#include "core/common/paging/status_list_binding.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/json/json_reader.h"
#include "core/network/remote_call.h"
#include "core/state/sign_out_count.h"
#include "fake_service/demo_list_route.h"
#include "support/fake_service.h"

namespace paged_list_service_test {

// One row of the demo list, reduced to the two fields the tests compare. readPage fills both from
// the JSON row, so the defaults stand only until then.
struct DemoItem {
  qint64 id = 0;
  QString title;
};
using DemoList = PagedList<DemoItem>;

// Handed to remoteCall as the parser of the reply. A null next_page_url becomes an empty string,
// and more_rules::nextPageUrl takes an empty string to mean that the list has ended.
Page<DemoItem> readPage(const RemoteReply& reply) {
  const Json& paginator = reply.data();
  Page<DemoItem> page;
  for (const Json& row : json::required<json::Array>(paginator, "data")) {
    page.rows.append({json::required<qint64>(row, "id"), json::required<QString>(row, "title")});
  }
  page.nextPageUrl = json::nullable<QString>(paginator, "next_page_url").value_or(QString());
  return page;
}

// The strings are taken by value because the coroutine outlives the call that starts it: the
// copies live in its frame across the co_await. Page 2 of "maths" is asked as page=2&q=maths, and
// an empty query leaves q out altogether.
QCoro::Task<Result<Page<DemoItem>>> fetchPage(QString baseUrl, QString query, int page) {
  QUrl url(baseUrl + QString::fromStdString(DemoListRoute::kPath));
  QUrlQuery fields;
  fields.addQueryItem(QStringLiteral("page"), QString::number(page));
  if (!query.isEmpty()) fields.addQueryItem(QStringLiteral("q"), query);
  url.setQuery(fields);
  try {
    HttpRequest request = HttpRequest::get(url);
    Page<DemoItem> rows = co_await remoteCall(std::move(request), CallPolicy::publicCall().envelope(), readPage);
    co_return rows;
  } catch (const ServerException& error) {
    // A ServerException becomes a Failure value, whose message the list then keeps for display.
    // Exceptions of other types leave through the task.
    co_return std::unexpected(Failure{error.message});
  }
}

// Searches the whole object tree below the application for replies, so it sees requests the list
// itself no longer waits for. With no replies at all it returns false.
bool callsInFlight() {
  const auto replies = QCoreApplication::instance()->findChildren<QNetworkReply*>();
  return std::any_of(replies.begin(), replies.end(), [](const QNetworkReply* reply) { return !reply->isFinished(); });
}

struct PagedListServiceTest : ::testing::Test {
  // The order of these members matters: the route is built on the service and the list reads the
  // service's base URL while it is being constructed. Destruction runs the other way, so the list
  // goes first.
  FakeService service;
  DemoListRoute route{service};
  DemoList list{[base = QString::fromStdString(service.baseUrl())](QString query, int page) {
                  return fetchPage(base, std::move(query), page);
                },
                more_rules::nextPageUrl<DemoItem>()};

  // Runs the event loop until the row count is exactly this number. The 20 seconds are an upper
  // limit, as the wait ends as soon as the count matches.
  void waitForRows(qsizetype count) { QTRY_COMPARE_WITH_TIMEOUT(list.rows().size(), count, 20000); }
  void waitUntilSettled() { QTRY_VERIFY_WITH_TIMEOUT(!list.isLoading(), 20000); }
};

// The view over the list, small enough that one page scrolls.
struct ShownList {
  StatusListView view;
  // The list is borrowed and must outlive the view. The tests keep to this by making ShownList a
  // local, which is destroyed before the fixture that owns the list.
  explicit ShownList(DemoList* list) {
    bindStatusList<DemoItem, QString>(&view, list, [](const DemoItem& item, int) {
      auto* label = new QLabel(item.title);
      // A fixed height makes the scroll range predictable: the 22 rows of a page take at least 880
      // pixels in a view 300 high.
      label->setFixedHeight(40);
      return label;
    });
    view.resize(400, 300);
    view.show();
  }
  void scrollToEnd() {
    QScrollBar* bar = view.list()->verticalScrollBar();
    bar->setValue(bar->maximum());
  }
};

TEST_F(PagedListServiceTest, TwoEndSignalsAskOnePageAndTheLastPageEndsTheList) {
  ShownList shown(&list);
  list.refresh(QStringLiteral("maths"));
  waitForRows(DemoListRoute::kPageSize);
  EXPECT_EQ(list.rows().front().title, QStringLiteral("maths 1"));

  shown.scrollToEnd();
  emit shown.view.endWatcher()->reachedEnd();  // a second end signal while page 2 is on its way
  waitForRows(2 * DemoListRoute::kPageSize);
  EXPECT_EQ(route.requestCount(2, "maths"), 1u);
  // Rows count from 0 and titles from 1, so index 22 is the first row of page 2, "maths 23".
  EXPECT_EQ(list.rows().at(DemoListRoute::kPageSize).title, QStringLiteral("maths 23"));

  shown.scrollToEnd();
  waitForRows(3 * DemoListRoute::kPageSize);
  // The rows can be counted before the request is over, so the end state is read only after
  // loading has stopped.
  waitUntilSettled();
  EXPECT_FALSE(list.hasMore());  // the last page names no next page
  EXPECT_EQ(shown.view.footRow()->text(), QStringLiteral("No more Data"));
  shown.scrollToEnd();
  EXPECT_FALSE(list.next());
  EXPECT_EQ(route.requestCount(4), 0u);
  EXPECT_EQ(route.requestCount(1), 1u);
}

TEST_F(PagedListServiceTest, DroppedNextPageKeepsTheRowsAndTryAgainAsksItAgain) {
  ShownList shown(&list);
  // Set before the refresh, so page 2 is sure to fail when the scroll asks for it, while page 1 is
  // answered as usual.
  route.failPage(2, FakeReply::dropped());
  list.refresh(QStringLiteral("maths"));
  waitForRows(DemoListRoute::kPageSize);
  shown.scrollToEnd();
  // Waits for the failure itself, since the row count stays at one page and would tell nothing
  // about page 2.
  QTRY_VERIFY_WITH_TIMEOUT(list.failure().has_value(), 20000);
  EXPECT_EQ(list.rows().size(), DemoListRoute::kPageSize);
  EXPECT_EQ(shown.view.phase(), StatusListView::Phase::content);
  EXPECT_EQ(shown.view.footRow()->mode(), StatusListView::Foot::failed);
  EXPECT_EQ(shown.view.footRow()->text(), list.failure()->message);

  // The route must be healed before the click, or the repeated request for page 2 would be dropped
  // too.
  route.heal();
  QTest::mouseClick(shown.view.footRow()->retryButton(), Qt::LeftButton);
  waitForRows(2 * DemoListRoute::kPageSize);
  // The service counts the dropped request as well as the repeated one, hence two.
  EXPECT_EQ(route.requestCount(2, "maths"), 2u);
  EXPECT_EQ(route.requestCount(1), 1u);  // page 1 was not asked again
  EXPECT_EQ(list.rows().at(DemoListRoute::kPageSize).title, QStringLiteral("maths 23"));
}

TEST_F(PagedListServiceTest, OldQuerysSlowPageAfterARefreshIsDropped) {
  list.refresh(QStringLiteral("maths"));
  waitForRows(DemoListRoute::kPageSize);
  route.holdPage(2);
  ASSERT_TRUE(list.next());
  // Makes sure the old request has reached the service before the new search starts, so that its
  // reply really arrives late.
  QTRY_COMPARE_WITH_TIMEOUT(route.heldCount(), 1u, 20000);

  // Unlike next(), a refresh is accepted while a request is running. It asks for page 1, which the
  // route does not hold.
  list.refresh(QStringLiteral("physics"));
  waitUntilSettled();
  ASSERT_EQ(list.rows().front().title, QStringLiteral("physics 1"));
  route.release();
  // The list has already settled on "physics", so isLoading() cannot show when the old reply comes
  // in. The network replies are watched instead.
  QTRY_VERIFY_WITH_TIMEOUT(!callsInFlight(), 20000);  // the old page has arrived

  EXPECT_EQ(list.rows().size(), DemoListRoute::kPageSize);
  EXPECT_EQ(list.rows().back().title, QStringLiteral("physics 22"));
  // Had the late page been appended, there would be 44 rows and the next page would be 3.
  EXPECT_EQ(list.nextPage(), 2);
  EXPECT_EQ(route.requestCount(2, "maths"), 1u);
}

TEST_F(PagedListServiceTest, PageThatASignOutMetIsDropped) {
  list.refresh(QStringLiteral("mine"));
  waitForRows(DemoListRoute::kPageSize);
  route.holdPage(2);
  ASSERT_TRUE(list.next());
  QTRY_COMPARE_WITH_TIMEOUT(route.heldCount(), 1u, 20000);
  countSignOut();
  route.release();
  // Here waiting on the list works, because no newer request replaced the held one: its reply is
  // dropped but still ends the loading.
  waitUntilSettled();

  EXPECT_EQ(list.rows().size(), DemoListRoute::kPageSize);
  EXPECT_EQ(list.nextPage(), 2);
  // A page dropped for a sign-out is not reported as a failure, and page 2 stays the next to ask.
  EXPECT_FALSE(list.failure().has_value());
  EXPECT_EQ(route.requestCount(2, "mine"), 1u);
}

}  // namespace paged_list_service_test
