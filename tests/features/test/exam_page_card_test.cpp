// The question views: which rows and marks the cards and tiles show, and what the exam card's
// option rows do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/storage/memory_preference_store.h"
#include "core/theme/app_theme.h"
#include "core/theme/app_theme_cubit.h"
#include "core/theme/theme_applier.h"
#include "exam_page_fixture.h"
#include "features/test/presentation/pages/exam/exam_countdown.h"
#include "features/test/presentation/widgets/question_card/keyboard_info_modal.h"
#include "features/test/presentation/widgets/question_card/option_row.h"
#include "features/test/presentation/widgets/question_card/question_box.h"
#include "features/test/presentation/widgets/question_card/question_card.h"
#include "features/test/presentation/widgets/question_card/question_exam_card.h"
#include "features/test/presentation/widgets/setup/simulator_header.h"
#include "support/app_palette_guard.h"
#include "support/await.h"
#include "support/settle.h"

// An empty option A switches the whole option list off, even when B to E have text. Option E adds
// a fifth row only when it isn't empty, and the passage needs both the flag and some text.
TEST(ExamPageQuestionCard, ShowsOptionRowsAndThePassageOnlyAsAsked) {
  struct Row {
    const char* name;
    QString optionA, optionE;
    std::optional<QString> passage;
    bool showPassage;
    int rows;
    bool passageShown;
  };
  // B to D are "x" in each case, so the row count turns on A and E alone: A "a" with E empty gives
  // 4, A "a" with E "e" gives 5. A missing passage and an empty one must both leave the passage
  // view null.
  const Row rows[] = {
      {"no options", "", "e", "p", true, 0, true},
      {"four", "a", "", std::nullopt, true, 4, false},
      {"five", "a", "e", "p", false, 5, false},
      {"empty passage", "a", "", "", true, 4, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QuestionCard::Params params;
    params.question = "Q";
    params.number = 3;
    params.optionA = row.optionA;
    params.optionB = params.optionC = params.optionD = "x";
    params.optionE = row.optionE;
    params.passage = row.passage;
    params.showPassage = row.showPassage;
    QuestionCard card(params);
    EXPECT_EQ(card.optionRows().size(), row.rows);
    EXPECT_EQ(card.passageView() != nullptr, row.passageShown);
    EXPECT_EQ(card.photoView(), nullptr);
    // The params name no correct answer and don't ask for one to be shown, so a mark here would
    // mean that a row starts out marked.
    for (const OptionRow* option : card.optionRows()) EXPECT_EQ(option->mark(), OptionRow::Mark::none);
  }
}

TEST(ExamPageQuestionCard, OptionMarksFollowTheLowerCaseCorrectAnswer) {
  struct Row {
    const char* letter;
    const char* correct;
    bool showAnswer, showMissed;
    OptionRow::Mark mark;
  };
  // The row's capital letter is lowered before the comparison, but the correct answer is taken as
  // it stands: "B" matches "b" and doesn't match "B". With only showMissed on, the mark goes to
  // the row that isn't the answer, so A is missed when the answer is "b" and B stays plain.
  const Row rows[] = {
      {"B", "b", true, false, OptionRow::Mark::correct}, {"A", "b", true, false, OptionRow::Mark::none},
      {"B", "B", true, false, OptionRow::Mark::none},    {"A", "b", false, true, OptionRow::Mark::missed},
      {"B", "b", false, true, OptionRow::Mark::none},    {"B", "b", false, false, OptionRow::Mark::none},
  };
  for (const Row& row : rows) {
    // The row is built without a parent, so the test owns it and frees it on each pass.
    std::unique_ptr<OptionRow> option(
        buildOptions(row.letter, "text", Brightness::light, row.correct, row.showAnswer, row.showMissed));
    EXPECT_EQ(option->mark(), row.mark) << row.letter << row.correct << row.showAnswer << row.showMissed;
  }
}

TEST(ExamPageQuestionCard, TilesFillAnsweredDarkAndOutlineTheCurrentOne) {
  struct Row {
    bool current, answered;
    QRgb fill;
    bool outlined;
  };
  // All four pairs of the two flags, to show that they don't mix: the fill depends on answered
  // alone and the outline on current alone. An outline counts as absent when its colour is fully
  // transparent.
  const Row rows[] = {{false, false, 0xFFFFFFFF, false},
                      {true, false, 0xFFFFFFFF, true},
                      {false, true, 0xFF22222A, false},
                      {true, true, 0xFF22222A, true}};
  for (const Row& row : rows) {
    QuestionBox tile({}, "1", row.current, row.answered, false);
    EXPECT_EQ(tile.fill().rgba(), row.fill);
    EXPECT_EQ(tile.borderColor().alpha() != 0, row.outlined);
  }
}

// The views read their colours from the look they are shown in: when the theme turns, the
// countdown's green, the current answered tile and the simulator header's title follow it.
TEST(ExamViewsLook, FollowTheThemeWhenItTurns) {
  // The root owns the three views below. It is declared before the applier, so it is destroyed
  // after it.
  QWidget root;
  // The clock stands still at the epoch, so no time runs off the countdown during the test and a
  // change of its colour can come only from the theme.
  auto* countdown = new ExamCountdown(
      4000, {}, [] { return QDateTime::fromSecsSinceEpoch(0); }, &root);
  auto* tile = new QuestionBox({}, "1", true, true, false, &root);
  auto* header = new SimulatorHeader("JAMB", "Practice", "waec", &root);
  auto* title = header->findChild<QLabel*>("simulatorHeaderTitle");
  ASSERT_NE(title, nullptr);
  root.show();
  // The whole application's look, as the program puts it on; put back when done.
  const AppPaletteGuard restorePalette;
  // The style sheet and font belong to the whole application, so a later test in the same process
  // would inherit them unless they are put back.
  const QString sheet = qApp->styleSheet();
  const QFont font = QApplication::font();
  const auto cubit = std::make_shared<AppThemeCubit>(std::make_shared<MemoryPreferenceStore>());
  ThemeApplier applier(cubit);
  // The spy has to be connected before the first setTheme, or it could miss the signal that the
  // loop waits for.
  QSignalSpy applied(&applier, &ThemeApplier::applied);
  struct Row {
    ThemeMode mode;
    QRgb countdown, tileFill, tileBorder, headerTitle;
  };
  for (const Row& row : {Row{ThemeMode::dark, 0xFF389457, 0xFFFFFFFF, 0xFFA09F9F, 0xFFFAFAFA},
                         Row{ThemeMode::light, 0xFF2A6F41, 0xFF22222A, 0xFF22222A, 0xFF141419}}) {
    SCOPED_TRACE(row.mode == ThemeMode::dark ? "dark" : "light");
    awaitTask(cubit->setTheme(row.mode));
    // wait() counts only signals that arrive after it is called, so the applier must announce the
    // look from the event loop once setTheme has finished. It returns at the first signal; the 20
    // seconds are only an upper limit.
    ASSERT_TRUE(applied.wait(20000));
    EXPECT_TRUE(countdown->styleSheet().contains(kitCss(QColor::fromRgba(row.countdown))))
        << qPrintable(countdown->styleSheet());
    EXPECT_EQ(tile->fill().rgba(), row.tileFill);
    EXPECT_EQ(tile->borderColor().rgba(), row.tileBorder);
    // name() writes the colour without its alpha, so 0xFFFAFAFA is looked for as "#fafafa".
    EXPECT_TRUE(title->styleSheet().contains(QColor::fromRgba(row.headerTitle).name()))
        << qPrintable(title->styleSheet());
  }
  qApp->setStyleSheet(sheet);
  QApplication::setFont(font);
}

TEST_F(ExamPageTest, TheExamCardMarksTheChosenOptionAndAnswersOnATap) {
  QuestionEntity theory = examQuestion(103, 1, "a", "theory");
  openPage(examStart({{1, {examQuestion(101, 1), examQuestion(102, 1), theory}}}));
  // shared_ is empty until openPage builds the cubit, so this copy must come after it. The card
  // then writes to the same exam that answerOf reads.
  auto cubit = shared_;
  QuestionExamCard card({1, "Q", "", "one", "two", "three", "four", "", "a", 101}, cubit);
  ASSERT_EQ(card.optionRows().size(), 4);
  // Index 2 is the third row, letter C. The click lands near the row's corner, so the row itself
  // has to take it and not just its text.
  QTest::mouseClick(card.optionRows()[2], Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(answerOf(101), "C");
  card.refreshMarks();
  // Checks both ways: C is chosen and the other three rows are not.
  for (const ExamOptionRow* row : card.optionRows()) EXPECT_EQ(row->isChosen(), row->letter() == "C");

  ExamCardQuestion theoryData{3, "Explain", "", "", "", "", "", "", "", 103};
  theoryData.isTheory = true;
  theoryData.novelTitle = QStringLiteral("The Novel");
  QuestionExamCard theoryCard(theoryData, cubit);
  EXPECT_TRUE(theoryCard.optionRows().isEmpty());
  ASSERT_NE(theoryCard.theoryChip(), nullptr);
  EXPECT_EQ(theoryCard.theoryChip()->text(), "THEORY");
  ASSERT_NE(theoryCard.novelChip(), nullptr);
  EXPECT_EQ(theoryCard.novelChip()->text(), "From the novel: The Novel");
}

// The header tools are 34-pixel circles inside a window that carries the app-wide style sheet,
// as in the program: each must still draw its icon inside the circle.
TEST_F(ExamPageTest, HeaderToolsDrawTheirIconsUnderTheAppStyleSheet) {
  ExamQuestionPageDesktop* page = openPage(examStart({{1, {examQuestion(101, 1)}}}));
  // Set on the window, the sheet reaches the tools as descendants, so its button rules compete
  // with the tools' own styling.
  window_->setStyleSheet(AppTheme::lightTheme(window_.get()).styleSheet);
  for (const char* name : {"keyboardGuideButton", "saveQuestionButton", "calculatorButton", "fullScreenButton"}) {
    SCOPED_TRACE(name);
    auto* tool = page->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(tool, nullptr);
    const QImage drawn = tool->grab().toImage();
    // Solid dark pixels in the middle of the circle, well inside its light outline (the grab is
    // transparent where nothing is drawn).
    const QRect middle(drawn.width() / 2 - 8, drawn.height() / 2 - 8, 16, 16);
    int ink = 0;
    // For a 34-pixel grab the square runs from 9 to 24 each way. QRect's bottom() and right() are
    // the last pixels inside it, hence <= in both loops.
    for (int y = middle.top(); y <= middle.bottom(); ++y)
      for (int x = middle.left(); x <= middle.right(); ++x) {
        const QRgb pixel = drawn.pixel(x, y);
        // The alpha test is needed because a fully transparent pixel has a grey value of 0 and
        // would otherwise count as dark ink.
        ink += qAlpha(pixel) > 128 && qGray(pixel) < 128 ? 1 : 0;
      }
    EXPECT_GT(ink, 4);
  }
}

// At 1280 x 720 under the app's style sheet, a long question scrolled to its end leaves its last
// option and Previous/Next whole above the floating number panel.
TEST_F(ExamPageTest, TheLastOptionAndTheMovesScrollFullyAboveTheNumberPanel) {
  QuestionEntity question = examQuestion(101, 1);
  for (int i = 0; i < 40; ++i)
    question.question += QStringLiteral("<p>A long passage that the student reads before the options. </p>");
  ExamQuestionPageDesktop* page = openPage(examStart({{1, {question, examQuestion(102, 1)}}}));
  window_->setStyleSheet(AppTheme::lightTheme(window_.get()).styleSheet);
  // openPage leaves the window at 1280 x 860, so the smaller size must be set after it and the
  // layout left to settle before anything is measured.
  window_->resize(1280, 720);
  ASSERT_TRUE(settled(window_.get()));
  auto* area = page->findChild<QScrollArea*>(QStringLiteral("questionArea"));
  QWidget* panel = page->findChild<QWidget*>(QStringLiteral("questionPanel"));
  ASSERT_NE(area, nullptr);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(page->card(), nullptr);
  ASSERT_FALSE(page->card()->optionRows().isEmpty());
  // Without this the test could pass on a page that never needed to scroll.
  ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "the long question should scroll";
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  ASSERT_TRUE(settled(window_.get()));
  // The panel, the viewport and the views have different parents, so each position is mapped to
  // the page before they are compared.
  const int panelTop = panel->mapTo(page, QPoint(0, 0)).y();
  const int viewportTop = area->viewport()->mapTo(page, QPoint(0, 0)).y();
  const std::pair<const char*, QWidget*> views[] = {
      {"last option", page->card()->optionRows().last()},
      {"Previous", page->findChild<QWidget*>(QStringLiteral("previousButton"))},
      {"Next", page->findChild<QWidget*>(QStringLiteral("nextButton"))}};
  for (const auto& [name, view] : views) {
    SCOPED_TRACE(name);
    ASSERT_NE(view, nullptr);
    const QRect placed(view->mapTo(page, QPoint(0, 0)), view->size());
    EXPECT_GE(placed.top(), viewportTop);
    EXPECT_LE(placed.bottom(), panelTop);
  }
}

// The keyboard guide and the quit confirmation at 1280 x 720, light and dark: the guide's title
// and text stand on its own surface (not on the scrim), and the confirmation card stands in the
// middle of the window. Screenshots go to <build>/screenshots for people to look at.
TEST_F(ExamPageTest, TheKeyboardGuideStandsOnItsSurfaceAndTheQuitCardInTheMiddle) {
  const AppPaletteGuard restore;
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // Set before openPage, so the page is built under this look's palette; the guard puts the old
    // one back after both passes.
    QApplication::setPalette(theme.palette);
    ExamQuestionPageDesktop* page = openPage(examStart({{1, {examQuestion(101, 1)}}}));
    window_->setStyleSheet(theme.styleSheet);
    window_->resize(1280, 720);
    ASSERT_TRUE(settled(window_.get()));
    const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");

    page->showKeyboardModal();
    ASSERT_TRUE(waitForSheets(1));
    auto* guide = qobject_cast<KeyboardInfoModal*>(host()->top()->content());
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(settled(window_.get()));
    QImage drawn = window_->grab().toImage();
    drawn.save(folder + QStringLiteral("keyboard-guide-%1.png").arg(look));
    // Mapped to the window because the grab is of the whole window, so these rectangles can be
    // used to pick pixels from it.
    const QRect sheet(guide->mapTo(window_.get(), QPoint(0, 0)), guide->size());
    // Nine tenths of the window's height: 648 of 720.
    EXPECT_EQ(sheet.height(), 720 * 9 / 10);
    for (const char* name : {"keyboardInfoTitle", "keyboardInfoIntro"}) {
      SCOPED_TRACE(name);
      QWidget* part = guide->findChild<QWidget*>(QLatin1String(name));
      ASSERT_NE(part, nullptr);
      const QRect placed(part->mapTo(window_.get(), QPoint(0, 0)), part->size());
      EXPECT_TRUE(sheet.contains(placed));
      // The sample lies six pixels left of the text at its middle height, so it hits the
      // background behind the text and not a letter. A guide without its own surface would show
      // the scrim's colour here.
      EXPECT_EQ(drawn.pixelColor(placed.left() - 6, placed.center().y()).rgb(), guide->surfaceColor().rgb());
    }
    host()->closeTop();
    // The guide must be gone before the quit card opens, or the next wait for one sheet could be
    // met by the guide.
    ASSERT_TRUE(waitForSheets(0));

    page->showQuitConfirmModal();
    ASSERT_TRUE(waitForSheets(1));
    QWidget* confirm = host()->top()->content();
    ASSERT_TRUE(settled(window_.get()));
    window_->grab().save(folder + QStringLiteral("quit-confirm-%1.png").arg(look));
    const QRect card(confirm->mapTo(window_.get(), QPoint(0, 0)), confirm->size());
    // 640 and 360 are half of 1280 and 720. The one pixel of slack is for QRect::center(), which
    // rounds down: a card 400 wide placed exactly in the middle spans 440 to 839 and gives 639.
    EXPECT_LE(std::abs(card.center().x() - 640), 1);
    EXPECT_LE(std::abs(card.center().y() - 360), 1);
    host()->closeTop();
    ASSERT_TRUE(waitForSheets(0));
  }
}
