// The community lists a page at a time against the demo questions and their answer threads: the
// community list of one kind, the member's own questions and a question's answers each reach their
// twenty-third item as the student scrolls to the end, in the service's order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/lists/list_foot_row.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/filters/filter_question_modal.h"
#include "core/theme/app_theme.h"
#include "fake_service/comment_routes.h"
#include "features/comment/data/datasources/comment_remote_datasource_impl.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/community_questions/presentation/pages/answers_page.h"
#include "features/community_questions/presentation/pages/question_page.h"
#include "features/community_questions/presentation/pages/user_question_page.h"
#include "features/community_questions/presentation/widgets/user_ans_card.h"
#include "question_rig.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/test_paths.h"

namespace question_paging_test {

// Scrolls `list` down a screen at a time, as a student does, until it holds `count` rows and the
// foot has settled (reaching the end asks the next page).
bool scrollUntil(StatusListView* list, int count) {
  // Each poll moves the bar one page step, clamped to the current maximum, which grows as rows are
  // added. The count is a lower bound, so callers check the exact number afterwards. Rows alone
  // are not enough: with 22 of 36 questions shown the foot is still in loading mode, and the wait
  // goes on until it leaves that mode.
  return eventually([&] {
    QScrollBar* bar = list->list()->verticalScrollBar();
    bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
    return list->list()->rowCount() >= count && list->footRow()->mode() != ListFootRow::Mode::loading;
  });
}

// The question of a built card of `list`.
qint64 questionAt(StatusListView* list, int row) {
  // A row may have no widget built, and the card may be the row widget itself or sit inside it, so
  // both are tried. Without a card the result is -1, which makes a comparison with a real id fail
  // instead of crashing.
  QWidget* built = list->list()->builtRow(row);
  auto* card = built ? qobject_cast<UserAnsCard*>(built) : nullptr;
  if (!card && built) card = built->findChild<UserAnsCard*>();
  return card ? card->question().questionId : -1;
}

// The ids of the service's list from `offset` on, as the data source reads them.
std::vector<qint64> ids(const Result<SqData>& page) {
  // A failed page gives an empty vector, the same as a page without questions, so callers check
  // the size before they use front().
  std::vector<qint64> out;
  if (page)
    for (const SchoolQuestion& q : page->questions) out.push_back(q.questionId);
  return out;
}

// Nothing but scrolling asks for the second page here: 22 rows come first, then 36. The foot shows
// loading while more is to come and end once the last page is in.
TEST(QuestionPaging, TheCommunityListReachesItsTwentyThirdQuestionAndItsEnd) {
  QuestionRig rig;
  QuestionPage page(QStringLiteral("school_based"), rig.scope, rig.questions, rig.filterdata);
  page.resize(900, 640);
  page.show();
  ASSERT_TRUE(eventually([&] { return page.list()->phase() == StatusListView::Phase::content; }));
  EXPECT_EQ(page.list()->list()->rowCount(), 22);
  EXPECT_EQ(page.list()->footRow()->mode(), ListFootRow::Mode::loading);
  // 36 school based questions: the second page holds the last 14.
  ASSERT_TRUE(scrollUntil(page.list(), 36)) << page.list()->list()->rowCount();
  EXPECT_EQ(page.list()->list()->rowCount(), DemoQuestionRoutes::kQuestionsPerKind);
  EXPECT_EQ(page.list()->footRow()->mode(), ListFootRow::Mode::end);
  // Copied before the test makes its own request below, which would otherwise be counted among the
  // page's two.
  const std::vector<std::string> asked = rig.listQueries();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked.back().find("offset=22"), std::string::npos) << asked.back();
  // The twenty-third is the first of the service's second page (asked here after the page's own).
  const std::vector<qint64> second =
      ids(awaitTask(rig.questionRepository->getSchoolQuestions(1, std::nullopt, 22, 22, std::nullopt, std::nullopt)));
  ASSERT_FALSE(second.empty());
  // Rows count from zero, so row 22 is the twenty-third question and the first one after the page
  // boundary.
  EXPECT_EQ(questionAt(page.list(), 22), second.front());
}

