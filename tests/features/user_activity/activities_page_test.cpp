// The member activities page over the demo service's members: the tab a route opens, each tab's own
// list of its own member and kind, the cards' figures and words, where a tap leads, and the author
// taken from the shared profile only when it is this member's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/state/start_detached.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_links.h"
#include "core/utils/app_tables.h"
#include "features/comment/presentation/widgets/reply_card.h"
#include "features/user_activity/presentation/pages/activities_page.h"
#include "features/user_activity/presentation/widgets/exam_taken_card.h"
#include "features/user_activity/presentation/widgets/user_comment_card.h"
#include "features/user_activity/presentation/widgets/user_news_card.h"
#include "features/user_activity/presentation/widgets/user_question_card.h"
#include "profile_rig.h"
#include "support/app_palette_guard.h"

namespace activities_page_test {

// A tap on the card's own ground, by its top left corner.
void click(QWidget* card) { QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(8, 8)); }

// Every test reaches the page through the router, so the member and tab it gets are the ones in
// the route. Both stay strings, which lets a test pass a malformed tab such as "x".
struct ActivitiesRig : ProfileRig {
  ActivitiesRig() {
    // Stand-ins for the pages a tap leads to, so the route is all that is looked at.
    for (const char* page : {"AnswersPage", "NewsDetailsPage"})
      router->setPageBuilder(QString::fromLatin1(page),
                             [](const RouteMatch& match) { return new QWidget(match.host); });
  }
  // The last route segment is fixed, so only member and tab vary. The cast gives null when the
  // router's current page is another kind, so callers assert on the result before using it.
  ActivitiesPage* open(const QString& member, const QString& tab) {
    router->go(QStringLiteral("/user-activities/") + member + QStringLiteral("/") + tab + QStringLiteral("/comment"));
    return qobject_cast<ActivitiesPage*>(router->currentPage());
  }
  // Waits until the current tab shows its entries, its failure or its empty text.
  static bool settled(ActivitiesPage* page) {
    // A page without a current tab counts as not settled yet. Entries, a failure and an empty list
    // all end the wait, so a caller that cares which one it got checks showing() afterwards.
    return eventually(
        [page] { return page->currentTab() && page->currentTab()->showing() != ActivityListTab::Showing::loading; });
  }
};

// The jamb score is passed as Json so that a row can hold a number, a word or null.
ExamActivity exam(qint64 total, qint64 correct, Json jamb, QList<qint64> subjects = {1}) {
  ExamActivity e;
  e.total_questions = total;
  e.num_correct = correct;
  e.jamb_score = std::move(jamb);
  e.subjects = std::move(subjects);
  return e;
}

