// The status list view bound to a paged list whose pages the test scripts: each state and each
// foot row, rows built only when seen, "Try Again", and pull-to-refresh by F5, wheel and drag.
#include "core/common/widgets/lists/status_list_view.h"

#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <set>
#include <vector>

#include "core/common/paging/end_of_list_watcher.h"
#include "core/common/paging/status_list_binding.h"
#include "core/common/widgets/furniture/empty_box.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "support/gate.h"
#include "support/settle.h"

namespace status_list_view_test {

using Rows = PagedList<QString>;
using Phase = StatusListView::Phase;
using Foot = StatusListView::Foot;

// The script and the list's full-page rule share this number: a page of 22 says that more may
// come, a shorter one ends the list. The default script therefore gives 22 + 22 + 5 = 49 rows.
constexpr int kPageSize = 22;

// Answers each page at once from its script: by default three pages, the last one short. A held
// page waits until the test opens the gate.
struct ScriptedPages {
  // Replies that stand in for the default rows, by page number counted from 1. A page without an
  // entry gets the default, so clearing the map undoes every failure set up before.
  std::map<int, Result<Page<QString>>> replies;
  // Pages whose answer waits at the gate, which lets a test look at the view between the question
  // and the answer.
  std::set<int> held;
  // Page numbers in the order they were asked, a held page included, since it is noted before the
  // wait.
  std::vector<int> asked;
  Gate gate;

  // Looks the page up at the moment of answering, not when the script was written, so a test can
  // change the replies between two requests for the same page.
  Result<Page<QString>> reply(int page) const {
    if (auto found = replies.find(page); found != replies.end()) return found->second;
    Page<QString> rows;
    // Pages 1 and 2 are full; page 3 and any later one have 5 rows.
    const int count = page < 3 ? kPageSize : 5;
    for (int i = 1; i <= count; ++i) rows.rows.append(QStringLiteral("Row %1.%2").arg(page).arg(i));
    return rows;
  }
  void fail(int page, QString message) { replies[page] = std::unexpected(Failure{std::move(message)}); }
  // The returned function keeps a pointer to this object, so the pages must outlive the list that
  // uses it. It ignores the query. The coroutine is a static function taking its values as
  // parameters, which live in its own frame, so a waiting answer does not depend on the lambda's
  // captures.
  Rows::Fetch function() {
    return [this](QString, int page) { return answer(this, page); };
  }
  static QCoro::Task<Result<Page<QString>>> answer(ScriptedPages* pages, int page) {
    pages->asked.push_back(page);
    // A page that is not held never suspends here and is answered within the call. A held one
    // picks its reply after the gate opens, so it sees the replies as they are then.
    if (pages->held.count(page) > 0) co_await pages->gate.wait();
    co_return pages->reply(page);
  }
};

// A view bound to a list of the scripted pages, shown at a size where a page of rows scrolls.
struct BoundView {
  // Declared before the list, which fetches through a pointer to it. Members are destroyed in
  // reverse order, so the view goes first, then the list, and the pages last.
  ScriptedPages pages;
  Rows list{pages.function(), more_rules::fullPage<QString>(kPageSize)};
  StatusListView view;
  int built = 0;