TEST(QuestionPaging, ASearchAfterScrollingStartsAgainFromTheFirstPage) {
  QuestionRig rig;
  QuestionPage page(QStringLiteral("school_based"), rig.scope, rig.questions, rig.filterdata);
  page.resize(900, 640);
  page.show();
  ASSERT_TRUE(eventually([&] { return page.list()->phase() == StatusListView::Phase::content; }));
  ASSERT_TRUE(scrollUntil(page.list(), 36));
  // The search goes straight to the holder, not through the page's field, so the page has to
  // follow a list it did not ask for itself.
  rig.questions->add(FetchSchoolQuestions{22, 0, QStringLiteral("UNILAG"), std::nullopt, 1, std::nullopt});
  ASSERT_TRUE(eventually([&] {
    const auto* loaded = std::get_if<SchoolQuestionLoaded>(&rig.questions->state());
    // Equal counts alone would already hold for the old 36 rows; the second condition makes the
    // wait last until the narrower search result is loaded and shown.
    return loaded && page.list()->list()->rowCount() == loaded->questions.size() &&
           loaded->questions.size() < DemoQuestionRoutes::kQuestionsPerKind;
  }));
  EXPECT_NE(rig.listQueries().back().find("offset=0"), std::string::npos) << rig.listQueries().back();
  EXPECT_NE(rig.listQueries().back().find("search_text=UNILAG"), std::string::npos) << rig.listQueries().back();
}

// Read down both its pages, left under three pages and built again on the way back, the list comes
// back where it was; a new search or filter there then asks only its first page and shows its top.
TEST(QuestionPaging, ANewSearchOrFilterAfterComingBackAsksOnlyItsFirstPageAndShowsTheTop) {
  // Each round builds a fresh rig, so the search and the filter both start from the same state and
  // from their own request log.
  for (const bool filter : {false, true}) {
    SCOPED_TRACE(filter ? "a filter" : "a search");
    QuestionRig rig;
    rig.router->push(QStringLiteral("/question/school_based"));
    // The router destroys this page later; a QPointer turns null when that happens, which the test
    // waits for below instead of holding a dangling pointer.
    QPointer<QuestionPage> left = shownPage<QuestionPage>(rig.window.get());
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(eventually([&] { return left->list()->phase() == StatusListView::Phase::content; }));
    ASSERT_TRUE(scrollUntil(left->list(), DemoQuestionRoutes::kQuestionsPerKind));
    ASSERT_TRUE(settled(rig.window.get()));
    left->list()->list()->verticalScrollBar()->setValue(700);
    // The bar clamps values beyond its maximum, so this proves that the list is tall enough for
    // 700 to be a real position.
    ASSERT_EQ(left->list()->list()->verticalScrollBar()->value(), 700);

    for (const char* location : {"/about", "/contact", "/contact-form"}) rig.router->push(QLatin1String(location));
    ASSERT_TRUE(eventually([&] { return left.isNull(); }));
    // One pop for each of the three pushes, which leads back to the question list, now as a newly
    // built page.
    for (int back = 0; back < 3; ++back) rig.router->pop();
    QPointer<QuestionPage> page = shownPage<QuestionPage>(rig.window.get());
    ASSERT_NE(page, nullptr);
    QScrollBar* bar = page->list()->list()->verticalScrollBar();
    // Both parts are needed: all 36 rows must be back, not just the first page, and the bar must
    // stand where it was left.
    ASSERT_TRUE(eventually([&] {
      return page->list()->list()->rowCount() == DemoQuestionRoutes::kQuestionsPerKind && bar->value() == 700;
    })) << page->list()->list()->rowCount()
        << " rows at " << bar->value();
    ASSERT_TRUE(settled(rig.window.get()));
    // Counted after settling, so that requests made while the page was rebuilt do not mix with
    // those of the new search or filter.
    const std::size_t asked = rig.listQueries().size();

    if (filter) {
      page->showFilter();
      ASSERT_NE(page->filterSheet(), nullptr);
      // Emitted with the sheet's choices untouched; applying them must still start the list again
      // from its first page.
      emit page->filterSheet()->applyRequested();
    } else {
      // Every school question has an "e" in its title: the search finds both pages again.
      page->setSearchOpen(true);
      page->searchField()->lineEdit()->setFocus();
      QTest::keyClicks(page->searchField()->lineEdit(), QStringLiteral("e"));
    }
    // Waits for the request as well as the loaded state, because the holder may still be in the
    // loaded state of the old list when the new search begins.
    ASSERT_TRUE(eventually([&] {
      return rig.listQueries().size() == asked + 1 &&
             std::holds_alternative<SchoolQuestionLoaded>(rig.questions->state());
    }));
    ASSERT_TRUE(settled(rig.window.get()));
    // Checked again after settling: a list that kept its old scroll position or its old page count
    // would ask for a further page in the meantime, and the count would grow.
    EXPECT_EQ(rig.listQueries().size(), asked + 1) << rig.listQueries().back();
    EXPECT_NE(rig.listQueries().back().find("offset=0"), std::string::npos) << rig.listQueries().back();
    // One page of 22, not the 36 rows shown before, and the bar back at the top.
    EXPECT_EQ(page->list()->list()->rowCount(), 22);
    EXPECT_EQ(bar->value(), 0);
  }
}

