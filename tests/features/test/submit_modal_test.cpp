// The submit confirmation sheet over a page that has the keyboard: its keys, its buttons and
// what reaches the page below while it is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QTextDocument>
#include <QtTest/QTest>
#include <memory>

#include "core/common/widgets/button.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "features/test/presentation/widgets/submit_modal/submit_modal.h"

namespace submit_modal_test {

// The exam page's stand-in: it counts the key presses it receives.
class KeyCountingPage : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    ++presses;
    event->accept();
  }
};

class SubmitModalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->resize(1100, 800);
    page_ = new KeyCountingPage(window_.get());
    page_->setFocusPolicy(Qt::StrongFocus);
    page_->resize(window_->size());
    window_->show();
    QApplication::setActiveWindow(window_.get());
    page_->setFocus();
  }

  // Opens the sheet as the exam page does: "Back to Test" closes it, "Submit Test" only counts.
  SubmitModal* open(const QString& message = SubmitModal::attemptedMessage(12, 50)) {
    auto* modal = new SubmitModal(
        [this] {
          ++cancels_;
          OverlayHost::of(window_.get())->close(modal_);
        },
        [this] { ++confirms_; }, message);
    modal_ = modal;
    OverlayHost::of(window_.get())->showBottomSheet(modal);
    return modal;
  }

  // A key as the user types it: to whatever holds the keyboard.
  static void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
  }

  bool sheetHasKeyboard() {
    return QTest::qWaitFor([this] { return modal_ && QApplication::focusWidget() == modal_; });
  }

  std::unique_ptr<QWidget> window_;
  KeyCountingPage* page_ = nullptr;
  QPointer<SubmitModal> modal_;
  int cancels_ = 0;
  int confirms_ = 0;
};

TEST_F(SubmitModalTest, ShowsTheHeadingTheMessageAsGivenAndTheTwoChoices) {
  SubmitModal* modal = open();
  EXPECT_EQ(modal->findChild<QLabel*>("submitModalTitle")->text(), "Submit Test");
  EXPECT_EQ(modal->messageLabel()->text(), SubmitModal::attemptedMessage(12, 50));
  QTextDocument shown;
  shown.setHtml(modal->messageLabel()->text());
  EXPECT_EQ(shown.toPlainText(), "You have 12 of 50 questions Attempted");
  EXPECT_EQ(modal->backButton()->text(), "Back to Test");
  EXPECT_EQ(modal->submitButton()->text(), "Submit Test");
  EXPECT_LT(modal->backButton()->x(), modal->submitButton()->x());
  EXPECT_EQ(modal->submitButton()->height(), 64);
}

TEST_F(SubmitModalTest, YAndRActInEitherCaseAndNoOtherKeyReachesTheSheetOrThePage) {
  struct Row {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int cancels;
    int confirms;
  };
  const Row rows[] = {
      {"y", Qt::Key_Y, Qt::NoModifier, 0, 1}, {"Y", Qt::Key_Y, Qt::ShiftModifier, 0, 1},
      {"a", Qt::Key_A, Qt::NoModifier, 0, 0}, {"e", Qt::Key_E, Qt::NoModifier, 0, 0},
      {"n", Qt::Key_N, Qt::NoModifier, 0, 0}, {"p", Qt::Key_P, Qt::NoModifier, 0, 0},
      {"s", Qt::Key_S, Qt::NoModifier, 0, 0}, {"S", Qt::Key_S, Qt::ShiftModifier, 0, 0},
      {"r", Qt::Key_R, Qt::NoModifier, 1, 0}, {"R", Qt::Key_R, Qt::ShiftModifier, 1, 0},
  };
  // The page may answer its letters through window shortcuts as well.
  int shortcuts = 0;
  for (const Qt::Key key : {Qt::Key_A, Qt::Key_E, Qt::Key_N, Qt::Key_P, Qt::Key_S}) {
    auto* shortcut = new QShortcut(QKeySequence(key), window_.get());
    QObject::connect(shortcut, &QShortcut::activated, [&shortcuts] { ++shortcuts; });
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    cancels_ = confirms_ = page_->presses = 0;
    open();
    ASSERT_TRUE(sheetHasKeyboard());
    type(row.key, row.modifiers);
    EXPECT_EQ(cancels_, row.cancels);
    EXPECT_EQ(confirms_, row.confirms);
    EXPECT_EQ(page_->presses, 0);
    EXPECT_EQ(shortcuts, 0);
    // Confirming leaves the sheet to the page; here it stays open until R closes it.
    if (row.cancels == 0) type(Qt::Key_R);
    ASSERT_TRUE(QTest::qWaitFor([this] { return modal_.isNull(); }));
  }
  // Without the sheet the page's shortcuts answer again.
  type(Qt::Key_S);
  EXPECT_EQ(shortcuts, 1);
}

TEST_F(SubmitModalTest, ReleasesAndHeldKeyRepeatsDoNothing) {
  SubmitModal* modal = open();
  ASSERT_TRUE(sheetHasKeyboard());
  QTest::keyRelease(modal, Qt::Key_Y);
  QTest::keyRelease(modal, Qt::Key_R);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"), true);
  QApplication::sendEvent(modal, &repeat);
  EXPECT_EQ(confirms_, 0);
  EXPECT_EQ(cancels_, 0);
}

TEST_F(SubmitModalTest, TheButtonsRunTheActionsAndTheKeyboardReturnsToThePage) {
  SubmitModal* modal = open();
  QTest::mouseClick(modal->submitButton(), Qt::LeftButton);
  EXPECT_EQ(confirms_, 1);
  EXPECT_FALSE(modal_.isNull());  // the sheet does not close itself
  ASSERT_TRUE(sheetHasKeyboard());
  QTest::mouseClick(modal->backButton(), Qt::LeftButton);
  EXPECT_EQ(cancels_, 1);
  ASSERT_TRUE(QTest::qWaitFor([this] { return modal_.isNull(); }));
  type(Qt::Key_S);
  EXPECT_EQ(page_->presses, 1);
}

TEST_F(SubmitModalTest, WhileSubmittingNeitherYNorTheButtonSubmitsAgain) {
  SubmitModal* modal = open();
  ASSERT_TRUE(sheetHasKeyboard());
  modal->setSubmitting(true);
  type(Qt::Key_Y);
  QTest::mouseClick(modal->submitButton(), Qt::LeftButton);
  EXPECT_EQ(confirms_, 0);
  EXPECT_TRUE(modal->submitButton()->isLoading());
  // A failed submission shows why and may be tried again.
  modal->setSubmitting(false);
  modal->setErrorText("Could not save the exam");
  EXPECT_EQ(modal->errorText(), "Could not save the exam");
  type(Qt::Key_Y);
  EXPECT_EQ(confirms_, 1);
}

}  // namespace submit_modal_test
