// The ring around the control that holds the keyboard: shown while the student works with the
// keys, gone after a click, never around a text field or a widget that only listens for keys; and
// the hand-drawn controls that Tab reaches and Space or Enter taps.
#include "core/common/widgets/furniture/focus_mark.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/rounded_button.h"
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
// A button that the press itself disables (a sheet's Next on its last page) keeps the keyboard from
// going on to the next button: a second Enter presses nothing else.
TEST_F(FocusMarkTest, AButtonDisabledByItsPressLeavesTheNextButtonUnpressed) {
  auto* sheet = new QWidget(&window_);
  auto* row = new QHBoxLayout(sheet);
  int nexts = 0;
  int closes = 0;
  RoundedButton* next = nullptr;
  next = new RoundedButton(
      QStringLiteral("Next"), [&] { next->setIsDisabled(++nexts >= 1); }, sheet);
  auto* close = new RoundedButton(
      QStringLiteral("Close"), [&] { ++closes; }, sheet);
  row->addWidget(next);
  row->addWidget(close);
  window_.layout()->addWidget(sheet);
  ASSERT_TRUE(eventually([&] { return next->isVisible(); }));
  next->setFocus(Qt::TabFocusReason);
  QTest::keyClick(next, Qt::Key_Return);
  ASSERT_EQ(nexts, 1);
  EXPECT_NE(QApplication::focusWidget(), close) << "the keyboard went on to the next button";
  EXPECT_FALSE(ringShownOn(close));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window_, Qt::Key_Return);
  EXPECT_EQ(closes, 0) << "a second Enter pressed the next button";
  EXPECT_EQ(nexts, 1);
  // The buttons' actions hold this case's counters: they go with it.
  delete sheet;
}

// A list that builds its rows as they come into view is one stop: Tab goes from the control before
// it to its first row (not to the list, which would show nothing), Down and Up walk the rows past
// those built so far, each whole in view and marked, Enter opens the one held, Tab goes on past the
// list and Shift+Tab comes back to the row held last.
TEST_F(FocusMarkTest, ALazyListIsOneStopWhoseRowsTheArrowsWalkAndEnterOpens) {
  int opened = -1;
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* before = new QPushButton(QStringLiteral("Before"), &window);
  auto* list = new LazyColumn(&window);
  list->setFixedHeight(200);
  list->setRowBuilder([&opened](int index) {
    auto* row = new QWidget;
    row->setFixedHeight(60);
    row->setProperty("row", index);
    tapsOnKeys(row, [&opened, index] { opened = index; });
    return row;
  });
  list->setRowCount(40);
  auto* after = new QPushButton(QStringLiteral("After"), &window);
  column->addWidget(before);
  column->addWidget(list);
  column->addWidget(after);
  window.resize(400, 320);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  before->setFocus(Qt::TabFocusReason);
  const auto held = [] {
    return QApplication::focusWidget() ? QApplication::focusWidget()->property("row") : QVariant();
  };

  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_EQ(held(), QVariant(0)) << "Tab went to " << QApplication::focusWidget()->metaObject()->className();
  EXPECT_TRUE(ringShownOn(QApplication::focusWidget()));
  for (int i = 0; i < 25; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  ASSERT_EQ(held(), QVariant(25));
  QWidget* row = QApplication::focusWidget();
  EXPECT_EQ(row->visibleRegion().boundingRect(), row->rect()) << "the row holding the keyboard is not whole in view";
  EXPECT_TRUE(ringShownOn(row));
  EXPECT_LT(list->builtRowCount(), 40) << "every row was built";
  QTest::keyClick(row, Qt::Key_Up);
  EXPECT_EQ(held(), QVariant(24));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(held(), QVariant(25));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(opened, 25);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after) << "Tab did not go on past the list";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(held(), QVariant(25)) << "Shift+Tab did not come back to the row held last";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), before) << "Shift+Tab did not go on past the list";
}

// The rows, built after the rest of the window, stand at the end of its Tab chain, past the controls
// that follow the list, with whatever was built later still (a conversation opened beside its list)
// after them. Tab reaching the rows there goes on to that later control, so that every control is
// reached and the round comes back to the start, both ways.
TEST_F(FocusMarkTest, ControlsMadeAfterAListsRowsAreReachedByTab) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* before = new QPushButton(QStringLiteral("Before"), &window);
  auto* list = new LazyColumn(&window);
  list->setFixedHeight(200);
  list->setRowBuilder([](int) {
    auto* row = new QWidget;
    row->setFixedHeight(60);
    tapsOnKeys(row, [] {});
    return row;
  });
  list->setRowCount(10);
  auto* middle = new QPushButton(QStringLiteral("Middle"), &window);
  column->addWidget(before);
  column->addWidget(list);
  column->addWidget(middle);
  window.resize(400, 460);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_TRUE(eventually([&] { return list->builtRowCount() > 0; }));
  auto* later = new QPushButton(QStringLiteral("Later"), &window);
  column->addWidget(later);
  ASSERT_TRUE(eventually([&] { return later->isVisible(); }));

  for (const bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
    before->setFocus(Qt::TabFocusReason);
    bool reachedLater = false;
    bool reachedMiddle = false;
    bool backAtStart = false;
    for (int i = 0; i < 10 && !backAtStart; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
      reachedLater = reachedLater || QApplication::focusWidget() == later;
      reachedMiddle = reachedMiddle || QApplication::focusWidget() == middle;
      backAtStart = QApplication::focusWidget() == before;
    }
    EXPECT_TRUE(reachedMiddle) << "the control after the list was never reached";
    EXPECT_TRUE(reachedLater) << "the control made after the rows was never reached";
    EXPECT_TRUE(backAtStart) << "the round never came back to the first control";
  }
}

// A list deleted while a control of its rows holds the keyboard: the keyboard leaves that control
// as the rows go, after the list's own part is gone, and the pointers that followed the control (the
// ring's, a page's) are told it went, not left holding what it freed. Then the keyboard and its
// ring go on as before.
TEST_F(FocusMarkTest, AListDeletedWhileARowHoldsTheKeyboardLeavesNoPointerToWhatWent) {
  auto* list = new LazyColumn(&window_);
  list->setFixedHeight(120);
  list->setRowBuilder([](int index) {
    auto* row = new QPushButton(QStringLiteral("Row %1").arg(index));
    row->setFixedHeight(40);
    return row;
  });
  list->setRowCount(3);
  window_.layout()->addWidget(list);
  ASSERT_TRUE(eventually([&] { return list->builtRowCount() > 0 && list->isVisible(); }));
  auto* row = qobject_cast<QPushButton*>(list->viewport()->findChild<QPushButton*>());
  ASSERT_NE(row, nullptr);
  row->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(eventually([&] { return row->hasFocus(); }));
  QPointer<QWidget> held(row);

  delete list;
  EXPECT_TRUE(held.isNull()) << "a pointer to the row's control still reads as live after the list went";
  held.clear();
  for (int round = 0; round < 3; ++round) {
    button_->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return button_->hasFocus(); }));
    EXPECT_TRUE(ringShownOn(button_));
    tab();
    ASSERT_EQ(QApplication::focusWidget(), listener_);
  }
}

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