TEST(QuestionPaging, TheMembersOwnQuestionsReachTheTwentyThird) {
  QuestionRig rig;
  rig.signIn();
  // The demo member asked ten; fourteen more make a second page.
  for (int i = 1; i <= 14; ++i) {
    // Posted through the repository before the page exists, so the page's first fetch already sees
    // all 24 questions: 22 on the first page and 2 on the second.
    const Result<SqCreateData> posted = awaitTask(rig.questionRepository->createQuestion(
        1, false, std::nullopt, QStringLiteral("My own question number %1?").arg(i), true));
    ASSERT_TRUE(posted.has_value()) << i;
  }
  UserQuestionPage page(rig.scope, rig.mine);
  page.resize(900, 640);
  page.show();
  ASSERT_TRUE(eventually([&] { return page.list()->phase() == StatusListView::Phase::content; }));
  EXPECT_EQ(page.list()->list()->rowCount(), 22);
  ASSERT_TRUE(scrollUntil(page.list(), 24)) << page.list()->list()->rowCount();
  EXPECT_EQ(page.list()->list()->rowCount(), 24);
  EXPECT_EQ(page.list()->footRow()->mode(), ListFootRow::Mode::end);
  const std::vector<qint64> second = ids(awaitTask(rig.questionRepository->getMyQuestions(22, 22)));
  // Also guards front() below, since a failed request would give an empty list.
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(questionAt(page.list(), 22), second.front());
  const auto asked = rig.requests("GET", DemoQuestionRoutes::kOwnListPath);
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(asked.back().target.find("offset=22"), std::string::npos) << asked.back().target;
}

