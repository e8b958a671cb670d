// The past-question reader over real parts: both panels under a provider scope with the real
// holders on a seeded bank of 45 Mathematics questions of a novel (plus 5 others), driven as a
// student drives them; the search's wait is moved on by hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <chrono>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/theme/app_theme.h"
#include "features/study/presentation/pages/past_questions/desktop_past_question_main_page.h"
#include "features/study/presentation/pages/past_questions/past_question_page_desktop.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/test/presentation/widgets/question_card/question_box.h"
#include "features/test/presentation/widgets/question_card/question_card.h"
#include "features/test/presentation/widgets/question_card/save_widget.h"
#include "past_question_fixture.h"
#include "support/app_palette_guard.h"
#include "support/hand_timer.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace past_question_reader_test {

using std::chrono::milliseconds;

// Serves as both the stored title and the title handed to the page, so the heading check compares
// like with like.
const QString kNovel = QStringLiteral("The Lekki Headmaster");

// Joins the seeded store to the two panels. A test seeds or stores a bank, calls open() and then
// makes a request, since the panels show what the holder publishes. The raw pointers are set by
// open() and are null before it; the widgets behind them live under `scope` and the timer belongs
// to the reader, so none may be used once the scope is gone.
struct ReaderFixture : PastQuestionFixture {
  std::shared_ptr<SystemUserCubit> systemUsers = std::make_shared<SystemUserCubit>();
  std::shared_ptr<SaveQuestionCubit> saved;
  std::unique_ptr<ProviderScope> scope;
  DesktopPastQuestionMainPage* frame = nullptr;
  PastQuestionPageDesktop* reader = nullptr;
  HandTimer* timer = nullptr;
  // Counts the holder's changes from the end of open() on; tests compare it before and after an
  // action to see whether a page was loaded.
  int published = 0;

  // 1 to 45: JAMB objective Mathematics of novel 7 ("Question <n>"); 1 and 2 share passage 1, 3
  // has passage 2. 46 to 50: JAMB objective English without a novel.
  void seed() {
    insertNovel(7, kNovel);
    insertPassage(1, QStringLiteral("Passage one."));
    insertPassage(2, QStringLiteral("Passage two."));
    for (qint64 id = 1; id <= 50; ++id)
      insert({.id = id,
              .subject = id <= 45 ? 1 : 2,
              .refId = id <= 2   ? 1
                       : id == 3 ? 2
                                 : 0,
              .novelId = id <= 45 ? 7 : 0});
  }

  void open(QVariantMap extra = {}, const QString& styleSheet = {}) {
    // Only the local source is given; the other parts are null, so the bookmark actions used here
    // have to get by with the store.
    auto questions = std::make_shared<QuestionRepositoryImpl>(nullptr, local, nullptr, nullptr);
    saved = std::make_shared<SaveQuestionCubit>(
        std::make_shared<ClearQuestion>(questions), std::make_shared<DeleteQuestion>(questions),
        std::make_shared<GetSavedQuestions>(questions), std::make_shared<SaveQuestion>(questions), systemUsers);
    // Local copies let the provider callbacks share ownership of the holders without capturing the
    // fixture.
    auto holder = cubit;
    auto bookmarks = saved;
    scope = std::make_unique<ProviderScope>(
        std::vector<Provider>{Provider::of<PastQuestionsCubit>([holder] { return holder; }),
                              Provider::of<SaveQuestionCubit>([bookmarks] { return bookmarks; })});
    scope->setStyleSheet(styleSheet);
    auto manual = std::make_unique<HandTimer>();
    // The pointer is taken before the move, which leaves `manual` empty. The reader owns the timer
    // from then on, and the test fires it through this pointer.
    timer = manual.get();
    // The reader comes first because the frame takes it as its content.
    reader = new PastQuestionPageDesktop(extra, scope.get(), std::move(manual));
    frame = new DesktopPastQuestionMainPage(reader, extra, scope.get());
    scope->setChild(frame);
    scope->resize(1280, 720);
    scope->show();
    QObject::connect(cubit.get(), &StateNotifier::changed, [this] { ++published; });
  }
  // Takes the widgets down while the holders and the store they use are still alive.
  ~ReaderFixture() { scope.reset(); }

