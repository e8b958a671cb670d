// The exam page by the keyboard alone: a passage's options that lie below the question area's end
// are brought into view by the scrolling keys and by Tab, and answered with Space or Enter on the
// option that holds the keyboard, while the exam's own letters still answer, move and scroll back
// to the top; Enter presses the header's tools, Quit and Submit as Space does. The option reached
// at the foot of a long passage is saved in both looks, on a desktop and on a small laptop's
// screen.
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

#include "core/theme/app_theme.h"
#include "exam_page_fixture.h"
#include "features/test/presentation/widgets/question_card/question_exam_card.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/settle.h"

namespace exam_page_keys_test {

// A comprehension question: a passage long enough to push its options below the question area.
QuestionEntity passageQuestion(qint64 id) {
  QuestionEntity question = examQuestion(id, 1);
  QString passage;
  for (int i = 0; i < 9; ++i)
    passage += QStringLiteral(
        "<p>The market at Oja Oba opened before dawn, and the traders who came from the villages beyond the river "
        "set out their baskets of yam, pepper and dried fish while the town still slept. </p>");
  question.content = passage;
  question.question = QStringLiteral("According to the passage, the traders set out their goods");
  question.optionA = QStringLiteral("after the town woke");
  question.optionB = QStringLiteral("while the town still slept");
  question.optionC = QStringLiteral("on the far side of the river");
  question.optionD = QStringLiteral("only on market days");
  return question;
}

class ExamPageKeys : public ExamPageTest {
 protected:
  QScrollArea* area() { return page_->findChild<QScrollArea*>(QStringLiteral("questionArea")); }
  int scrolled() { return area()->verticalScrollBar()->value(); }
  // Whole inside the question area's visible part.
  bool wholeInView(QWidget* widget) {
    QWidget* viewport = area()->viewport();
    return viewport->rect().contains(QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size()));
  }
  ExamOptionRow* option(const QString& letter) {
    for (ExamOptionRow* row : page_->card()->optionRows())
      if (row->letter() == letter) return row;
    return nullptr;
  }
  // Presses Tab until `wanted` holds the keyboard; every control on the way is marked and in view.
  bool tabTo(QWidget* wanted) {
    for (int i = 0; i < 20; ++i) {
      type(Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      if (!focus) return false;
      EXPECT_TRUE(settled(window_.get()));
      QWidget* ring = focus->findChild<QWidget*>(QStringLiteral("focusMark"), Qt::FindDirectChildrenOnly);
      EXPECT_TRUE(ring && ring->isVisible()) << focus->objectName().toStdString() << " holds the keyboard unmarked";
      if (focus == wanted) return true;
    }
    return false;
  }
};

TEST_F(ExamPageKeys, APassagesOptionsComeIntoViewByTheScrollingKeysAndByTab) {
  const AppPaletteGuard restore;
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  for (const QSize size : {QSize(1280, 720), QSize(1024, 600)}) {
    for (const bool dark : {false, true}) {
      const QString name = QStringLiteral("exam-page-passage-option-%1x%2-%3")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(dark ? "dark" : "light");
      SCOPED_TRACE(name.toStdString());
      const ThemeData theme = AppTheme::theme(dark);
      QApplication::setPalette(theme.palette);
      ExamQuestionPageDesktop* page = openPage(examStart({{1, {passageQuestion(101), examQuestion(102, 1)}}}));
      window_->setStyleSheet(theme.styleSheet);
      window_->resize(size);
      ASSERT_TRUE(settled(window_.get()));
      ASSERT_NE(page->card(), nullptr);
      ExamOptionRow* last = option(QStringLiteral("D"));
      ASSERT_NE(last, nullptr);
      ASSERT_FALSE(wholeInView(last)) << "the passage is short enough to show every option";

      // The scrolling keys scroll the question area and stay where they took it.
      const QScrollBar* bar = area()->verticalScrollBar();
      type(Qt::Key_PageDown);
      ASSERT_TRUE(settled(window_.get()));
      EXPECT_GT(scrolled(), 0);
      type(Qt::Key_End);
      ASSERT_TRUE(settled(window_.get()));
      EXPECT_EQ(scrolled(), bar->maximum());
      EXPECT_TRUE(wholeInView(last));
      type(Qt::Key_Home);
      ASSERT_TRUE(settled(window_.get()));
      EXPECT_EQ(scrolled(), 0);
      type(Qt::Key_Down);
      ASSERT_TRUE(settled(window_.get()));
      EXPECT_GT(scrolled(), 0);
      type(Qt::Key_Up);
      ASSERT_TRUE(settled(window_.get()));
      EXPECT_EQ(scrolled(), 0);

      // An answer by its letter still scrolls back to the top.
      type(Qt::Key_End);
      type(Qt::Key_A);
      EXPECT_EQ(answerOf(101), QStringLiteral("A"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return scrolled() == 0; }));

      // Tab reaches the options, each coming whole into view as it takes the keyboard.
      ASSERT_TRUE(tabTo(last)) << "Tab never reached option D";
      ASSERT_TRUE(settled(window_.get()));
      EXPECT_TRUE(wholeInView(last));
      ASSERT_TRUE(window_->grab().toImage().save(folder + name + QStringLiteral(".png")));
      const std::vector<LookFinding> findings = lookCheck(window_.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();

      // Space and Enter answer with the option that holds the keyboard, which stays in view.
      type(Qt::Key_Space);
      ASSERT_TRUE(settled(window_.get()));
      EXPECT_EQ(answerOf(101), QStringLiteral("D"));
      EXPECT_TRUE(wholeInView(last));
      type(Qt::Key_Tab, Qt::ShiftModifier);
      ASSERT_EQ(QApplication::focusWidget(), option(QStringLiteral("C")));
      type(Qt::Key_Return);
      ASSERT_TRUE(settled(window_.get()));
      EXPECT_EQ(answerOf(101), QStringLiteral("C"));
      EXPECT_TRUE(wholeInView(option(QStringLiteral("C"))));

      // N moves on from there: the next question from its top, its letters heard by the page.
      type(Qt::Key_N);
      ASSERT_TRUE(QTest::qWaitFor([&] { return running().currQuestionIndex == 1 && scrolled() == 0; }));
      EXPECT_EQ(QApplication::focusWidget(), page);
      type(Qt::Key_B);
      EXPECT_EQ(answerOf(102), QStringLiteral("B"));
      window_.reset();
    }
  }
}

// Tab reaches the header's tools, Quit and Submit, and Enter opens what each opens, as Space does.
TEST_F(ExamPageKeys, EnterPressesTheToolsQuitAndSubmit) {
  const std::pair<const char*, const char*> rows[] = {{"keyboardGuideButton", "keyboardInfoModal"},
                                                      {"calculatorButton", "calculatorModal"},
                                                      {"quitButton", "quitConfirmModal"},
                                                      {"submitButton", "submitModal"}};
  for (const auto& [control, sheet] : rows) {
    SCOPED_TRACE(control);
    openPage(examStart({{1, examQuestions(1, 101, 3)}}));
    QWidget* wanted = page_->findChild<QWidget*>(QLatin1String(control));
    ASSERT_NE(wanted, nullptr);
    ASSERT_TRUE(tabTo(wanted));
    type(Qt::Key_Return);
    ASSERT_TRUE(waitForSheets(1));
    ASSERT_NE(host()->top(), nullptr);
    EXPECT_EQ(host()->top()->content()->objectName().toStdString(), sheet);
    EXPECT_EQ(running().examState, ExamState::started);
    while (host()->closeTop()) {
    }
    window_.reset();
  }
}

}  // namespace exam_page_keys_test
