// The end-of-list watcher on a real list view, scrolled by the test.
#include "core/common/paging/end_of_list_watcher.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>

#include "support/eventually.h"

namespace end_of_list_watcher_test {

struct EndOfListWatcherTest : ::testing::Test {
  EndOfListWatcherTest() {
    view.resize(300, 200);
    view.show();
  }
  void addRows(int count) {
    for (int i = 0; i < count; ++i) view.addItem(QStringLiteral("Row %1").arg(view.count() + 1));
    view.doItemsLayout();  // lays out now, so the scroll range follows the rows
  }
  QScrollBar* bar() { return view.verticalScrollBar(); }
  void scrollToEnd() { bar()->setValue(bar()->maximum()); }

  QListWidget view;
  EndOfListWatcher* watcher = new EndOfListWatcher(&view);
  QSignalSpy ends{watcher, &EndOfListWatcher::reachedEnd};
};

TEST_F(EndOfListWatcherTest, FiresOncePerGrowth) {
  addRows(40);
  ASSERT_GT(bar()->maximum(), 0);
  bar()->setValue(bar()->maximum() - 1);
  EXPECT_EQ(ends.count(), 0);  // near the end is not the end
  scrollToEnd();
  EXPECT_EQ(ends.count(), 1);
  bar()->setValue(0);
  scrollToEnd();
  EXPECT_EQ(ends.count(), 1);  // the same end again asks nothing

  const int before = bar()->maximum();
  addRows(20);
  ASSERT_GT(bar()->maximum(), before);
  EXPECT_EQ(ends.count(), 1);  // growing alone is no scroll to the end
  scrollToEnd();
  EXPECT_EQ(ends.count(), 2);
  bar()->setValue(0);
  scrollToEnd();
  EXPECT_EQ(ends.count(), 2);
}

TEST_F(EndOfListWatcherTest, TallerWindowAtTheEndAsksNothingMore) {
  addRows(40);
  scrollToEnd();
  ASSERT_EQ(ends.count(), 1);
  const int before = bar()->maximum();
  view.resize(300, 400);  // the range shrinks and the view stays at its end
  ASSERT_TRUE(eventually([&] { return view.viewport()->height() > 200; }));
  view.doItemsLayout();
  ASSERT_LT(bar()->maximum(), before);
  ASSERT_EQ(bar()->value(), bar()->maximum());
  EXPECT_EQ(ends.count(), 1);
}

TEST_F(EndOfListWatcherTest, ShortListNeverFires) {
  addRows(2);
  EXPECT_EQ(bar()->maximum(), 0);
  scrollToEnd();
  view.scrollToBottom();
  EXPECT_EQ(ends.count(), 0);
}

TEST_F(EndOfListWatcherTest, ListStartedAfreshArmsAgainWhenItGrows) {
  addRows(40);
  scrollToEnd();
  ASSERT_EQ(ends.count(), 1);
  view.clear();  // a new search
  view.doItemsLayout();
  EXPECT_EQ(ends.count(), 1);  // an emptied list is too short to scroll
  addRows(40);
  scrollToEnd();
  EXPECT_EQ(ends.count(), 2);
}

}  // namespace end_of_list_watcher_test
