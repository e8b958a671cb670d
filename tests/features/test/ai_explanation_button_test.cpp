// The AI button's looks and the AI sheet, without the service: who gets the button, the
// loader's pulse, the cross-fade's end states and the sheet's size limits.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/common/widgets/furniture/message_info_box.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "features/test/presentation/widgets/academic_text/academic_text_display.h"
#include "features/test/presentation/widgets/academic_text/typewriter_academic_text_display.h"
#include "features/test/presentation/widgets/ai_explanation/ai_button.h"
#include "features/test/presentation/widgets/ai_explanation/ai_explanation_button.h"
#include "features/test/presentation/widgets/ai_explanation/ai_explanation_modal.h"
#include "features/test/presentation/widgets/ai_explanation/three_dots_loader.h"
#include "support/eventually.h"
#include "support/settle.h"

namespace ai_explanation_button_test {

QuestionEntity objective() {
  QuestionEntity q;
  q.id = q.questionId = 41;
  q.type = QStringLiteral("obj");
  q.question = QStringLiteral("What is 120/2?");
  return q;
}

TEST(AiExplanationButtonOffer, OnlyObjectiveQuestionsOfTheMainBank) {
  struct Row {
    const char* name;
    std::function<void(QuestionEntity&)> change;
    bool offered;
  };
  const Row rows[] = {
      {"objective", [](QuestionEntity&) {}, true},
      {"passage", [](QuestionEntity& q) { q.refId = 5; }, false},
      {"novel", [](QuestionEntity& q) { q.novelId = 3; }, false},
      {"theory", [](QuestionEntity& q) { q.type = QStringLiteral("theory"); }, false},
      {"placeholder", [](QuestionEntity& q) { q = QuestionEntity::placeholder(); }, false},
  };
  QWidget window;
  for (const Row& row : rows) {
    QuestionEntity q = objective();
    row.change(q);
    EXPECT_EQ(AiExplanationButton::offersAiExplanation(q), row.offered) << row.name;
    auto* button = new AiExplanationButton(q, &window);
    window.show();
    EXPECT_EQ(button->isVisible(), row.offered) << row.name;
    // Stepping to another question follows that question.
    button->setQuestion(objective());
    EXPECT_TRUE(button->isVisible()) << row.name;
    delete button;
  }
}

TEST(AiExplanationLoader, DotsGrowOneAfterTheOtherAndStayFullToTheCycleEnd) {
  struct Row {
    int dot;
    qreal t;
    qreal scale;
    qreal opacity;
  };
  const Row rows[] = {
      {0, 0.0, 0.6, 0.4},   {0, 0.55, 1.0, 1.0},  {0, 0.99, 1.0, 1.0},  // dot 0: first 660 ms
      {1, 0.15, 0.6, 0.4},  {1, 0.70, 1.0, 1.0},                        // dot 1: 180 to 840 ms
      {2, 0.30, 0.6, 0.4},  {2, 0.85, 1.0, 1.0},                        // dot 2: 360 to 1020 ms
      {0, 0.275, 0.8, 0.7}, {2, 0.575, 0.8, 0.7},                       // half way, eased symmetrically
  };
  for (const Row& row : rows) {
    EXPECT_NEAR(ThreeDotsLoader::dotScale(row.dot, row.t), row.scale, 1e-6) << row.dot << " at " << row.t;
    EXPECT_NEAR(ThreeDotsLoader::dotOpacity(row.dot, row.t), row.opacity, 1e-6) << row.dot << " at " << row.t;
  }
  // Dot 1 is still small while dot 0 is already growing.
  EXPECT_GT(ThreeDotsLoader::dotScale(0, 0.1), ThreeDotsLoader::dotScale(1, 0.1));
}

TEST(AiExplanationAiButton, LoadingSwapsLabelForLoaderAndIgnoresPresses) {
  QWidget window;
  auto* button = new AiButton(AiExplanationButton::kLabel, {}, 48, 200, &window);
  int presses = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++presses; });
  window.resize(400, 100);
  window.show();
  EXPECT_EQ(button->height(), 48);
  EXPECT_EQ(button->currentKey(), "label");
  EXPECT_FALSE(button->loader()->isVisible());

  for (bool loading : {true, false, true}) {
    button->setLoading(loading);
    const QWidget* outgoing = loading ? button->labelContent() : button->loader();
    const QWidget* incoming = loading ? static_cast<const QWidget*>(button->loader()) : button->labelContent();
    EXPECT_EQ(button->currentKey(), loading ? "loader" : "label");
    EXPECT_TRUE(incoming->isVisible());
    // The outgoing content fades out, then goes.
    EXPECT_TRUE(eventually([&] { return !outgoing->isVisible(); })) << loading;
    EXPECT_EQ(button->loader()->isRunning(), loading);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(presses, loading ? 0 : 1);
    presses = 0;
  }
}