  BoundView() {
    view.setEmptyBox(QStringLiteral("Oops! No Groups Found"));
    // The row builder captures this object, so a BoundView must stay where it was made: a copy or
    // a move would leave the builder pointing at the old one.
    bindStatusList<QString, QString>(&view, &list, [this](const QString& row, int) {
      ++built;
      auto* label = new QLabel(row);
      // A fixed height makes the sums certain: one page is 22 * 40 = 880 high, more than twice the
      // view's 400, so it scrolls.
      label->setFixedHeight(40);
      return label;
    });
    view.resize(400, 400);
    view.show();
  }
  // The view at rest: what the list's changes asked of it done, and a turn that starts nothing.
  bool settle() { return settled(&view); }
  QScrollBar* bar() const { return view.list()->verticalScrollBar(); }
  template <class T>
  T* shown(const char* name = nullptr) const {
    // Looks inside the current view alone, so a widget of a state that is not on show cannot
    // satisfy a test. A child counts if neither it nor a parent below the view is hidden.
    for (T* child : view.currentView()->findChildren<T*>(name ? QString::fromLatin1(name) : QString()))
      if (child->isVisibleTo(&view)) return child;
    // findChildren() does not include the widget it starts from, so a state whose whole view is a
    // T is matched here.
    if (auto* self = qobject_cast<T*>(view.currentView())) return self;
    return nullptr;
  }
};

// One row of the state table: the script is applied first, then the list is started if asked, then
// next() is called the given number of times, and the remaining fields are what the view must show
// after that.
struct StateCase {
  const char* name;
  std::function<void(ScriptedPages&)> script;
  bool start;
  int nexts;
  Phase phase;
  Foot foot;
  QString text;  // the failure's message or the foot row's text
};

TEST(StatusListView, ShowsEachStateAndEachFootRow) {
  const std::vector<StateCase> cases{
      {"never asked", {}, false, 0, Phase::blank, Foot::none, {}},
      {"first page on its way", [](ScriptedPages& p) { p.held.insert(1); }, true, 0, Phase::loading, Foot::none, {}},
      {"empty first page",
       [](ScriptedPages& p) { p.replies[1] = Page<QString>{}; },
       true,
       0,
       Phase::empty,
       Foot::none,
       {}},
      {"offline first page", [](ScriptedPages& p) { p.fail(1, QStringLiteral("No internet connection")); }, true, 0,
       Phase::offline, Foot::none, QStringLiteral("No internet connection")},
      {"failed first page", [](ScriptedPages& p) { p.fail(1, QStringLiteral("Server error")); }, true, 0, Phase::failed,
       Foot::none, QStringLiteral("Server error")},
      {"more may come", {}, true, 0, Phase::content, Foot::loading, {}},
      {"next page on its way", [](ScriptedPages& p) { p.held.insert(2); }, true, 1, Phase::content, Foot::loading, {}},
      {"last page", {}, true, 2, Phase::content, Foot::end, QStringLiteral("No more Data")},
      {"failed next page", [](ScriptedPages& p) { p.fail(2, QStringLiteral("Server error")); }, true, 1, Phase::content,
       Foot::failed, QStringLiteral("Server error")},
  };
  for (const StateCase& row : cases) {
    SCOPED_TRACE(row.name);
    BoundView bound;
    if (row.script) row.script(bound.pages);
    if (row.start) bound.list.refresh(QStringLiteral("q"));
    // The calls follow one another without a wait because an unheld page is answered at once. With
    // two of them, the default script has reached its short third page and the foot says that the
    // list is over.
    for (int i = 0; i < row.nexts; ++i) bound.list.next();
    ASSERT_TRUE(bound.settle());
    EXPECT_EQ(bound.view.phase(), row.phase);
    // The phase decides which fields matter: the foot is compared for content alone, and the text
    // for a failed first page and for content.
    switch (row.phase) {
      case Phase::blank: EXPECT_EQ(bound.view.currentView()->objectName(), QStringLiteral("blankView")); break;
      case Phase::loading: EXPECT_NE(bound.shown<Loader>(), nullptr); break;
      case Phase::empty: {
        auto* box = bound.shown<EmptyBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title(), QStringLiteral("Oops! No Groups Found"));
        break;
      }
      // Being offline has a page of its own with its own words, so the text is compared with that
      // page's constant and not with the message the fetch failed with.
      case Phase::offline: {
        EXPECT_NE(bound.shown<NoInternetPage>(), nullptr);
        auto* text = bound.shown<QLabel>("offlineText");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), NoInternetPage::kMessage);
        break;
      }
      case Phase::failed: {
        auto* message = bound.shown<QLabel>("failureMessage");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), row.text);
        break;
      }
      case Phase::content: {
        ListFootRow* foot = bound.view.footRow();
        // The view's row count must follow the list's: 22 after one page, 49 after all three.
        EXPECT_EQ(bound.view.list()->rowCount(), bound.list.rows().size());
        EXPECT_EQ(foot->mode(), row.foot);
        EXPECT_EQ(foot->text(), row.text);
        // Visibility is asked relative to the foot row, so the answer holds even while the foot is
        // scrolled out of sight below the rows. The loader belongs to the loading mode and the
        // button to the failed mode; in the end mode both are hidden.
        EXPECT_EQ(foot->findChild<Loader*>()->isVisibleTo(foot), row.foot == Foot::loading);
        EXPECT_EQ(foot->retryButton()->isVisibleTo(foot), row.foot == Foot::failed);
        if (row.foot == Foot::failed) {
          EXPECT_EQ(foot->retryButton()->text(), QStringLiteral("Try Again"));
        }
        break;
      }
    }
    // A held page is let through, so that no fetch is left waiting for ever when the case ends.
    bound.pages.gate.open();
  }
}

