#pragma once

// The keyboard's way through the program: a ring around the control that holds the keyboard while
// the student works with the keys (Tab, Enter, the exam's letters), so that a student without a
// mouse always sees where the next key goes; a click hides it again, as on the web. Text fields show
// their caret instead, a scrolling area scrolls, and a widget that takes the keyboard only to hear its keys (a page, a
// sheet's layer) sets the property "focusMark" to false. A control may set "focusRadius" to the corner radius of its
// own shape.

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
// that are drawn by hand rather than made of buttons.
void tapsOnKeys(QWidget* control, std::function<void()> tap);
