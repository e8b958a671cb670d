// What a page keeps while the router lets its view go: saved when the view is dropped under newer
// pages, handed to the view built again for the same page, forgotten when the page is popped, and
// never shared between two openings of one route.

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "core/common/widgets/lists/status_list_view.h"
#include "core/router/app_router.h"
#include "core/router/page_state.h"
#include "support/eventually.h"
#include "support/temp_dir.h"

namespace page_state_test {

// A cart page of the test's own: a line edit, a text edit, two tabs and a picked path, each kept.
QWidget* keepingPage(const RouteMatch& match) {
  auto* page = new QWidget(match.host);
  page->setObjectName(QStringLiteral("KeepingPage"));
  auto* layout = new QVBoxLayout(page);
  auto* line = new QLineEdit(page);
  line->setObjectName(QStringLiteral("line"));
  auto* text = new QPlainTextEdit(page);
  text->setObjectName(QStringLiteral("text"));
  auto* tabs = new QTabWidget(page);
  tabs->setObjectName(QStringLiteral("tabs"));
  tabs->addTab(new QWidget, QStringLiteral("One"));
  tabs->addTab(new QWidget, QStringLiteral("Two"));
  layout->addWidget(line);
  layout->addWidget(text);
  layout->addWidget(tabs);
  // A field the kit knows nothing of, kept by its own pair of functions.
  page->setProperty("picture", QString());
  PageState::of(page)
      .keepText(QStringLiteral("line"), line)
      .keepText(QStringLiteral("text"), text)
      .keepIndex(QStringLiteral("tab"), tabs)
      .keep(
          QStringLiteral("picture"), [page] { return page->property("picture"); },
          [page](const QVariant& value) { page->setProperty("picture", value); });
  return page;
}

struct Router {
  AppRouter router;
  QWidget host;
  RouterView* view;
  Router() {
    router.setPageBuilder(QStringLiteral("CartPage"), keepingPage);
    view = new RouterView(router, &host);
    host.resize(640, 480);
    router.go(QStringLiteral("/main/0"));
  }
  QWidget* page() const { return router.currentPage(); }
  QLineEdit* line() const { return page()->findChild<QLineEdit*>(QStringLiteral("line")); }
  QPlainTextEdit* text() const { return page()->findChild<QPlainTextEdit*>(QStringLiteral("text")); }
  QTabWidget* tabs() const { return page()->findChild<QTabWidget*>(QStringLiteral("tabs")); }
  void fill(const QString& stem) {
    line()->setText(stem + QStringLiteral(" line"));
    text()->setPlainText(stem + QStringLiteral(" text"));
    tabs()->setCurrentIndex(1);
    page()->setProperty("picture", stem + QStringLiteral(".png"));
  }
  // Pages that cover the current one deeply enough for its view to go.
  void coverWith(int pages) {
    for (int i = 0; i < pages; ++i) router.push(i % 2 == 0 ? QStringLiteral("/news") : QStringLiteral("/events"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void back(int pages) {
    for (int i = 0; i < pages; ++i) router.pop();
  }
};

TEST(PageState, APageBuiltAgainFindsWhatItHadWhenItsViewWasDropped) {
  Router r;
  r.router.push(QStringLiteral("/store/cart"));
  r.fill(QStringLiteral("first"));
  QPointer<QWidget> old = r.page();
  r.coverWith(3);
  ASSERT_FALSE(old) << "the page's view was not dropped";

  r.back(3);
  ASSERT_EQ(r.router.currentLocation(), QStringLiteral("/store/cart"));
  ASSERT_NE(r.page(), nullptr);
  EXPECT_EQ(r.line()->text(), QStringLiteral("first line"));
  EXPECT_EQ(r.text()->toPlainText(), QStringLiteral("first text"));
  EXPECT_EQ(r.tabs()->currentIndex(), 1);
  EXPECT_EQ(r.page()->property("picture").toString(), QStringLiteral("first.png"));

  // Changed and dropped again, it comes back with the newer state.
  r.line()->setText(QStringLiteral("second line"));
  r.coverWith(4);
  r.back(4);
  EXPECT_EQ(r.line()->text(), QStringLiteral("second line"));
  EXPECT_EQ(r.text()->toPlainText(), QStringLiteral("first text"));
}

TEST(PageState, APoppedPageIsForgottenAndAnotherOpeningStartsAfresh) {
  Router r;
  r.router.push(QStringLiteral("/store/cart"));
  r.fill(QStringLiteral("first"));
  r.coverWith(3);
  r.back(3);
  ASSERT_EQ(r.line()->text(), QStringLiteral("first line"));
  r.router.pop();

  r.router.push(QStringLiteral("/store/cart"));
  r.coverWith(3);
  r.back(3);
  ASSERT_EQ(r.router.currentLocation(), QStringLiteral("/store/cart"));
  EXPECT_EQ(r.line()->text(), QString());
  EXPECT_EQ(r.text()->toPlainText(), QString());
  EXPECT_EQ(r.tabs()->currentIndex(), 0);
  EXPECT_EQ(r.page()->property("picture").toString(), QString());
}

TEST(PageState, TwoOpeningsOfOneRouteKeepTheirOwn) {
  Router r;
  r.router.push(QStringLiteral("/store/cart"));
  r.fill(QStringLiteral("first"));
  r.coverWith(1);
  r.router.push(QStringLiteral("/store/cart"));
  r.fill(QStringLiteral("second"));
  r.coverWith(3);

  r.back(3);
  ASSERT_EQ(r.router.currentLocation(), QStringLiteral("/store/cart"));
  EXPECT_EQ(r.line()->text(), QStringLiteral("second line"));
  r.back(2);
  ASSERT_EQ(r.router.currentLocation(), QStringLiteral("/store/cart"));
  EXPECT_EQ(r.line()->text(), QStringLiteral("first line"));
  EXPECT_EQ(r.page()->property("picture").toString(), QStringLiteral("first.png"));
}

// A file the page made for itself (a camera's picture), held by a widget inside it: it outlives the
// page's view when the router lets that go, comes back to the view built again, and is removed
// whichever way the page leaves the stack, or when the router itself ends.
TEST(PageState, AFileThePageHoldsGoesWithThePageNotItsView) {
  struct Way {
    const char* what;
    std::function<void(std::unique_ptr<Router>&)> leave;
  };
  const Way ways[] = {
      {"popped", [](std::unique_ptr<Router>& r) { r->router.pop(); }},
      {"replaced", [](std::unique_ptr<Router>& r) { r->router.replace(QStringLiteral("/news")); }},
      {"gone from while its view was let go",
       [](std::unique_ptr<Router>& r) {
         r->coverWith(3);
         r->router.go(QStringLiteral("/main/0"));
       }},
      {"still on the stack without its view when the router ends",
       [](std::unique_ptr<Router>& r) {
         r->coverWith(3);
         r.reset();
       }},
  };
  TestDir dir;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    const QString picture = dir.filePath(QStringLiteral("camera-%1.jpg").arg(&way - ways));
    QFile written(picture);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.close();
    auto r = std::make_unique<Router>();
    r->router.push(QStringLiteral("/store/cart"));
    PageState::holdFile(r->line(), picture);
    QPointer<QWidget> old = r->page();
    r->coverWith(3);
    ASSERT_FALSE(old) << "the page's view was not dropped";
    EXPECT_TRUE(QFile::exists(picture)) << "the file went with the page's view";
    r->back(3);
    ASSERT_EQ(r->router.currentLocation(), QStringLiteral("/store/cart"));
    // Twice, as the student may leave the page more than once: the view built again holds it too.
    old = r->page();
    r->coverWith(4);
    ASSERT_FALSE(old);
    r->back(4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QFile::exists(picture)) << "the file went with the page's second view";

    way.leave(r);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(picture)) << "the file stayed after its page left";
  }
}

TEST(PageState, AScrollPlaceWaitsForContentTallEnoughToHoldIt) {
  QScrollArea area;
  area.resize(200, 200);
  auto* content = new QWidget;
  content->setFixedHeight(150);
  area.setWidget(content);
  area.show();
  scrollBackTo(&area, 600);
  EXPECT_EQ(area.verticalScrollBar()->value(), 0);
  content->setFixedHeight(1200);
  ASSERT_TRUE(eventually([&] { return area.verticalScrollBar()->value() == 600; }));
  // Once there, the place is the member's again: more content does not pull the view back.
  area.verticalScrollBar()->setValue(100);
  content->setFixedHeight(2400);
  ASSERT_TRUE(eventually([&] { return area.verticalScrollBar()->maximum() > 2000; }));
  EXPECT_EQ(area.verticalScrollBar()->value(), 100);
}

// A list of fixed rows that answers each request for the next page with `step` more rows.
struct PagedList {
  StatusListView list;
  int shown = 0;
  int last;
  explicit PagedList(int last) : last(last) {
    list.resize(300, 200);
    list.setRowBuilder([](int) {
      auto* row = new QWidget;
      row->setFixedHeight(40);
      return row;
    });
    list.setEstimatedRowHeight(40);
    list.show();
  }
  void showPage() {
    shown = std::min(shown + 10, last);
    list.showRows(shown, shown < last ? StatusListView::Foot::loading : StatusListView::Foot::end);
  }
};

TEST(PageState, AListAsksItsPagesAgainThenScrollsBack) {
  struct Case {
    const char* what;
    int last;
    int expectedRows;
  };
  for (const Case& c : {Case{"the list is as long as before", 100, 30}, Case{"the list has grown shorter", 20, 20}}) {
    SCOPED_TRACE(c.what);
    PagedList before(100);
    for (int page = 0; page < 3; ++page) before.showPage();
    before.list.list()->verticalScrollBar()->setValue(700);
    const QVariant place = before.list.place();
    ASSERT_TRUE(place.isValid());

    PagedList after(c.last);
    QObject::connect(&after.list, &StatusListView::nextRequested, &after.list, [&] { after.showPage(); });
    after.list.returnTo(place);
    after.showPage();
    ASSERT_TRUE(eventually([&] { return after.shown >= c.expectedRows; }));
    QScrollBar* bar = after.list.list()->verticalScrollBar();
    ASSERT_TRUE(eventually([&] { return bar->value() > 0 && bar->value() == std::min(700, bar->maximum()); }))
        << bar->value() << " of " << bar->maximum();
  }
}

TEST(PageState, AListThatShowsOlderRowsBeforeItsReloadStillReturns) {
  PagedList before(100);
  for (int page = 0; page < 3; ++page) before.showPage();
  before.list.list()->verticalScrollBar()->setValue(700);
  const QVariant place = before.list.place();

  PagedList after(100);
  QObject::connect(&after.list, &StatusListView::nextRequested, &after.list, [&] { after.showPage(); });
  after.list.returnTo(place);
  // The holder still has the rows of the page's earlier view; then the page loads afresh.
  after.list.showRows(30, StatusListView::Foot::loading);
  after.shown = 0;
  after.list.showLoading();
  after.showPage();
  ASSERT_TRUE(eventually([&] { return after.shown >= 30; })) << after.shown << " rows";
  QScrollBar* bar = after.list.list()->verticalScrollBar();
  ASSERT_TRUE(eventually([&] { return bar->value() == 700; })) << bar->value();
}

// The member's new search (or filter, or tab) ends the way back, once the list came back or while
// it was still asking its pages again: the new rows show from their first page, at the top.
TEST(PageState, ANewSearchEndsTheWayBack) {
  for (const bool cameBack : {true, false}) {
    SCOPED_TRACE(cameBack ? "after the list came back" : "while the list asks its pages again");
    PagedList before(100);
    for (int page = 0; page < 3; ++page) before.showPage();
    before.list.list()->verticalScrollBar()->setValue(700);
    const QVariant place = before.list.place();

    PagedList after(100);
    QObject::connect(&after.list, &StatusListView::nextRequested, &after.list, [&] { after.showPage(); });
    after.list.returnTo(place);
    after.showPage();
    QScrollBar* bar = after.list.list()->verticalScrollBar();
    if (cameBack) {
      ASSERT_TRUE(eventually([&] { return after.shown == 30 && bar->value() == 700; }));
    }

    after.list.endReturn();
    after.shown = 0;
    after.list.showLoading();
    after.showPage();
    QSignalSpy asked(&after.list, &StatusListView::nextRequested);
    // Queued requests and scrolls would have arrived by the time the list's own posted work is done.
    QCoreApplication::sendPostedEvents(&after.list);
    QCoreApplication::sendPostedEvents(after.list.list());
    EXPECT_EQ(asked.count(), 0);
    EXPECT_EQ(after.shown, 10);
    EXPECT_EQ(bar->value(), 0);
  }
}

TEST(PageState, TheMembersOwnScrollEndsTheWayBack) {
  PagedList before(100);
  for (int page = 0; page < 3; ++page) before.showPage();
  before.list.list()->verticalScrollBar()->setValue(700);
  const QVariant place = before.list.place();

  PagedList after(100);
  QSignalSpy asked(&after.list, &StatusListView::nextRequested);
  after.list.returnTo(place);
  after.list.list()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  after.showPage();
  // Queued requests would have arrived by the time the list's own posted work is done.
  QCoreApplication::sendPostedEvents(&after.list);
  EXPECT_EQ(asked.count(), 0);
}

}  // namespace page_state_test