TEST(ActivitiesPage, TheRouteTabChoosesTheTabAndAnythingElseOpensComments) {
  // Indexes 0 to 4 are tabs. 7 and -1 are numbers outside that range, "x" and the empty text are
  // no numbers, and all four fall back to 0.
  const std::pair<const char*, int> rows[] = {{"3", 3}, {"0", 0}, {"4", 4}, {"7", 0}, {"-1", 0}, {"x", 0}, {"", 0}};
  for (const auto& [text, index] : rows)
    EXPECT_EQ(ActivitiesPage::tabIndexOf(QString::fromLatin1(text)), index) << text;
  ActivitiesRig rig;
  ActivitiesPage* page = rig.open(QStringLiteral("57"), QStringLiteral("3"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->tabs()->currentIndex(), 3);
  ASSERT_NE(page->currentTab(), nullptr);
  EXPECT_EQ(page->currentTab()->objectName(), QStringLiteral("ExamTab"));
  ASSERT_TRUE(ActivitiesRig::settled(page));
  EXPECT_EQ(page->currentTab()->cards().size(), 3);
  // Going to the same member with another tab text has to move the page off the exams, so a tab
  // kept from the first visit would fail here.
  page = rig.open(QStringLiteral("57"), QStringLiteral("x"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->tabs()->currentIndex(), 0);
  EXPECT_EQ(page->currentTab()->objectName(), QStringLiteral("CommentTab"));
}

// Each tab asks for its kind when it shows; the strip shows the counters the profile loaded.
TEST(ActivitiesPage, EachTabAsksForItsKindAndTheStripShowsTheMembersCounters) {
  ActivitiesRig rig;
  rig.activity->add(FetchUserStat{57});
  // The strip's counts are read right after the page opens, with no wait of their own, so the
  // counters must already be in the state by then.
  ASSERT_TRUE(eventually([&] { return rig.activity->current().statFor(57).total_exams == 3; }));
  ActivitiesPage* page = rig.open(QStringLiteral("57"), QStringLiteral("0"));
  ASSERT_NE(page, nullptr);
  // These are in tab order: 3 comments, 2 news posts, 2 questions, 3 exams and 1 classified. The
  // words below follow the same order, so one index serves both.
  const int counts[] = {3, 2, 2, 3, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(page->tabs()->tabCount(i), counts[i]) << i;
  const char* words[] = {"comment", "blog_new_post", "faq_new_post", "cbt_exam_completed", "classified_new_post"};
  for (int i = 0; i < 5; ++i) {
    page->tabs()->setCurrentIndex(i);
    ASSERT_TRUE(ActivitiesRig::settled(page)) << i;
    EXPECT_EQ(page->currentTab()->showing(), ActivityListTab::Showing::entries) << i;
    EXPECT_FALSE(rig.requests("GET", std::string("/api/members/v2/activities/57/") + words[i]).empty()) << words[i];
  }
  // Back to a tab: it asks again.
  const auto before = rig.requests("GET", "/api/members/v2/activities/57/comment").size();
  page->tabs()->setCurrentIndex(0);
  // The first visit already left at least one request for this path, so only a count that grows
  // proves a new one.
  ASSERT_TRUE(eventually([&] { return rig.requests("GET", "/api/members/v2/activities/57/comment").size() > before; }));
}

// The exams' reply lands after the news tab took over: the news tab still shows its own posts.
TEST(ActivitiesPage, ExamsThenNewsAnsweredOutOfOrderEachTabShowsItsOwnList) {
  ActivitiesRig rig;
  const std::string exams = "/api/members/v2/activities/57/cbt_exam_completed";
  std::atomic<bool> examsAnswered{false};
  // The delay keeps the exams' reply back until after the switch to the news tab. The reply is a
  // valid but empty list, so if it landed in the wrong tab, that tab would stop showing entries
  // and the checks below would fail.
  rig.service.handle("GET", exams, [&](const RecordedRequest&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    examsAnswered = true;
    return FakeReply::json(200, R"({"status":1,"message":"Activities","data":[]})");
  });
  ActivitiesPage* page = rig.open(QStringLiteral("57"), QStringLiteral("3"));
  ASSERT_NE(page, nullptr);
  page->tabs()->setCurrentIndex(1);
  ASSERT_TRUE(eventually([&] { return examsAnswered.load(); }));
  ASSERT_TRUE(ActivitiesRig::settled(page));
  // The flag is raised before the reply is returned, so it does not prove the page has received
  // it. This waits on the window as well; it is a different function from the rig's settled, which
  // looks at the current tab only.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(page->currentTab()->objectName(), QStringLiteral("NewsTab"));
  EXPECT_EQ(page->currentTab()->showing(), ActivityListTab::Showing::entries);
  ASSERT_FALSE(page->currentTab()->cards().isEmpty());
  // The card's type shows that the entries are news posts and not another kind's list.
  EXPECT_NE(qobject_cast<UserNewsCard*>(page->currentTab()->cards().front()), nullptr);
}

TEST(ActivitiesPage, AFailedListShowsItsMessageInPlaceOfTheList) {
  ActivitiesRig rig;
  rig.service.on("GET", "/api/members/v2/activities/57/comment",
                 FakeReply::json(403, R"({"message":"Activities are closed for now"})"));
  ActivitiesPage* page = rig.open(QStringLiteral("57"), QStringLiteral("0"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ActivitiesRig::settled(page));
  EXPECT_EQ(page->currentTab()->showing(), ActivityListTab::Showing::failure);
  EXPECT_EQ(page->currentTab()->message(), QStringLiteral("Activities are closed for now"));
}

// The comments: the second line's fall-backs, and where a tap leads by the commented kind.
TEST(ActivitiesPage, CommentCardsNameTheirItemAndOpenQuestionsAnswersOrTheNewsPost) {
  // The title wins over the question, as the first row has both. With the title empty the question
  // is used, and with neither the line reads "--".
  const std::pair<CommentActivity::Post, const char*> posts[] = {
      {{1, QStringLiteral("A title"), {}, QStringLiteral("A question"), {}}, "A title"},
      {{2, {}, {}, QStringLiteral("A question"), {}}, "A question"},
      {{3, {}, {}, {}, {}}, "--"},
  };
  for (const auto& [post, shown] : posts) EXPECT_EQ(UserCommentCard::itemTitleOf(post), shown);

  ActivitiesRig rig;
  ActivitiesPage* page = rig.open(QStringLiteral("57"), QStringLiteral("0"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ActivitiesRig::settled(page));
  QList<QWidget*> cards = page->currentTab()->cards();
  ASSERT_EQ(cards.size(), 3);
  auto* third = qobject_cast<UserCommentCard*>(cards[2]);
  ASSERT_NE(third, nullptr);
  // The missing item only affects this line; the entry's own title below is still worded.
  EXPECT_EQ(third->itemTitle()->text(), QStringLiteral("--"));
  EXPECT_EQ(third->entryTitle()->text(), QStringLiteral("Comment on a post"));
  // On a question: its answers, ready for another; on a news post: the post.
  click(cards[0]);
  ASSERT_TRUE(eventually([&] { return rig.router->currentLocation() == QStringLiteral("/question/answers/3/true"); }))
      << rig.router->currentLocation().toStdString();
  rig.router->pop();
  // The page and its cards are fetched again after the return, and the list is waited for, so
  // nothing relies on pointers taken before the tap.
  page = qobject_cast<ActivitiesPage*>(rig.router->currentPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ActivitiesRig::settled(page));
  click(page->currentTab()->cards()[1]);
  ASSERT_TRUE(eventually([&] { return rig.router->currentLocation() == QStringLiteral("/news/11"); }))
      << rig.router->currentLocation().toStdString();
}

TEST(ActivitiesPage, ExamCardsRoundHalfAwayFromZeroAndNeverStopOnOddFigures) {
  struct Row {
    ExamActivity exam;
    const char* percent;
    const char* jamb;
  };
  // 7 of 40 is 17.5 and gives 18%, 212.5 gives 213, while 180.4 drops to 180 and 2 of 3 gives 67%.
  // With no questions there is no share to work out, so the percent is "--", but a score of 0 is
  // still shown as "0". A score that is a word or null gives "--".
  const Row rows[] = {
      {exam(40, 7, 212.5), "18%", "213"}, {exam(0, 0, 0), "--", "0"},         {exam(4, 3, 180.4), "75%", "180"},
      {exam(4, 1, "high"), "25%", "--"},  {exam(3, 2, nullptr), "67%", "--"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(examPercentText(row.exam), row.percent);
    EXPECT_EQ(jambScoreText(row.exam), row.jamb);
  }
  EXPECT_EQ(examSubjectsText(exam(1, 1, 1, {})), QStringLiteral("No subjects"));
  // An id that the subject table does not know is left out. Alone it reads like an empty list;
  // next to subject 1 only that subject's title remains.
  EXPECT_EQ(examSubjectsText(exam(1, 1, 1, {999999})), QStringLiteral("No subjects"));
  const QString one = getNewSubjectById(1).title();
  // An empty title would make the comparison below pass for the wrong reason.
  ASSERT_FALSE(one.isEmpty());
  EXPECT_EQ(examSubjectsText(exam(1, 1, 1, {1, 999999})), one);

  ExamTakenCard card(exam(0, 0, 0), ActivityAuthor{});
  EXPECT_EQ(card.percentLabel()->text(), QStringLiteral("--"));
}

TEST(ActivitiesPage, ANewsPostWithoutAPictureShowsNone) {
  UserNewsCard without(QStringLiteral("Study tips"), QStringLiteral("1 March, 2025"), QString(), ActivityAuthor{});
  EXPECT_EQ(without.picture(), nullptr);
  UserNewsCard with(QStringLiteral("Study tips"), QStringLiteral("1 March, 2025"), QStringLiteral("news1.png"),
                    ActivityAuthor{});
  ASSERT_NE(with.picture(), nullptr);
  // The post carries a bare file name and the card makes the full address. Only the end is
  // compared, so the test does not depend on the host.
  EXPECT_TRUE(with.picture()->url().toString().endsWith(QStringLiteral("/storage/blog/news1.png")));
}

TEST(ActivitiesPage, AQuestionTitleInCapitalsIsShownCapitalised) {
  QuestionActivity question;
  question.id = 571;
  question.title = QStringLiteral("CHEMISTRY QUESTION");
  question.question = QStringLiteral("How do I balance a redox equation?");
  UserQuestionCard card(question, ActivityAuthor{});
  // Only the first letter stays a capital, and this applies to the title alone: the question's
  // text is shown as written.
  EXPECT_EQ(card.titleLabel()->text(), QStringLiteral("Chemistry question"));
  EXPECT_EQ(card.questionLabel()->text(), question.question);
}

// The author rows show the held profile only when it is this page's member.
TEST(ActivitiesPage, AnotherMembersHeldProfileGivesThePlaceholderAuthor) {
  ActivitiesRig rig;
  UserProfile* other = rig.openProfile(QStringLiteral("58"));
  ASSERT_NE(other, nullptr);
  // The other member's profile must really be held before the page opens, otherwise the blank name
  // below would prove nothing.
  ASSERT_EQ(other->showing(), UserProfile::Showing::profile);
  ActivitiesPage* page = rig.open(QStringLiteral("57"), QStringLiteral("3"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ActivitiesRig::settled(page));
  auto* card = qobject_cast<ExamTakenCard*>(page->currentTab()->cards().front());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->authorRow()->nameLabel()->text(), QString());
  EXPECT_EQ(card->authorRow()->photo()->url(), QUrl(getUserImage(std::nullopt)));

  // This member's own profile: the name follows at once.
  startDetached(rig.appData->getProfile(57), page, QStringLiteral("test"));
  // The tab and its first card are looked up on each try, with the empty cases guarded, so the
  // wait holds if the cards are replaced meanwhile.
  ASSERT_TRUE(eventually([&] {
    auto* shown = page->currentTab() && !page->currentTab()->cards().isEmpty()
                      ? qobject_cast<ExamTakenCard*>(page->currentTab()->cards().front())
                      : nullptr;
    return shown && shown->authorRow()->nameLabel()->text() == QStringLiteral("Bola Ade");
  }));
}

TEST(ActivitiesPage, LooksRightInBothLooks) {
  // The palette set in the loop belongs to the whole application, so the guard is declared outside
  // the loop to cover both looks.
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // The palette is set before the rig is built, so its widgets start out in the right look, and
    // each look gets a fresh rig.
    QApplication::setPalette(theme.palette);
    ActivitiesRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    ASSERT_NE(rig.openProfile(QStringLiteral("57")), nullptr);
    rig.activity->add(FetchUserStat{57});
    for (int tab = 0; tab < 5; ++tab) {
      ActivitiesPage* page = rig.open(QStringLiteral("57"), QString::number(tab));
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(ActivitiesRig::settled(page));
      rig.shoot(QStringLiteral("activities-page-") + QString::number(tab), dark);
    }
  }
}

}  // namespace activities_page_test