TEST(QuestionPaging, AQuestionsAnswersReachTheTwentyThirdOldestFirst) {
  QuestionRig rig;
  // Adds the comment routes to the rig's service, so it must stand before the first answer is
  // posted.
  CommentRoutes comments{rig.service};
  rig.signIn();
  std::shared_ptr<CommentRepository> repository =
      std::make_shared<CommentRepositoryImpl>(std::make_shared<CommentRemoteDatasourceImpl>());
  auto thread = std::make_shared<CommentBloc>(
      std::make_shared<GetComments>(repository), std::make_shared<RateComment>(repository),
      std::make_shared<ReportComment>(repository), std::make_shared<CreateComment>(repository));
  // A question without answers gets 25: three pages of the thread.
  constexpr qint64 kQuestion = 6;
  // Each answer is awaited before the next is posted, so the numbers follow the posting order and
  // the text at a row tells its place in the thread.
  for (int i = 1; i <= 25; ++i) {
    const Result<QString> posted = awaitTask(
        repository->createComment(kQuestion, QStringLiteral("<p>Answer %1</p>").arg(i), Commentable::question, {}, {}));
    ASSERT_TRUE(posted.has_value()) << i;
  }
  AnswersPage page(QString::number(kQuestion), QStringLiteral("false"), thread, rig.authBloc, rig.scope);
  page.resize(520, 680);
  page.show();
  ASSERT_TRUE(eventually([&] { return page.thread()->phase() == StatusListView::Phase::content; }));
  EXPECT_EQ(page.thread()->list()->rowCount(), CommentRoutes::kPerPage);
  // The title already tells the full 25 while the list holds just its first page, so the number
  // cannot be a count of the rows.
  EXPECT_EQ(page.title()->text(), QStringLiteral("Answers (25)"));
  ASSERT_TRUE(scrollUntil(page.thread(), 25)) << page.thread()->list()->rowCount();
  EXPECT_EQ(page.thread()->list()->rowCount(), 25);
  EXPECT_EQ(page.thread()->footRow()->mode(), ListFootRow::Mode::end);
  // Gives an empty string when the row or its card is not built, so a missing card fails the
  // comparison instead of being dereferenced.
  auto textAt = [&](int row) {
    QWidget* built = page.thread()->list()->builtRow(row);
    auto* card = built ? built->findChild<CommentCard*>() : nullptr;
    return card ? card->comment().comment : QString();
  };
  // Oldest first puts answer n at row n - 1: row 22 shows answer 23 and row 0 shows answer 1.
  EXPECT_EQ(textAt(22), QStringLiteral("<p>Answer 23</p>"));
  EXPECT_EQ(textAt(0), QStringLiteral("<p>Answer 1</p>"));
  std::vector<std::optional<std::string>> pages;
  for (const RecordedRequest& r : rig.requests("GET", "/api/comments/v2/question/" + std::to_string(kQuestion)))
    pages.push_back(r.queryValue("c_page"));
  // Each page of the thread is asked once and in order; a repeated or skipped page would change
  // this list.
  EXPECT_EQ(pages, (std::vector<std::optional<std::string>>{"1", "2", "3"}));
}

// The community list scrolled to its end, with the foot that says so, light and dark.
TEST(QuestionPaging, TheListAtItsEndLooksRightInBothLooks) {
  // The application palette set below is shared by the whole process and outlives each rig.
  // Declared first, the guard is destroyed last, after the widgets of both rounds.
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  // Saving an image does not create missing folders, so the folder has to exist before the grab.
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // Set before the rig is built, so that its widgets start out with the colours of the look
    // under test.
    QApplication::setPalette(theme.palette);
    QuestionRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    auto* page = new QuestionPage(QStringLiteral("school_based"), rig.scope, rig.questions, rig.filterdata);
    // The parent takes ownership, so the window deletes the page when the rig goes at the end of
    // the round.
    page->setParent(rig.window.get());
    page->setAutoFillBackground(true);
    page->setGeometry(rig.window->rect());
    page->show();
    page->raise();
    ASSERT_TRUE(eventually([&] { return page->list()->phase() == StatusListView::Phase::content; }));
    ASSERT_TRUE(scrollUntil(page->list(), DemoQuestionRoutes::kQuestionsPerKind));
    // The maximum can still grow while rows are laid out, so the bar is sent to the end on each
    // poll until the foot is really in view.
    ASSERT_TRUE(eventually([&] {
      QScrollBar* bar = page->list()->list()->verticalScrollBar();
      bar->setValue(bar->maximum());
      return page->list()->footRow()->isVisible();
    }));
    // The grab takes whatever is on the window at that moment, so it waits until the window has
    // settled.
    ASSERT_TRUE(settled(rig.window.get()));
    ASSERT_TRUE(rig.window->grab().toImage().save(folder + QStringLiteral("question-list-end") +
                                                  (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
    const std::vector<LookFinding> findings = lookCheck(rig.window.get());
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
  }
}

}  // namespace question_paging_test