  // Waits for `n` more published pages.
  bool settle(int n) {
    // The target counts from the moment of the call, so a page published earlier does not help.
    // Call it straight after the action, without running the event loop in between; it returns
    // false after 20 seconds.
    const int target = published + n;
    return QTest::qWaitFor([&] { return published >= target; }, 20000);
  }
  QList<int> filledBoxes() const {
    QList<int> filled;
    for (const QuestionBox* box : frame->boxes())
      if (box->isAnswered()) filled << box->label().toInt();
    return filled;
  }
  // Needs the holder to be in its past-question state, since the pointer is not checked.
  const PastQuestionsInitial& state() const { return *pastState(); }
  // Types at the cursor without clearing the field: "Question" followed by " 4" leaves "Question
  // 4".
  void typeSearch(const QString& text) {
    QLineEdit* line = reader->searchField()->lineEdit();
    line->setFocus();
    QTest::keyClicks(line, text);
  }
  void tapBox(int page) {
    // Pages count from 1 and the list from 0, so page 3 is the box at index 2. The box must exist.
    QuestionBox* box = frame->boxes().at(page - 1);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
  }
};

QList<int> span(int from, int to) {
  QList<int> values;
  for (int v = from; v <= to; ++v) values << v;
  return values;
}

// A card's number is its place in the whole result, not the question's id: page 3 shows 41 to 45,
// while a search that finds ids 4 and 40 to 45 shows 1 to 7.
QList<int> cardNumbers(const ReaderFixture& f) {
  QList<int> found;
  for (const QuestionCard* card : f.reader->cards()) found << card->number();
  return found;
}

// Offset and page must agree, as the query goes by the offset and the boxes by the page: page 3
// starts at offset 40.
PastQuestionParams mathsPage(int page) { return {.subject = 1, .offset = (page - 1) * 20, .page = page}; }

TEST(PastQuestionReader, PagesOfTwentyAreBoxedAndABoxLoadsAndFillsItsPage) {
  ReaderFixture f;
  f.seed();
  f.open();
  ASSERT_EQ(f.request(mathsPage(1)), PastQuestionStatus::hasData);
  EXPECT_EQ(f.frame->headings(), QStringList{QStringLiteral("Mathematics")});
  EXPECT_EQ(f.frame->countText(), QStringLiteral("45 Questions"));
  // 45 questions at 20 a page make two full pages and a third with five.
  ASSERT_EQ(f.frame->boxes().size(), 3);
  EXPECT_EQ(f.filledBoxes(), QList<int>{1});
  EXPECT_EQ(f.reader->cards().size(), 20);

  f.tapBox(3);
  ASSERT_TRUE(f.settle(1));
  EXPECT_EQ(cardNumbers(f), span(41, 45));
  f.tapBox(2);
  ASSERT_TRUE(f.settle(1));
  EXPECT_EQ(f.state().page, 2);
  EXPECT_EQ(f.filledBoxes(), QList<int>{2});
  EXPECT_EQ(cardNumbers(f), span(21, 40));
  // Rows were stored in id order, so an offset of 20 starts at id 21 and the numbers match the
  // ids.
  EXPECT_EQ(f.state().questionData->questions.front().id, 21);
}