// A retry must ask the page that failed, once, and leave the pages already loaded alone. The first
// case fails with nothing on show, so its button is on the whole-view page; the others fail below
// existing rows and use the foot row's button.
TEST(StatusListView, TryAgainAsksTheFailedPageAgain) {
  struct Case {
    const char* name;
    int failedPage;
    const char* message;
    const char* button;
  };
  const Case cases[] = {{"offline first page", 1, "No internet connection", "retryButton"},
                        {"failed next page", 2, "No internet connection", "footRetryButton"},
                        {"failed last page", 3, "Server error", "footRetryButton"}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    BoundView bound;
    bound.pages.fail(row.failedPage, QString::fromLatin1(row.message));
    bound.list.refresh(QStringLiteral("q"));
    // Page 1 is asked by refresh(), so the loop adds nothing for the first case; for a failed page
    // 3 it runs twice, for pages 2 and 3.
    for (int page = 2; page <= row.failedPage; ++page) bound.list.next();
    ASSERT_TRUE(bound.settle());
    const auto asked = bound.pages.asked.size();
    // The rows loaded before the failure: 0, 22 and 44 in the three cases.
    const int rowsBefore = static_cast<int>(bound.list.rows().size());
    bound.pages.replies.clear();  // the service is back

    auto* button = bound.view.currentView()->findChild<KitButton*>(QString::fromLatin1(row.button));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(bound.settle());

    // Exactly one request more: a retry that started the list afresh would have asked page 1
    // again, which the next line rules out for the later pages.
    ASSERT_EQ(bound.pages.asked.size(), asked + 1);
    EXPECT_EQ(bound.pages.asked.back(), row.failedPage);
    EXPECT_EQ(bound.view.phase(), Phase::content);
    EXPECT_GT(bound.list.rows().size(), rowsBefore);  // the rows shown before stay, the page joins them
    // Page 1 brings 22 rows and page 2 makes 44, with more to come; page 3 makes 49 and ends the
    // list. The expected mode differs, so the check is that the failure is gone.
    EXPECT_NE(bound.view.footRow()->mode(), Foot::failed);
  }
}

// The skeleton is chosen while the loading view is already up, so this also covers the exchange of
// one loader for the other, not just the choice made beforehand.
TEST(StatusListView, LoaderIsTheCallersChoice) {
  StatusListView view;
  view.resize(400, 600);
  view.show();
  view.showLoading();
  EXPECT_EQ(view.currentView()->findChildren<Loader*>().size(), 1);
  EXPECT_TRUE(view.currentView()->findChildren<LoadingSkeleton*>().isEmpty());
  view.setLoadingSkeleton(LoadingSkeleton::Shape::listCard, 5);
  // A widget given to deleteLater() is still a child until its deletion event is handled, and
  // findChildren() would count it. Handling those events here makes the counts below exact.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(view.currentView()->findChildren<LoadingSkeleton*>().size(), 5);
  EXPECT_TRUE(view.currentView()->findChildren<Loader*>().isEmpty());
}

