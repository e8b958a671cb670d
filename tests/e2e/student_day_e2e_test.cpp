// The rest of a student's day in the whole program against the demo service, clicked where the
// texts show on screen at 1280 x 720: the service's settings followed from the start and kept by
// every page, and the screens saved and looked at.

#include <gtest/gtest.h>

#include <atomic>

#include <QLabel>
#include <QTest>
#include <QWidget>

#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/news_routes.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "program_once.h"
#include "runner.h"
#include "student_clicks.h"
#include "student_road_service.h"

namespace student_day_e2e_test {

using namespace e2e;
using namespace student_clicks;

class StudentDay : public StudentRoadService {};

// The service switches "Groups" (38) off: once the start-up fetch is answered, the account menu
// opened from the avatar has no "Groups", though About was never opened.
TEST_F(StudentDay, SettingsFromTheStartSwitchGroupsOffInTheAccountMenu) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  service_.on("GET", "/api/members/start_up_data", FakeReply::json(200, R"({"status":1,"message":"ok","data":{
      "custom_settings":{"app_name":"Kelvora CBT","company_name":"Kelvora Learning Ltd","about":"About",
      "disabled_features":"['38']","emails":["support@kelvora.example"],"phones":["+2348012345678"],
      "website":"https://kelvora.example","app_logo":""}}})"));
  storeDemoMemberSession();
  bool done = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sent("GET", "/api/members/start_up_data").empty(); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen(shown(window, QStringLiteral("appBarAvatar"))); }, kWait));
    ASSERT_TRUE(clickPlace(shown(window, QStringLiteral("appBarAvatar"))));
    QWidget* panel = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (panel = shown(window, QStringLiteral("accountPanel"))) != nullptr; }, kWait));
    // The menu is there, and it follows the service's settings without About being opened.
    ASSERT_TRUE(waitForText(panel, QStringLiteral("Friends")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          panel = shown(window, QStringLiteral("accountPanel"));
          return panel && textShown(panel, QStringLiteral("Friends")) && !textShown(panel, QStringLiteral("Groups"));
        },
        kWait))
        << "the account menu still offers Groups";
    EXPECT_EQ(sent("GET", "/api/members/start_up_data").size(), 1u) << "read once at start";
    atDesignSize(window);
    screenshot(window, QStringLiteral("student-day-settings-account-menu.png"));
    done = true;
  });
  EXPECT_TRUE(done);
}

// The service switches "Groups" (38) off and gives no logo of its own; once that holds, opening
// "All Simulators" (whose page reads the settings again) never drops them: the holder keeps them
// in every state it shows, and the account menu still has no "Groups" afterwards.
TEST_F(StudentDay, AllSimulatorsKeepsTheServicesSettings) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  service_.on("GET", "/api/members/start_up_data", FakeReply::json(200, R"({"status":1,"message":"ok","data":{
      "custom_settings":{"app_name":"Kelvora CBT","company_name":"Kelvora Learning Ltd","about":"About",
      "disabled_features":"['38']","emails":["support@kelvora.example"],"phones":["+2348012345678"],
      "website":"https://kelvora.example","app_logo":""}}})"));
  storeDemoMemberSession();
  bool done = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    auto settings = programHolder<AppCustomizationCubit>(window);
    ASSERT_NE(settings, nullptr);
    const auto groupsOff = [&] {
      const std::optional<QList<int>> off = disabledFeatures(settings->state());
      return off && off->contains(38);
    };
    ASSERT_TRUE(QTest::qWaitFor(groupsOff, kWait)) << "the service's settings never arrived";

    // From the click on "All Simulators" to the page at rest, every turn of the program sees them.
    bool dropped = false;
    ASSERT_TRUE(visitBySidebar(window, QStringLiteral("All Simulators"), QStringLiteral("/test"), kWait, [&] {
      dropped = dropped || !groupsOff();
      return shown(window, QStringLiteral("testPage")) != nullptr;
    }));
    (void)QTest::qWaitFor(
        [&] {
          dropped = dropped || !groupsOff();
          return !std::get<AppCustomizationInitial>(settings->state()).loading &&
                 !shown(window, QStringLiteral("loadingOverlay"));
        },
        kWait);
    ASSERT_TRUE(settled(window));
    EXPECT_FALSE(dropped || !groupsOff()) << "opening All Simulators dropped the service's settings";

    ASSERT_TRUE(clickPlace(shown(window, QStringLiteral("appBarAvatar"))));
    QWidget* panel = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (panel = shown(window, QStringLiteral("accountPanel"))) != nullptr; }, kWait));
    ASSERT_TRUE(waitForText(panel, QStringLiteral("Friends")));
    EXPECT_FALSE(textShown(panel, QStringLiteral("Groups"))) << "Groups came back after All Simulators";
    done = true;
  });
  EXPECT_TRUE(done);
}