// The index is the place on the loaded page, so index 19 on page 1 is question 20 and index 4 on
// page 3 is question 45. Crossing a page edge loads the neighbouring page and closes the sheet; a
// step inside the page only changes the question shown and makes no request.
TEST(PastQuestionReader, TheSheetWalksInsideAPageAndCrossesToTheNextOrPrevious) {
  struct Row {
    const char* name;
    int page;
    int index;
    bool next;
    bool disabled;    // the pressed button is off
    int loadedPage;   // 0: no request
    int shownNumber;  // the sheet's number afterwards (while open)
  };
  const Row rows[] = {
      {"next at 20 loads page 2", 1, 19, true, false, 2, 0}, {"previous at 21 loads page 1", 2, 0, false, false, 1, 0},
      {"next is off at 45", 3, 4, true, true, 0, 45},        {"previous is off at 1", 1, 0, false, true, 0, 1},
      {"next at 7 shows 8", 1, 6, true, false, 0, 8},        {"previous at 8 shows 7", 1, 7, false, false, 0, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReaderFixture f;
    f.seed();
    f.open();
    ASSERT_EQ(f.request(mathsPage(row.page)), PastQuestionStatus::hasData);
    f.reader->showExplanationModal(row.index);
    ExplanationModal* sheet = f.reader->explanation();
    ASSERT_NE(sheet, nullptr);
    Button* button = row.next ? sheet->nextButton() : sheet->previousButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isDisabled(), row.disabled);
    const int before = f.published;
    // With the button off nothing is called, and the row then checks that the sheet still shows
    // the same question.
    if (!row.disabled) row.next ? sheet->goNext() : sheet->goPrevious();
    if (row.loadedPage) {
      ASSERT_TRUE(f.settle(1));
      EXPECT_EQ(f.state().page, row.loadedPage);
      EXPECT_EQ(f.reader->explanation(), nullptr);
      EXPECT_EQ(f.reader->currentPage(), row.loadedPage);
    } else {
      // Lets pending work finish first, so that an unwanted request would have shown up in the
      // count.
      ASSERT_TRUE(settled(f.scope.get()));
      EXPECT_EQ(f.published, before);
      ASSERT_NE(f.reader->explanation(), nullptr);
      EXPECT_EQ(f.reader->explanation()->number(), row.shownNumber);
      EXPECT_EQ(f.reader->explanation()->question().id, row.shownNumber);
    }
  }
}

TEST(PastQuestionReader, QuickTypingSendsOneSearchForPageOneAndBoxesKeepTheText) {
  ReaderFixture f;
  f.seed();
  f.open();
  // Starts on page 2, so the later check for page 1 proves that a search goes back to the start.
  ASSERT_EQ(f.request(mathsPage(2)), PastQuestionStatus::hasData);
  const int before = f.published;
  // Matches the end of "Question" with the number after it. "Question 14" does not match, and 46
  // to 49 would but belong to English, so a lost subject filter would give 11 instead of 7.
  f.typeSearch(QStringLiteral("n 4"));
  ASSERT_TRUE(settled(f.scope.get()));
  EXPECT_EQ(f.published, before);  // nothing before the pause
  f.timer->fire();
  ASSERT_TRUE(f.settle(1));
  // Waits once more after the first answer, so a second search sent for the same typing would be
  // noticed.
  ASSERT_TRUE(settled(f.scope.get()));
  EXPECT_EQ(f.published, before + 1);
  // "Question 4" and "Question 40" to "Question 45".
  EXPECT_EQ(f.state().questionData->count, 7);
  EXPECT_EQ(f.state().page, 1);
  EXPECT_EQ(f.filledBoxes(), QList<int>{1});
  EXPECT_EQ(cardNumbers(f), span(1, 7));

  // Tapping the box sends a new request; had it dropped the text, the count would go back to 45.
  f.tapBox(1);
  ASSERT_TRUE(f.settle(1));
  EXPECT_EQ(f.state().questionData->count, 7);
}

TEST(PastQuestionReader, ASlowSearchFollowedByAFastOneShowsTheFastOnesText) {
  ReaderFixture f;
  f.seed();
  f.open();
  ASSERT_EQ(f.request(mathsPage(1)), PastQuestionStatus::hasData);
  f.typeSearch(QStringLiteral("Question"));
  f.timer->fire();  // a broad search, still reading
  f.typeSearch(QStringLiteral(" 4"));
  f.timer->fire();  // a narrow one made after it
  // Both searches must publish before the check, otherwise it could pass or fail on the broad
  // one's 45 rows.
  ASSERT_TRUE(f.settle(2));
  EXPECT_EQ(f.reader->searchText(), QStringLiteral("Question 4"));
  EXPECT_EQ(f.state().questionData->count, 7);
  EXPECT_EQ(f.reader->cards().size(), 7);
}

TEST(PastQuestionReader, ARunOfQuestionsOnOnePassageShowsItOnce) {
  ReaderFixture f;
  f.seed();
  f.open();
  ASSERT_EQ(f.request(mathsPage(1)), PastQuestionStatus::hasData);
  const QList<QuestionCard*>& cards = f.reader->cards();
  ASSERT_GE(cards.size(), 4);
  // Cards 0 and 1 share passage 1, so only the first shows it; card 2 starts a new passage and
  // shows its own.
  EXPECT_NE(cards[0]->passageView(), nullptr);
  EXPECT_EQ(cards[1]->passageView(), nullptr);
  EXPECT_NE(cards[2]->passageView(), nullptr);
  EXPECT_EQ(cards[3]->passageView(), nullptr);  // no passage at all
}