// The setting concerns a plain failure alone. The phase follows from the message: "Server error"
// gives failed and "No internet connection" gives offline.
TEST(StatusListView, FailureMessageCanBeLeftOut) {
  StatusListView view;
  view.setShowsFailureMessage(false);
  view.resize(400, 400);
  view.show();
  view.showFailure(QStringLiteral("Server error"));
  EXPECT_EQ(view.phase(), Phase::failed);
  for (auto* label : view.currentView()->findChildren<QLabel*>()) EXPECT_FALSE(label->isVisible());
  view.showFailure(QStringLiteral("No internet connection"));  // offline still shows its page
  EXPECT_EQ(view.phase(), Phase::offline);
}

// Rows are built when they come into view and kept afterwards, so the counter must grow with what
// has been seen and not with the 2000 rows there are.
TEST(StatusListView, TwoThousandRowsBuildOnlyTheRowsSeenAndKeepThem) {
  StatusListView view;
  int built = 0;
  view.setRowBuilder([&built](int row) {
    ++built;
    auto* label = new QLabel(QStringLiteral("Row %1").arg(row));
    label->setFixedHeight(40);
    return label;
  });
  view.resize(400, 400);
  view.show();
  view.showRows(2000, Foot::loading);
  ASSERT_TRUE(settled(&view));
  EXPECT_EQ(built, 10);  // 400 high, 40 a row
  EXPECT_EQ(view.list()->visibleRows().front(), 0);
  // Remembered to be compared after the list has grown: the same pointer shows that the widget was
  // kept, which a count alone would not.
  QWidget* first = view.list()->builtRow(0);

  QScrollBar* bar = view.list()->verticalScrollBar();
  // All rows count towards the height, built or not: 2000 * 40 = 80000, plus the foot row, less
  // the 400 that are in view.
  EXPECT_EQ(bar->maximum(), 2000 * 40 + view.list()->footer()->height() - 400);
  bar->setValue(bar->maximum());
  EXPECT_EQ(view.list()->visibleRows().back(), 1999);
  EXPECT_LE(built, 22);  // the first screen and the last, nothing between
  // Every row the builder made is still held, so nothing was thrown away on the long jump to the
  // end.
  EXPECT_EQ(view.list()->builtRowCount(), built);

  const int seen = built;
  // Back to the top before the list grows, so the 22 new rows are far below the view and there is
  // no reason to build one of them.
  bar->setValue(0);
  view.showRows(2022, Foot::end);  // a page more
  EXPECT_EQ(built, seen);          // kept, not built again
  EXPECT_EQ(view.list()->builtRow(0), first);
  bar->setValue(bar->maximum());
  EXPECT_EQ(view.list()->visibleRows().back(), 2021);

  view.showLoading();  // a refresh: the old rows go
  EXPECT_EQ(view.list()->builtRowCount(), 0);
}

// Rows not built yet count at the estimate: a row built because the estimate put it in view, but
// measured so much shorter that it ends above the view, is not left standing at the view's top.
TEST(StatusListView, ARowMeasuredAboveTheViewIsNotLeftOnShow) {
  StatusListView view;
  // Far from the true 40, so each row built on the estimate turns out 260 shorter than the place
  // kept for it, and the rows after it move up.
  view.setEstimatedRowHeight(300);
  view.setRowBuilder([](int row) {
    auto* label = new QLabel(QStringLiteral("Row %1").arg(row));
    label->setFixedHeight(40);
    return label;
  });
  view.resize(400, 400);
  view.show();
  view.showRows(50, Foot::end);
  ASSERT_TRUE(settled(&view));
  QScrollBar* bar = view.list()->verticalScrollBar();
  // The middle leaves unmeasured rows both above and below the view, so its position rests on the
  // estimate.
  bar->setValue(bar->maximum() / 2);
  ASSERT_TRUE(settled(&view));
  // Without this the loop below would pass with no row on show at all.
  ASSERT_FALSE(view.list()->visibleRows().isEmpty());
  const QRect shownArea = view.list()->viewport()->rect();
  for (int row = 0; row < view.list()->rowCount(); ++row) {
    QWidget* built = view.list()->builtRow(row);
    // A row that was never built has no widget, and one that was built and then hidden is allowed;
    // what counts is a row still standing visible.
    if (!built || !built->isVisible()) continue;
    // Two checks, since the list's own account of its visible rows could agree with itself while
    // the widget lies elsewhere. geometry() is in the parent's coordinates, so the second one
    // counts on rows being placed in the viewport's coordinates.
    EXPECT_TRUE(view.list()->visibleRows().contains(row)) << row;
    EXPECT_TRUE(built->geometry().intersects(shownArea)) << row;
  }
}