TEST(AiExplanationModalView, OpensAtSevenTenthsDragsWithinLimitsAndCloses) {
  QWidget window;
  window.resize(1000, 1000);
  window.show();
  auto* modal = new AiExplanationModal(QStringLiteral("**B**: 120/2 = 60"));
  OverlaySheet* sheet = OverlayHost::of(&window)->showBottomSheet(modal);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->panelGeometry().height(), 700);
  EXPECT_EQ(modal->findChild<MessageInfoBox*>()->message(), AiExplanationModal::kDisclaimer);
  EXPECT_EQ(modal->typewriter()->text(), "**B**: 120/2 = 60");
  ASSERT_TRUE(settled(&window));
  const QRect text(modal->typewriter()->mapTo(&window, QPoint(0, 0)), modal->typewriter()->size());
  EXPECT_EQ(text.width(), AiExplanationModal::kContentWidth);
  EXPECT_NEAR(text.center().x(), 500, 1);

  struct Row {
    qreal asked;
    int height;
  };
  for (const Row& row : {Row{0.95, 900}, Row{0.1, 300}, Row{0.5, 500}}) {
    modal->setExtent(row.asked);
    EXPECT_TRUE(eventually([&] { return sheet->panelGeometry().height() == row.height; })) << row.asked;
  }

  QPointer<OverlaySheet> open(sheet);
  auto* close = modal->findChild<QWidget*>(QStringLiteral("closeAiSheet"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(17, 17));
  EXPECT_TRUE(!open || open->isClosed());
}

// The sheet as a student sees it at 1280 x 720: once the typing ends, every block of the text is
// laid out at its full height inside the part of the sheet that shows, below the disclaimer.
TEST(AiExplanationModalView, TheTypedTextStandsInTheShownPartOfTheSheet) {
  QWidget window;
  window.resize(1280, 720);
  window.show();
  const QString text = QStringLiteral("# Why B\nHalf of **120** is $60$.\n\n- first\n- second");
  auto* modal = new AiExplanationModal(text);
  ASSERT_NE(OverlayHost::of(&window)->showBottomSheet(modal), nullptr);
  TypewriterAcademicTextDisplay* typewriter = modal->typewriter();
  ASSERT_TRUE(eventually([&] { return !typewriter->isTyping() && typewriter->displayedText() == text; }));
  // The layouts settle over a few turns of the event loop; a display left shorter than its text
  // never grows.
  AcademicTextDisplay* display = typewriter->display();
  EXPECT_TRUE(eventually([&] { return display->height() >= display->heightForWidth(display->width()); }))
      << display->height() << " < " << display->heightForWidth(display->width());

  const auto onWindow = [&](const QWidget* widget) { return QRect(widget->mapTo(&window, QPoint()), widget->size()); };
  // The blocks take their places once the grown display is laid out, which a busy machine may
  // leave for a later turn of the event loop.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        for (int i = 0; i < display->blockCount(); ++i) {
          QWidget* block = display->blockView(i);
          if (block->height() < block->heightForWidth(block->width())) return false;
          if (!onWindow(typewriter->viewport()).contains(onWindow(block))) return false;
        }
        return true;
      },
      20000))
      << "the blocks never took their places";
  const QRect shown = onWindow(typewriter->viewport());
  EXPECT_GE(shown.top(), onWindow(modal->findChild<MessageInfoBox*>()).bottom());
  EXPECT_GE(shown.height(), 200);
  ASSERT_EQ(display->blockCount(), 3);
  for (int i = 0; i < display->blockCount(); ++i) {
    QWidget* block = display->blockView(i);
    ASSERT_TRUE(block->isVisible()) << i;
    const QRect at = onWindow(block);
    EXPECT_GE(at.height(), block->heightForWidth(block->width())) << i;
    EXPECT_GT(at.height(), 10) << i;
    EXPECT_TRUE(shown.contains(at)) << i;
    EXPECT_TRUE(onWindow(display->viewport()).contains(at)) << i;
  }
}

}  // namespace ai_explanation_button_test