TEST(PastQuestionReader, FromANovelThePanelNamesItAndEveryRequestKeepsItsId) {
  ReaderFixture f;
  f.seed();
  f.open(QVariantMap{{QStringLiteral("novel_title"), kNovel}, {QStringLiteral("id"), 7}});
  ASSERT_EQ(f.request({.type = QStringLiteral("jamb"), .questionType = QStringLiteral("obj"), .novelId = 7, .page = 1}),
            PastQuestionStatus::hasData);
  EXPECT_EQ(f.frame->headings(), QStringList{kNovel});
  // The pills turn the stored codes "obj" and "jamb" into readable text.
  EXPECT_EQ(f.frame->pills(), (QStringList{"Questions Type Objective", "Exam Type JAMB"}));
  f.tapBox(2);
  ASSERT_TRUE(f.settle(1));
  EXPECT_EQ(f.state().questionData->count, 45);  // 50 without the novel
  // All 50 seeded texts contain this word, so a count of 45 shows that the search still carries
  // the novel's id.
  f.typeSearch(QStringLiteral("Question"));
  f.timer->fire();
  ASSERT_TRUE(f.settle(1));
  EXPECT_EQ(f.state().questionData->count, 45);
}

TEST(PastQuestionReader, ABookmarkShowsItsMessage) {
  ReaderFixture f;
  f.seed();
  f.open();
  ASSERT_EQ(f.request(mathsPage(1)), PastQuestionStatus::hasData);
  SaveWidget* save = f.reader->cards().front()->saveWidget();
  ASSERT_NE(save, nullptr);
  QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
  // The message may arrive after the click has returned, so the test waits for it instead of
  // looking at once.
  ASSERT_TRUE(QTest::qWaitFor([] { return SnackBar::current() != nullptr; }, 20000));
  EXPECT_FALSE(SnackBar::current()->message().isEmpty());
}

// ---- The demo bank, as a student sees it ----

void shoot(ReaderFixture& f, const QString& name, bool dark) {
  // The page and any sheet on it at rest: pages read, sheets slid in, layouts done.
  ASSERT_TRUE(settled(f.scope.get())) << name.toStdString();
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  // Saving a picture does not create missing folders, so the folder is made first.
  QDir().mkpath(folder);
  f.scope->grab().save(folder + QStringLiteral("past-questions-%1-%2.png").arg(name, dark ? "dark" : "light"));
  // Runs after the picture is saved, so a failing look still leaves an image to inspect.
  const std::vector<LookFinding> findings = lookCheck(f.scope.get());
  EXPECT_TRUE(findings.empty()) << name.toStdString() << "\n" << describe(findings).toStdString();
}

TEST(PastQuestionReaderLook, MathematicsOfTheDemoBankWithItsExplanation) {
  // Declared outside the loop, so the application's palette is put back after both themes, even
  // when an assertion ends the test early.
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // Set before the widgets are made, so they start out with the theme's colours.
    QApplication::setPalette(theme.palette);
    ReaderFixture f;
    // Takes the place of seed(): the demo questions are read from the source tree into this
    // fixture's empty store.
    f.store(loadDemoQuestionBank(QDir(QString::fromUtf8(sourceFolder()))
                                     .filePath(QStringLiteral("tools/fake_service/data/question_bank"))
                                     .toStdString()));
    f.open({}, theme.styleSheet);
    ASSERT_EQ(
        f.request({.subject = 1, .type = QStringLiteral("jamb"), .questionType = QStringLiteral("obj"), .page = 1}),
        PastQuestionStatus::hasData);
    shoot(f, QStringLiteral("reader"), dark);
    f.reader->showExplanationModal(0);
    ASSERT_NE(f.reader->explanation(), nullptr);
    shoot(f, QStringLiteral("explanation"), dark);
  }
}

}  // namespace past_question_reader_test