// Turns the wheel over `widget` as a mouse would: a spontaneous event, handed to notify() as the
// window system's are (sendEvent would mark it synthetic, and Qt does not pass those on to the
// widgets around when nothing scrolls).
void turnWheel(QWidget* widget, int angle) {
  // The middle of the widget, given both in its own and in global coordinates, as the event needs
  // the two to agree. An angle of 120 is one notch of an ordinary wheel, positive when turned away
  // from the user, which is up.
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::instance()->notify(widget, &wheel);
}

// Presses at y 40 and moves in four steps, so the widget sees a drag and not a jump. A distance of
// 120 passes y 70, 100, 130 and 160. Multiplying before dividing keeps the last step exact: a
// distance of 30 gives 7, 15, 22 and 30.
void drag(QWidget* widget, int distance) {
  const QPoint from(100, 40);
  QTest::mousePress(widget, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 4; ++step) QTest::mouseMove(widget, from + QPoint(0, distance * step / 4));
  QTest::mouseRelease(widget, Qt::LeftButton, {}, from + QPoint(0, distance));
}

// What a gesture must lead to, from the top or from a list already scrolled down. The count is
// that of requests, so 0 means that the gesture was understood as something else or was too small.
struct GestureCase {
  const char* name;
  bool scrolledDown;
  std::function<void(StatusListView&)> gesture;
  int refreshes;
};

TEST(PullToRefresh, EachGestureRefreshesOnlyFromTheTop) {
  auto viewport = [](StatusListView& view) { return view.list()->viewport(); };
  const std::vector<GestureCase> cases{
      {"F5", false, [](StatusListView& v) { QTest::keyClick(v.list(), Qt::Key_F5); }, 1},
      {"F5 scrolled down", true, [](StatusListView& v) { QTest::keyClick(v.list(), Qt::Key_F5); }, 1},
      {"two wheel notches up at the top", false,
       [&](StatusListView& v) {
         // One notch alone is listed below with no refresh, so the two cases together fix the
         // threshold: more than one notch and at most two.
         turnWheel(viewport(v), 120);
         turnWheel(viewport(v), 120);
       },
       1},
      {"one notch up at the top", false, [&](StatusListView& v) { turnWheel(viewport(v), 120); }, 0},
      {"notches down at the top", false,
       [&](StatusListView& v) {
         turnWheel(viewport(v), -120);
         turnWheel(viewport(v), -120);
       },
       0},
      {"two notches up scrolled down", true,
       [&](StatusListView& v) {
         turnWheel(viewport(v), 120);
         turnWheel(viewport(v), 120);
       },
       0},
      {"long drag down at the top", false, [&](StatusListView& v) { drag(viewport(v), 120); }, 1},
      {"short drag down at the top", false, [&](StatusListView& v) { drag(viewport(v), 30); }, 0},
      {"long drag up at the top", false, [&](StatusListView& v) { drag(viewport(v), -120); }, 0},
      {"long drag down scrolled down", true, [&](StatusListView& v) { drag(viewport(v), 120); }, 0},
      {"wheel over the empty view", false,
       [](StatusListView& v) {
         // The empty view takes the list's place, so the wheel is turned over the current view
         // instead of the list's viewport; the gesture must work there as well.
         v.showEmpty();
         turnWheel(v.currentView(), 120);
         turnWheel(v.currentView(), 120);
       },
       1},
  };
  for (const GestureCase& row : cases) {
    SCOPED_TRACE(row.name);
    StatusListView view;
    view.setEmptyBox(QStringLiteral("Nothing here"));
    view.setRowBuilder([](int row) {
      auto* label = new QLabel(QStringLiteral("Row %1").arg(row));
      label->setFixedHeight(40);
      return label;
    });
    PullToRefresh* pull = view.enablePullToRefresh(std::chrono::milliseconds(0));
    QSignalSpy refreshes(pull, &PullToRefresh::refreshRequested);
    view.resize(400, 400);
    view.show();
    view.showRows(100, Foot::loading);
    ASSERT_TRUE(settled(&view));
    // One view height down out of 100 * 40 = 4000. From here the wheel and the drag belong to
    // scrolling and must not refresh, while F5 still does.
    if (row.scrolledDown) view.list()->verticalScrollBar()->setValue(400);
    row.gesture(view);
    EXPECT_EQ(refreshes.count(), row.refreshes);
    // Nobody finishes the refresh in this test, so one that was asked for is still running, with
    // its indicator on show, when these lines look.
    EXPECT_EQ(pull->isRefreshing(), row.refreshes > 0);
    EXPECT_EQ(pull->indicator()->isVisible(), row.refreshes > 0);
    // No pull may be left half done, whether it was long enough to refresh or was let go early.
    EXPECT_FALSE(pull->isPulling());
  }
}