class StudentReadsNews : public DemoServiceTest {
 protected:
  NewsRoutes news_{service_};
  CommentRoutes comments_{service_};

  // From the program's start, the discussion of news post 2 (the demo's blog threads are those
  // of posts 1 and 2) opened from the post's "View Discussion".
  static QWidget* openPostDiscussion(QWidget* window) {
    if (!QTest::qWaitFor([&] { return shown(window, QStringLiteral("desktopMainPage")) != nullptr; }, kLongWait))
      return nullptr;
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    if (!router) return nullptr;
    router->pushNamed(QStringLiteral("news-details"), {{QStringLiteral("id"), QStringLiteral("2")}});
    atDesignSize(window);
    if (!clickText(window, QStringLiteral("View Discussion"))) return nullptr;
    QWidget* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = shown(window, QStringLiteral("discussionPage"))) != nullptr; }, kWait))
      return nullptr;
    return page;
  }
};

// The home asks for its news as the program starts; a post opened before that list arrives stays
// on show when it does (the news list and the post share one holder): its body, and its
// "View Discussion", which opens the discussion with the post's archive mark.
TEST_F(StudentReadsNews, APostStaysOnShowWhenTheHomesNewsArriveAfterIt) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const std::string homeNews = NewsRoutes::pageKey(0);
  news_.hold(homeNews);
  bool done = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("desktopMainPage")) != nullptr; }, kLongWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return news_.heldCount(homeNews) > 0; }, kWait)) << "the home asked no news";
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->pushNamed(QStringLiteral("news-details"), {{QStringLiteral("id"), QStringLiteral("2")}});
    auto postShown = [&] {
      return shown(window, QStringLiteral("newsDetailsArea")) && textShown(window, QStringLiteral("View Discussion"));
    };
    ASSERT_TRUE(QTest::qWaitFor(postShown, kWait)) << "the post never showed";
    auto homeCards = [&] {
      int cards = 0;
      for (const QWidget* child : window->findChildren<QWidget*>())
        cards += QLatin1String(child->metaObject()->className()) == QLatin1String("NewsCard");
      return cards;
    };
    const int before = homeCards();
    news_.release(homeNews);
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeCards() > before; }, kWait)) << "the home's news never came";
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(postShown()) << "the post went when the home's news came";
    ASSERT_TRUE(clickText(window, QStringLiteral("View Discussion")));
    QWidget* page = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (page = shown(window, QStringLiteral("discussionPage"))) != nullptr; }, kWait));
    // The post's archive mark went with it: its comments are under "Older Comments".
    EXPECT_NE(waitForLabel(page, [](const QString& text) { return text.contains(QLatin1String("Older Comments")); }),
              nullptr);
    done = true;
  });
  EXPECT_TRUE(done);
}

// A post's discussion whose three comments lie before the post's archive mark: under
// "Discussions (3)" the student is told where they are, not "No comments yet.", and reads them
// from "Older Comments".
TEST_F(StudentReadsNews, AnArchivedDiscussionSaysWhereItsCommentsAre) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool done = false;
  runProgram([&](QWidget* window) {
    QWidget* page = openPostDiscussion(window);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitForText(page, QStringLiteral("Discussions (3)")));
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

// A post's discussion that the service cannot give at first: the student reads that it could not
// be loaded with "Try Again", never the service's bare text, and the second try shows the thread.
TEST_F(StudentReadsNews, ADiscussionThatFailsSaysSoAndTryAgainReadsIt) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  std::atomic<int> refusals{1};
  comments_.setTweak([&refusals](const RecordedRequest& request, FakeReply& reply) {
    if (request.method == "GET" && request.path.rfind("/api/comments/v2/", 0) == 0 && refusals.fetch_sub(1) > 0)
      reply = FakeReply::json(404, R"({"message":"No such route in the fake service"})");
  });
  bool done = false;
  runProgram([&](QWidget* window) {
    QWidget* page = openPostDiscussion(window);
    ASSERT_NE(page, nullptr);
    QLabel* failure = waitForLabel(page, [](const QString& text) {
      return text.startsWith(QLatin1String("This discussion could not be loaded"));
    });
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(textShown(page, QStringLiteral("No such route in the fake service")), nullptr) << "the bare text";
    atDesignSize(window);
    screenshot(window, QStringLiteral("student-day-discussion-failed.png"));
    ASSERT_TRUE(clickText(page, QStringLiteral("Try Again")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return textShown(page, QStringLiteral("Discussions (3)")) != nullptr; }, kWait));
    done = true;
  });
  EXPECT_TRUE(done);
}

}  // namespace student_day_e2e_test
