// The ring around the control that holds the keyboard: shown while the student works with the
// keys, gone after a click, never around a text field or a widget that only listens for keys; and
// the hand-drawn controls that Tab reaches and Space or Enter taps.
#include "core/common/widgets/furniture/focus_mark.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/theme/app_theme.h"
#include "support/eventually.h"

namespace focus_mark_test {

QWidget* ringOn(QWidget* control) { return control->findChild<QWidget*>(QStringLiteral("focusMark")); }

bool ringShownOn(QWidget* control) {
  QWidget* ring = ringOn(control);
  return ring && ring->isVisible() && ring->geometry() == control->rect();
}

class FocusMarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FocusMarks::listen();
    auto* row = new QHBoxLayout(&window_);
    card_ = new QWidget(&window_);
    card_->setFixedSize(160, 80);
    tapsOnKeys(card_, [this] { ++taps_; });
    field_ = new QLineEdit(&window_);
    button_ = new QPushButton(QStringLiteral("Go"), &window_);
    listener_ = new QWidget(&window_);
    listener_->setFixedSize(40, 40);
    listener_->setFocusPolicy(Qt::StrongFocus);
    listener_->setProperty("focusMark", false);
    for (QWidget* widget : {card_, static_cast<QWidget*>(field_), static_cast<QWidget*>(button_), listener_})
      row->addWidget(widget);
    window_.resize(600, 120);
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  void tab() { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window_, Qt::Key_Tab); }

  QWidget window_;
  QWidget* card_ = nullptr;
  QLineEdit* field_ = nullptr;
  QPushButton* button_ = nullptr;
  QWidget* listener_ = nullptr;
  int taps_ = 0;
};

TEST_F(FocusMarkTest, TabMarksEachControlAndAClickTakesTheMarkAway) {
  // The window gave its first control the keyboard on its own: unmarked until a key is used.
  card_->setFocus(Qt::ActiveWindowFocusReason);
  ASSERT_TRUE(eventually([&] { return card_->hasFocus(); }));
  QTest::mouseClick(&window_, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_FALSE(FocusMarks::shown());
  QTest::keyClick(card_, Qt::Key_Shift);
  EXPECT_TRUE(ringShownOn(card_));
  EXPECT_TRUE(FocusMarks::shown());

  // A text field shows its caret, not a ring; the button after it has the ring again.
  tab();
  ASSERT_EQ(QApplication::focusWidget(), field_);
  EXPECT_FALSE(FocusMarks::shown());
  tab();
  ASSERT_EQ(QApplication::focusWidget(), button_);
  EXPECT_TRUE(ringShownOn(button_));
  // A widget that takes the keyboard only to hear its keys has none.
  tab();
  ASSERT_EQ(QApplication::focusWidget(), listener_);
  EXPECT_FALSE(FocusMarks::shown());

  // The mouse: a click leaves no ring behind, and the next key brings it back.
  QTest::mouseClick(button_, Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return button_->hasFocus(); }));
  EXPECT_FALSE(FocusMarks::shown());
  QTest::keyClick(button_, Qt::Key_Shift);
  EXPECT_TRUE(ringShownOn(button_));

  // The ring follows the control's size.
  QTest::keyClick(button_, Qt::Key_Tab, Qt::ShiftModifier);
  QTest::keyClick(field_, Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), card_);
  card_->setFixedSize(200, 90);
  EXPECT_TRUE(eventually([&] { return ringShownOn(card_); }));
}

TEST_F(FocusMarkTest, SpaceAndEnterTapAHandDrawnControlButNotWithAModifierOrHeldDown) {
  card_->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(eventually([&] { return card_->hasFocus(); }));
  QTest::keyClick(card_, Qt::Key_Space);
  QTest::keyClick(card_, Qt::Key_Return);
  QTest::keyClick(card_, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(taps_, 3);
  QTest::keyClick(card_, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClick(card_, Qt::Key_A);
  QTest::keyPress(card_, Qt::Key_Space, Qt::NoModifier);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QApplication::sendEvent(card_, &repeat);
  QTest::keyRelease(card_, Qt::Key_Space, Qt::NoModifier);
  EXPECT_EQ(taps_, 4);
}

// Enter presses the button that holds the keyboard, as Space does; a button inside a card that
// taps on keys takes its own keys, and the card does not tap.
TEST_F(FocusMarkTest, EnterPressesTheButtonThatHoldsTheKeyboardNotTheCardAroundIt) {
  auto* remove = new QToolButton(card_);
  remove->setFocusPolicy(Qt::TabFocus);
  remove->show();
  int removed = 0, pressed = 0;
  QObject::connect(remove, &QToolButton::clicked, [&] { ++removed; });
  QObject::connect(button_, &QPushButton::clicked, [&] { ++pressed; });
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
  for (const auto& [key, modifiers] : keys) {
    remove->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return remove->hasFocus(); }));
    QTest::keyClick(remove, key, modifiers);
    button_->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return button_->hasFocus(); }));
    QTest::keyClick(button_, key, modifiers);
  }
  EXPECT_EQ(removed, 3);
  EXPECT_EQ(pressed, 3);
  EXPECT_EQ(taps_, 0);
  // Held down or with a modifier, Enter presses nothing.
  QTest::keyClick(button_, Qt::Key_Return, Qt::ControlModifier);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
  QApplication::sendEvent(button_, &repeat);
  EXPECT_EQ(pressed, 3);
}

// Content built again by the very key that chose in it (a list of rows, a page) keeps the keyboard
// at the same place: the row of the same name and rank, the last of that name when fewer are left,
// else the control at the same rank among all.
TEST(FocusPlace, TheKeyboardComesBackToTheSamePlaceInContentBuiltAgain) {
  QWidget root;
  auto* column = new QVBoxLayout(&root);
  root.show();
  std::unique_ptr<QWidget> body;
  const auto build = [&](int rows, int others) {
    body = std::make_unique<QWidget>(&root);
    auto* list = new QVBoxLayout(body.get());
    for (int i = 0; i < others; ++i) {
      auto* other = new QPushButton(QStringLiteral("other"), body.get());
      other->setObjectName(QStringLiteral("other"));
      list->addWidget(other);
    }
    for (int i = 0; i < rows; ++i) {
      auto* row = new QPushButton(QString::number(i), body.get());
      row->setObjectName(QStringLiteral("row"));
      list->addWidget(row);
    }
    column->addWidget(body.get());
    body->show();
    return keyboardStops(body.get());
  };
  struct Case {
    int rowsAfter, othersAfter;
    QString expected;  // the name and text of the control found
  };
  const Case cases[] = {{3, 1, "row 1"}, {2, 0, "row 1"}, {1, 1, "row 0"}, {0, 3, "other other"}, {0, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    const QList<QWidget*> before = build(3, 1);
    ASSERT_EQ(before.size(), 4);
    const FocusPlace place(&root, before[2]);  // row 1
    EXPECT_EQ(place.control(), before[2]);
    body.reset();
    build(c.rowsAfter, c.othersAfter);
    QWidget* found = place.control();
    const QString seen =
        found ? found->objectName() + QLatin1Char(' ') + static_cast<QPushButton*>(found)->text() : QString();
    EXPECT_EQ(seen.toStdString(), c.expected.toStdString());
    body.reset();
  }
}

}  // namespace focus_mark_test
