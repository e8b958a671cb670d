// Enter in a form's one-line field presses the form's button, as a tap does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include "core/common/widgets/rounded_button.h"

namespace press_on_enter_test {

// Each row builds a fresh form with a line field, a text area and a button that counts its
// presses, wires it with pressOnEnter(), then sends one key to the focused editor.
TEST(PressOnEnter, EnterInAOneLineFieldPressesTheFormsButton) {
  struct Row {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool inTextArea;
    bool buttonLoading;
    int presses;
  };
  // The keypad's Enter arrives with KeypadModifier set, so that modifier has to be let through
  // while Shift is not. A check for no modifiers at all would fail the second row.
  const Row rows[] = {
      {"Return in a field", Qt::Key_Return, Qt::NoModifier, false, false, 1},
      {"the keypad's Enter in a field", Qt::Key_Enter, Qt::KeypadModifier, false, false, 1},
      {"Shift+Return is not a send", Qt::Key_Return, Qt::ShiftModifier, false, false, 0},
      {"a text area keeps its Return", Qt::Key_Return, Qt::NoModifier, true, false, 0},
      {"a loading button stays as it is", Qt::Key_Return, Qt::NoModifier, false, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* form = new QWidget(&window);
    auto* fields = new QVBoxLayout(form);
    auto* name = new QLineEdit(form);
    auto* notes = new QPlainTextEdit(form);
    fields->addWidget(name);
    fields->addWidget(notes);
    int presses = 0;
    auto* button = new RoundedButton(
        QStringLiteral("Login"), [&presses] { ++presses; }, form);
    fields->addWidget(button);
    column->addWidget(form);
    pressOnEnter(form, button);
    if (row.buttonLoading) button->setIsLoading(true);
    window.show();
    QApplication::setActiveWindow(&window);
    // The cast gives both branches a common type, which the two editor classes lack.
    QWidget* typing = row.inTextArea ? static_cast<QWidget*>(notes) : name;
    typing->setFocus();
    // Focus can arrive late, so the key waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == typing; }));
    QTest::keyClick(typing, row.key, row.modifiers);
    // The exact count also catches a key that presses the button twice.
    EXPECT_EQ(presses, row.presses);
  }
}

}  // namespace press_on_enter_test
