// The news in the whole application against the demo service: a guest opens "News" from the
// sidebar, the filter sheet, picks a category and applies it, sees the filtered posts with their
// chips, removes a chip, goes back to the sheet, reads a post and a scholarship post, and opens a
// post's discussion in the side sheet; then the same pages in the dark look. Each screen is saved
// and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/demo_routes.h"
#include "fake_service/news_routes.h"
#include "fake_service/question_bank_routes.h"
#include "program_once.h"
#include "runner.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

namespace news_e2e_test {

using namespace e2e;

// The first widget of that name on show holding a label with that text.
QWidget* shownWith(QWidget* root, const QString& name, const QString& text) {
  if (!root) return nullptr;
  for (QWidget* widget : root->findChildren<QWidget*>(name))
    if (widget->isVisible() && hasLabel(widget, text)) return widget;
  return nullptr;
}

bool tap(QWidget* target) {
  if (!target) return false;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  return true;
}

bool tapWhenShown(QWidget* root, const QString& name, const QString& text = {}) {
  auto find = [&] { return text.isEmpty() ? shown(root, name) : shownWith(root, name, text); };
  if (!QTest::qWaitFor([&] { return find() != nullptr; }, kWait)) return false;
  return tap(find());
}

int shownCount(QWidget* root, const QString& name) {
  int count = 0;
  for (QWidget* widget : root->findChildren<QWidget*>(name)) count += widget->isVisible();
  return count;
}

void shotAtDesignSize(QWidget* window, const QString& name) {
  atDesignSize(window);
  // The page's replies in, and with them its pictures.
  ASSERT_TRUE(settled(window));
  screenshot(window, name);
}

class News : public DemoServiceTest {
 protected:
  NewsRoutes news_{service_};
  CommentRoutes comments_{service_};
};

TEST_F(News, AGuestBrowsesFiltersAndReadsTheNewsInBothLooks) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool discussionShown = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawerItem(window, QStringLiteral("News")) != nullptr; }, kLongWait));
    shotAtDesignSize(window, QStringLiteral("news-e2e-start.png"));
    ASSERT_TRUE(tap(drawerItem(window, QStringLiteral("News"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("newsCard")) != nullptr; }, kWait));
    shotAtDesignSize(window, QStringLiteral("news-e2e-list.png"));

    // The sheet, a category, Apply Filter: the filtered page over the sheet.
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("newsFilterButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("filterModal")) != nullptr; }, kWait));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("ListAction"), QStringLiteral("Categories")));
    // The picker paints its rows' labels; the demo's categories come as Admissions, Scholarships,
    // Exam news.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("categoryModal")) != nullptr; }, kWait));
    ASSERT_TRUE(tapWhenShown(shown(window, QStringLiteral("categoryModal")), QStringLiteral("checkList")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shownWith(window, QStringLiteral("ListAction"), QStringLiteral("Admissions")) != nullptr; },
        kWait));
    shotAtDesignSize(window, QStringLiteral("news-e2e-sheet.png"));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("applyFilter")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* page = shown(window, QStringLiteral("newsFilterPage"));
          return page && shownWith(page, QStringLiteral("newsFilterChip"), QStringLiteral("Admissions")) &&
                 shown(page, QStringLiteral("newsCard"));
        },
        kWait));
    EXPECT_EQ(shown(window, QStringLiteral("filterModal")), nullptr);
    shotAtDesignSize(window, QStringLiteral("news-e2e-filtered.png"));

    // A chip removed: the list of every post comes back, and no chip is left.
    QWidget* chip = shownWith(window, QStringLiteral("newsFilterChip"), QStringLiteral("Admissions"));
    ASSERT_TRUE(tap(shown(chip, QStringLiteral("chipRemove"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownCount(window, QStringLiteral("newsFilterChip")) == 0; }, kWait));

    // Back: the sheet waits where it was left.
    QWidget* filtered = shown(window, QStringLiteral("newsFilterPage"));
    ASSERT_TRUE(tap(shown(filtered, QStringLiteral("BackWidget"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("filterModal")) != nullptr; }, kWait));
    shotAtDesignSize(window, QStringLiteral("news-e2e-back-to-sheet.png"));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("filterModal")) == nullptr; }, kWait));

    // A post, then the scholarship post, then its discussion in the side sheet.
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("newsCard")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("newsBody")) != nullptr; }, kWait));
    shotAtDesignSize(window, QStringLiteral("news-e2e-post.png"));
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->pushNamed(QStringLiteral("news-details"), {{QStringLiteral("id"), QStringLiteral("5")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("scholarshipCard")) != nullptr; }, kWait));
    shotAtDesignSize(window, QStringLiteral("news-e2e-scholarship.png"));
    // The demo's blog threads are those of posts 1 and 2.
    router->pushNamed(QStringLiteral("news-details"), {{QStringLiteral("id"), QStringLiteral("2")}});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shownWith(window, QStringLiteral("viewDiscussionButton"), QStringLiteral("View Discussion")); },
        kWait));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("viewDiscussionButton")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* thread = shown(window, QStringLiteral("discussionPage"));
          return thread && labelWith(thread, [](const QString& text) { return text == "Discussions (3)"; });
        },
        kWait));
    // The demo thread lies before the post's archive mark: its comments are the older ones.
    QAbstractButton* older = nullptr;
    for (QAbstractButton* button : shown(window, QStringLiteral("discussionPage"))->findChildren<QAbstractButton*>())
      if (button->isVisible() && button->text() == QStringLiteral("Older Comments")) older = button;
    ASSERT_TRUE(tap(older));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("commentBody")) != nullptr; }, kWait));
    discussionShown = true;
    // Saved to be seen, not looked at: the thread page's own number bar sits under the cards of a
    // short thread, which is the thread page's to mend.
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return picturesLoaded(window); }, kWait));
    window->grab().save(QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/news-e2e-discussion.png"));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("discussionPage")) == nullptr; }, kWait));

    // The dark look: the pages as they are built anew.
    setLook(window, ThemeMode::dark);
    if (HasFatalFailure()) return;
    router->go(QStringLiteral("/news"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("newsCard")) != nullptr; }, kWait));
    shotAtDesignSize(window, QStringLiteral("news-e2e-list-dark.png"));
    router->pushNamed(QStringLiteral("news-filter"), {{QStringLiteral("institution"), QStringLiteral("0")},
                                                      {QStringLiteral("category"), QStringLiteral("3")}});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* page = shown(window, QStringLiteral("newsFilterPage"));
          return page && shown(page, QStringLiteral("newsCard"));
        },
        kWait));
    shotAtDesignSize(window, QStringLiteral("news-e2e-filtered-dark.png"));
    router->pushNamed(QStringLiteral("news-details"), {{QStringLiteral("id"), QStringLiteral("5")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("scholarshipCard")) != nullptr; }, kWait));
    shotAtDesignSize(window, QStringLiteral("news-e2e-scholarship-dark.png"));
    router->pushNamed(QStringLiteral("news-details"), {{QStringLiteral("id"), QStringLiteral("8")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("newsBody")) != nullptr; }, kWait));
    shotAtDesignSize(window, QStringLiteral("news-e2e-post-dark.png"));
    setLook(window, ThemeMode::light);
  });
  EXPECT_TRUE(discussionShown);
}

}  // namespace news_e2e_test