// Runs one refresh from start to end with and without a hold. With 0 ms finishRefresh() ends it
// within the call; with 500 ms the refresh counts as running, indicator included, until the hold
// is over.
TEST(PullToRefresh, IndicatorStaysForTheMinimumHoldAndARunningRefreshIsNotAskedAgain) {
  struct Case {
    const char* name;
    int holdMs;
    bool heldAfterFinish;
  };
  const Case cases[] = {{"no hold", 0, false}, {"held", 500, true}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    StatusListView view;
    PullToRefresh* pull = view.enablePullToRefresh(std::chrono::milliseconds(row.holdMs));
    QSignalSpy refreshes(pull, &PullToRefresh::refreshRequested);
    QSignalSpy ended(pull, &PullToRefresh::refreshEnded);
    view.resize(400, 400);
    view.show();
    pull->refresh();
    pull->refresh();  // F5 again while it runs
    EXPECT_EQ(refreshes.count(), 1);
    pull->finishRefresh();
    EXPECT_EQ(pull->isRefreshing(), row.heldAfterFinish);
    EXPECT_EQ(pull->indicator()->isVisible(), row.heldAfterFinish);
    // Waits until the end is signalled and goes on as soon as it is; the 20 seconds are a ceiling
    // for a slow machine, not the time expected. The signal must have come once, not once for each
    // call of refresh().
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
    EXPECT_FALSE(pull->indicator()->isVisible());
    pull->refresh();  // over: a new one may start
    EXPECT_EQ(refreshes.count(), 2);
  }
}

TEST(PullToRefresh, BoundToAPagedListItStartsTheListAfreshAndEndsWithIt) {
  BoundView bound;
  PullToRefresh* pull = bound.view.enablePullToRefresh(std::chrono::milliseconds(0));
  bindPullToRefresh(pull, &bound.list);
  bound.list.refresh(QStringLiteral("maths"));
  bound.list.next();
  ASSERT_TRUE(bound.settle());
  // Two pages are loaded on purpose: the 44 rows falling back to 22 later on shows that the list
  // began again and did not add to what it had.
  ASSERT_EQ(bound.list.rows().size(), 2 * kPageSize);

  // Held from now on, after the first load has passed, so that the loading phase after F5 stays
  // long enough to be looked at.
  bound.pages.held.insert(1);
  QTest::keyClick(bound.view.list(), Qt::Key_F5);
  // The request is noted before the wait at the gate, so it can be seen straight after the key
  // press.
  EXPECT_EQ(bound.pages.asked.back(), 1);
  EXPECT_EQ(bound.view.phase(), Phase::loading);
  EXPECT_TRUE(pull->isRefreshing());
  bound.pages.gate.open();
  ASSERT_TRUE(bound.settle());
  // F5 brings no query of its own, so the list must start afresh with the one it was last given.
  EXPECT_EQ(bound.list.query(), QStringLiteral("maths"));
  EXPECT_EQ(bound.list.rows().size(), kPageSize);
  EXPECT_EQ(bound.view.phase(), Phase::content);
  EXPECT_FALSE(pull->isRefreshing());
}

}  // namespace status_list_view_test
