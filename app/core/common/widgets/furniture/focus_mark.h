#pragma once

// The keyboard's way through the program: a ring around the control that holds the keyboard while
// the student works with the keys (Tab, Enter, the exam's letters), so that a student without a
// mouse always sees where the next key goes; a click hides it again, as on the web. Text fields show
// their caret instead, a scrolling area scrolls, and a widget that takes the keyboard only to hear its keys (a page, a
// sheet's layer) sets the property "focusMark" to false. A control may set "focusRadius" to the corner radius of its
// own shape. Enter presses a focused button as Space does.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class FocusMarks {
 public:
  // Starts following the keyboard's focus in the application; once is enough, later calls do
  // nothing. The router's view and the overlay host call it, so every window of pages has it.
  static void listen();
  // True while a ring marks the widget that holds the keyboard.
  static bool shown();
};

// Tab reaches `control` and Space or Enter taps it as a click does: for the cards, tiles and entries
// that are drawn by hand rather than made of buttons. A key meant for a control inside it (a button
// of its own) is left to that control.
void tapsOnKeys(QWidget* control, std::function<void()> tap);

// The controls under `root` that Tab stops at, in the order they were made: content built again
// makes the same controls in the same order.
QList<QWidget*> keyboardStops(const QWidget* root);

// Where the keyboard was among the controls of `root`, so that it comes back to the same place
// once the content was built again (a list or a page rebuilt by the very choice made with the
// keys): the control itself while it lives, else the control of the same name at the same rank (a
// list built again), else the last of that name, else the control at the same rank among all.
class FocusPlace {
 public:
  FocusPlace() = default;
  FocusPlace(QWidget* root, QWidget* control);

  // The control that stands in that place now, shown and able to take the keyboard; null if none.
  QWidget* control() const;

 private:
  QPointer<QWidget> root_;
  QPointer<QWidget> control_;
  QString name_;
  qsizetype nameRank_ = -1;
  qsizetype rank_ = -1;
};
