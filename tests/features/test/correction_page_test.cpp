// The correction page: each question's chosen and correct options and time, the subject tabs
// with a subject that drew nothing, the number panel, a log that cannot be read, and the way
// to another test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include "correction_fixture.h"

#include "core/theme/app_theme.h"

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/overlay_widget.h"
#include "core/router/app_router.h"
#include "features/test/presentation/pages/correction/correction_question_panel.h"
#include "features/test/presentation/widgets/question_card/question_box.h"
#include "features/test/presentation/widgets/question_card/save_widget.h"
#include "features/test/presentation/widgets/question_card/subject_list_item.h"
#include "support/app_palette_guard.h"

namespace correction_page_test {

using CorrectionPageTest = CorrectionFixture;

struct CardRow {
  qint64 questionId;
  const char* chosen;  // the letter whose radio is filled; "" for none
  const char* time;    // the clock text; "" for no clock
};

QString chosenLetter(const QuestionCorrectionExamCard& card) {
  for (const CorrectionOptionRow* row : card.optionRows())
    if (row->isChosen()) return row->letter();
  return {};
}

TEST_F(CorrectionPageTest, EachTileShowsItsQuestionsChosenAndCorrectOptionsAndTime) {
  ExamCorrectionPage* page = openPage(logExam());
  ASSERT_EQ(page->shownView(), 2);
  EXPECT_EQ(page->timeSpentLabel()->text(), QStringLiteral("1 Hours 5 Mins"));
  EXPECT_EQ(page->panel()->countChip()->text(), QStringLiteral("5 Questions"));
  ASSERT_EQ(page->panel()->tiles().size(), 3);

  // Right, wrong and unanswered: the filled radio on the ticked row, on a crossed row, nowhere.
  const CardRow rows[] = {{11, "A", "5 sec"}, {12, "B", "1 min 15 sec"}, {13, "", ""}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    QTest::mouseClick(page->panel()->tiles()[i], Qt::LeftButton);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->params().questionId, rows[i].questionId);
    EXPECT_EQ(card()->params().number, i + 1);
    EXPECT_EQ(chosenLetter(*card()), QString::fromUtf8(rows[i].chosen));
    ASSERT_EQ(card()->optionRows().size(), 4);
    for (const CorrectionOptionRow* row : card()->optionRows())
      EXPECT_EQ(row->isCorrect(), row->letter() == QLatin1String("A")) << row->letter().toStdString();
    EXPECT_EQ(card()->timeLabel() ? card()->timeLabel()->text() : QString(), QString::fromUtf8(rows[i].time));
    // A logged time comes with the kit's clock drawn before it, not a sign the font may lack.
    const auto* clock = card()->findChild<QLabel*>(QStringLiteral("correctionTimeIcon"));
    EXPECT_EQ(clock != nullptr && !clock->pixmap().isNull(), card()->timeLabel() != nullptr);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(page->panel()->tiles()[t]->isAnswered(), t == i);
  }
}

// The closed panel at 1280 x 720 under the app's style sheet, light and dark: every tile is
// outlined, only the current one is filled, and each lies whole inside the panel's row with no
// scroll bar over it.
TEST_F(CorrectionPageTest, TheClosedPanelOutlinesEveryTileFillsTheCurrentOneAndKeepsThemUncovered) {
  // The look goes on as the program puts it on: the application's palette and the app style sheet.
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    ExamCorrectionPage* page = openPage(logExam());
    ASSERT_EQ(page->shownView(), 2);
    window_->setStyleSheet(theme.styleSheet);
    window_->resize(1280, 720);
    QTest::mouseClick(page->panel()->tiles()[1], Qt::LeftButton);
    ASSERT_TRUE(settled(window_.get()));
    const QColor filled = dark ? QColor(Qt::white) : QColor(0x22, 0x22, 0x2A);
    const QList<QuestionBox*> tiles = page->panel()->tiles();
    ASSERT_EQ(tiles.size(), 3);
    for (int i = 0; i < tiles.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NE(tiles[i]->borderColor().alpha(), 0);
      EXPECT_EQ(tiles[i]->fill() == filled, i == 1);
      // The tile's square (its right and bottom margins aside) is on show in the panel.
      const QRect square(tiles[i]->mapTo(page->panel(), QPoint(0, 0)), QSize(QuestionBox::kSize, QuestionBox::kSize));
      EXPECT_TRUE(page->panel()->rect().contains(square));
      QWidget* viewport = tiles[i]->parentWidget()->parentWidget();
      const QRect shown(viewport->mapTo(page->panel(), QPoint(0, 0)), viewport->size());
      EXPECT_TRUE(shown.contains(square)) << "tile cut off by its row";
      for (QScrollBar* bar : page->panel()->findChildren<QScrollBar*>()) {
        if (!bar->isVisible()) continue;
        const QRect barRect(bar->mapTo(page->panel(), QPoint(0, 0)), bar->size());
        EXPECT_FALSE(barRect.intersects(square)) << "a scroll bar covers the tile";
      }
    }
  }
}

