// The rest of a student's day in the whole program against the demo service, clicked where the
// texts show on screen at 1280 x 720, and the screens saved and looked at.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWidget>

#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/news_routes.h"
#include "fake_service/notification_routes.h"
#include "program_once.h"
#include "runner.h"
#include "student_clicks.h"

namespace student_day_e2e_test {

using namespace e2e;
using namespace student_clicks;

class StudentReadsNews : public DemoServiceTest {
 protected:
  NewsRoutes news_{service_};
  CommentRoutes comments_{service_};
};

// A post's discussion whose three comments lie before the post's archive mark: under
// "Discussions (3)" the student is told where they are, not "No comments yet.", and reads them
// from "Older Comments".
TEST_F(StudentReadsNews, AnArchivedDiscussionSaysWhereItsCommentsAre) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool done = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("desktopMainPage")) != nullptr; }, kLongWait));
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    // The demo's blog threads are those of posts 1 and 2.
    router->pushNamed(QStringLiteral("news-details"), {{QStringLiteral("id"), QStringLiteral("2")}});
    atDesignSize(window);
    ASSERT_TRUE(clickText(window, QStringLiteral("View Discussion")));
    QWidget* page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          page = shown(window, QStringLiteral("discussionPage"));
          return page && textShown(page, QStringLiteral("Discussions (3)"));
        },
        kWait));
    QLabel* empty = waitForLabel(page, [](const QString& text) { return text.startsWith(QLatin1String("No ")); });
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(empty->text(), QStringLiteral("No comments yet."));
    EXPECT_TRUE(empty->text().contains(QLatin1String("Older Comments"))) << empty->text().toStdString();
    atDesignSize(window);
    screenshot(window, QStringLiteral("student-day-discussion-archived.png"));
    ASSERT_TRUE(clickText(page, QStringLiteral("Older Comments")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(page, QStringLiteral("commentBody")) != nullptr; }, kWait));
    done = true;
  });
  EXPECT_TRUE(done);
}

}  // namespace student_day_e2e_test
