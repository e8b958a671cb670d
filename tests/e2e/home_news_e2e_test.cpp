// The home's news column shows the six posts it asked for, however long the news list it shares
// with the News page grows: after News was opened, paged to its second page and left with Escape,
// the kept home still shows six cards; and with a service that ignores the limit and sends every
// post, the home builds six cards, not one per post.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/news_routes.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "program_once.h"

namespace home_news_e2e_test {

using namespace e2e;

constexpr int kHomePosts = 6;

// The news cards the home's news column holds on show.
int homeNewsCards(QWidget* window) {
  QWidget* column = shown(window, QStringLiteral("homeNewsSection"));
  if (!column) return -1;
  int count = 0;
  for (QWidget* card : column->findChildren<QWidget*>(QStringLiteral("newsCard"))) count += card->isVisible();
  return count;
}

// The news cards on the News page on show.
int newsPageCards(QWidget* window) {
  QWidget* page = shown(window, QStringLiteral("newsPage"));
  if (!page) return 0;
  int count = 0;
  for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("newsCard"))) count += card->isVisible();
  return count;
}

void pressEscape(QWidget* window) {
  QWidget* focused = QApplication::focusWidget();
  QTest::keyClick(focused && focused->window() == window ? focused : window, Qt::Key_Escape);
}

class HomeNews : public DemoServiceTest {
 protected:
  NewsRoutes news_{service_};
};

TEST_F(HomeNews, TheKeptHomeShowsSixPostsAfterTheNewsPageWasPaged) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  if (HasFatalFailure()) return;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeNewsCards(window) == kHomePosts; }, kLongWait))
        << homeNewsCards(window) << " news cards on the home";
    ASSERT_TRUE(settled(window));

    // The column's "View All", as the student taps it.
    QAbstractButton* viewAll = nullptr;
    for (QAbstractButton* button : shown(window, QStringLiteral("homeNewsSection"))->findChildren<QAbstractButton*>())
      if (button->isVisible() && button->text() == QStringLiteral("View All")) viewAll = button;
    ASSERT_NE(viewAll, nullptr);
    QTest::mouseClick(viewAll, Qt::LeftButton, {}, viewAll->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/news"); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return newsPageCards(window) > 0; }, kWait));
    // Down to the end, as the student scrolls, until the second page is on show.
    auto bar = [&]() -> QScrollBar* {
      QWidget* page = shown(window, QStringLiteral("newsPage"));
      for (QAbstractScrollArea* area :
           page ? page->findChildren<QAbstractScrollArea*>() : QList<QAbstractScrollArea*>())
        if (area->isVisible() && area->verticalScrollBar()->maximum() > 0) return area->verticalScrollBar();
      return nullptr;
    };
    auto news = programHolder<NewsBloc>(window);
    ASSERT_NE(news, nullptr);
    const auto posts = [&] { return news->pages().rows().size(); };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          if (QScrollBar* b = bar()) b->setValue(b->maximum());
          return posts() >= 2 * NewsBloc::kFullPage && !news->pages().isLoading();
        },
        kLongWait))
        << posts() << " posts in the news list";
    ASSERT_TRUE(settled(window));

    // Back to the home kept beneath: its column still shows what it asked for.
    pressEscape(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/main/0"); }, kWait));
    // The column may be between two renders as the home comes back on a busy machine: it is read
    // once it shows what it asked for, and once more after the window has settled, as a column that
    // drew every post never comes to six.
    EXPECT_TRUE(QTest::qWaitFor([&] { return homeNewsCards(window) == kHomePosts; }, kLongWait))
        << homeNewsCards(window) << " news cards on the home";
    ASSERT_TRUE(settled(window));
    EXPECT_EQ(homeNewsCards(window), kHomePosts);
    screenshot(window, QStringLiteral("home-news-e2e-back.png"));
  });
}

TEST_F(HomeNews, AReplyThatIgnoresTheLimitBuildsSixCards) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  news_.ignoreLimit();
  storeDemoMemberSession();
  if (HasFatalFailure()) return;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeNewsCards(window) > 0; }, kLongWait));
    ASSERT_TRUE(settled(window));
    // Every post came, and the home shows six of them.
    EXPECT_EQ(homeNewsCards(window), kHomePosts);
  });
}

}  // namespace home_news_e2e_test