TEST_F(CorrectionPageTest, ASubjectThatDrewNothingStaysAsideAndShowsItsPlaceholderWhenFirst) {
  ExamCorrectionPage* page = openPage(logExam());
  ASSERT_EQ(page->subjectTabs().size(), 3);
  EXPECT_TRUE(page->subjectTabs()[0]->isCurrent());
  QTest::mouseClick(page->subjectTabs()[1], Qt::LeftButton);  // subject 6: nothing to show
  EXPECT_EQ(card()->params().questionId, 11);
  EXPECT_TRUE(page->subjectTabs()[0]->isCurrent());
  QTest::mouseClick(page->subjectTabs()[2], Qt::LeftButton);
  EXPECT_EQ(card()->params().questionId, 31);
  EXPECT_TRUE(page->subjectTabs()[2]->isCurrent());
  EXPECT_EQ(page->panel()->tiles().size(), 2);

  window_.reset();
  page = openPage(logExam(QStringLiteral("jamb"), true));
  ASSERT_EQ(page->shownView(), 2);
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->params().questionId, 0);
  EXPECT_TRUE(card()->optionRows().isEmpty());
  EXPECT_EQ(card()->timeLabel(), nullptr);
  EXPECT_NE(card()->explanationButton(), nullptr);
  EXPECT_EQ(page->panel()->tiles().size(), 1);
}

TEST_F(CorrectionPageTest, ThePlaceholdersBookmarkSavesNothingAndSaysSo) {
  openPage(logExam(QStringLiteral("jamb"), true));
  ASSERT_NE(card(), nullptr);
  ASSERT_EQ(card()->params().questionId, 0);
  QTest::mouseClick(card()->saveWidget(), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return snackText() == QLatin1String("This question is not on this computer yet, so it was not saved."); }));
  const auto rows = awaitTask(sharedDatabase()->customSelect(QStringLiteral("SELECT * FROM saved_questions")));
  EXPECT_TRUE(rows.empty());
}

TEST_F(CorrectionPageTest, TheOpenPanelClosesOnATileAndOnTheDimmingLayer) {
  ExamCorrectionPage* page = openPage(logExam());
  QTest::mouseClick(page->panel()->arrowButton(), Qt::LeftButton);
  EXPECT_TRUE(page->isPanelOpen());
  EXPECT_TRUE(page->overlay()->isOverlayVisible());
  EXPECT_GT(page->panel()->targetHeight(), CorrectionQuestionPanel::kClosedHeight);
  QTest::mouseClick(page->panel()->tiles()[2], Qt::LeftButton);
  EXPECT_FALSE(page->isPanelOpen());
  EXPECT_EQ(card()->params().questionId, 13);
  EXPECT_EQ(page->panel()->targetHeight(), CorrectionQuestionPanel::kClosedHeight);

  page->setPanelOpen(true);
  QTest::mouseClick(page->overlay(), Qt::LeftButton);
  EXPECT_FALSE(page->isPanelOpen());
}

TEST_F(CorrectionPageTest, ALogThatCannotBeReadShowsTheFailure) {
  ExamCorrectionPage* page = openPage(logExam() + 1);
  EXPECT_EQ(page->shownView(), 1);
  EXPECT_EQ(page->failureLabel()->text(), QStringLiteral("Unexpected error"));
}

// The round back control leads back to the result the corrections were opened from, whether the
// correction could be read or not.
TEST_F(CorrectionPageTest, TheBackControlReturnsToTheResult) {
  const qint64 id = logExam();
  for (const qint64 opened : {id, id + 1}) {
    SCOPED_TRACE(opened);
    ExamCorrectionPage* page = openPage(opened);
    AppRouter& router = AppRouter::instance();
    router.go(QStringLiteral("/account/exam-history"));
    router.push(QStringLiteral("/test/exam-performance/%1").arg(opened));
    router.push(QStringLiteral("/test/exam-correction/%1").arg(opened));
    BackWidget* back = page->backButton();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/test/exam-performance/%1").arg(opened));
    EXPECT_EQ(router.depth(), 2);
  }
}

struct AnotherTestCase {
  const char* simulator;
  const char* location;
};
void PrintTo(const AnotherTestCase& c, std::ostream* os) { *os << c.simulator; }

class WriteAnotherTestTest : public CorrectionFixture, public ::testing::WithParamInterface<AnotherTestCase> {};

INSTANTIATE_TEST_SUITE_P(BySimulator, WriteAnotherTestTest,
                         ::testing::Values(AnotherTestCase{"custom", "/custom/simulator-page"},
                                           AnotherTestCase{"waec", "/jamb/simulator-page"},
                                           AnotherTestCase{"challenge", "/jamb/simulator-page"}));

TEST_P(WriteAnotherTestTest, LeadsToTheSimulatorPageOfTheLog) {
  ExamCorrectionPage* page = openPage(logExam(QString::fromLatin1(GetParam().simulator)));
  AppRouter::instance().go(QStringLiteral("/main/0"));
  QTest::mouseClick(page->writeAnotherTestButton(), Qt::LeftButton);
  EXPECT_EQ(AppRouter::instance().currentLocation(), QString::fromLatin1(GetParam().location));
}

}  // namespace correction_page_test
