#pragma once

// Clicks as a student makes them: on the text the student reads, at the place it shows on screen,
// so that whatever lies there takes the click. A text under another widget, out of the window or
// on a hidden page cannot be clicked.

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>

#include "support/settle.h"

namespace student_clicks {

inline bool onScreen(QWidget* widget) {
  if (!widget || !widget->isVisible() || widget->width() <= 0 || widget->height() <= 0) return false;
  QWidget* window = widget->window();
  const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
  return area.contains(widget->mapToGlobal(widget->rect().center()));
}

// The first label or button on show under `root` whose text is `text`.
inline QWidget* textShown(QWidget* root, const QString& text) {
  if (!root) return nullptr;
  for (QLabel* label : root->findChildren<QLabel*>())
    if (label->isVisible() && label->text() == text) return label;
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
    if (button->isVisible() && button->text() == text) return button;
  return nullptr;
}

// As the student scrolls: the control is brought into view in every scroll area around it.
inline void scrollToSee(QWidget* control) {
  for (QWidget* a = control->parentWidget(); a; a = a->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(a);
    if (!area || !area->widget() || !area->widget()->isAncestorOf(control)) continue;
    area->ensureWidgetVisible(control);
  }
}

// As the student waits for a sheet to slide in before clicking in it: until no animation that
// ends (a slide, a fade) runs in the control's window. Endless ones (spinners) are not waited for.
inline void waitForRest(QWidget* control) {
  EXPECT_TRUE(atRest(control->window())) << "the window did not come to rest";
}

// What a click at the control's centre on screen reaches.
inline QWidget* hitAt(QWidget* control) {
  return QApplication::widgetAt(control->mapToGlobal(control->rect().center()));
}

// Clicks at the centre of `control` as it shows: the widget found there by `widgetAt` takes the
// click, which must be the control or lie inside the control's own clickable parent.
inline bool clickPlace(QWidget* control) {
  if (!control) {
    ADD_FAILURE() << "nothing to click";
    return false;
  }
  const QPointer<QWidget> kept(control);
  waitForRest(control);
  if (!kept) {
    ADD_FAILURE() << "the control went while its window came to rest";
    return false;
  }
  scrollToSee(control);
  if (!onScreen(control)) {
    ADD_FAILURE() << control->metaObject()->className() << " " << control->objectName().toStdString()
                  << " is not on screen";
    return false;
  }
  QWidget* hit = hitAt(control);
  if (!hit) {
    const QPoint at = control->mapToGlobal(control->rect().center());
    const QRect frame(control->window()->mapToGlobal(QPoint(0, 0)), control->window()->size());
    ADD_FAILURE() << "nothing on screen at " << control->objectName().toStdString() << " (" << at.x() << ", " << at.y()
                  << ") in a window at (" << frame.x() << ", " << frame.y() << ") " << frame.width() << " x "
                  << frame.height();
    return false;
  }
  // A label passes clicks to what holds it; anything else on top of it is a cover.
  if (hit != control && !hit->isAncestorOf(control) && !control->isAncestorOf(hit)) {
    ADD_FAILURE() << control->metaObject()->className() << " " << control->objectName().toStdString() << " lies under "
                  << hit->metaObject()->className() << " " << hit->objectName().toStdString();
    return false;
  }
  QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFromGlobal(control->mapToGlobal(control->rect().center())));
  return true;
}

// Waits for the text to show under `root`, then clicks it where it shows.
inline bool clickText(QWidget* root, const QString& text, int wait = 20000) {
  // As the student scrolls to a text below the fold.
  if (!QTest::qWaitFor(
          [&] {
            QWidget* found = textShown(root, text);
            if (found) scrollToSee(found);
            return onScreen(found);
          },
          wait)) {
    ADD_FAILURE() << "no \"" << text.toStdString() << "\" on screen";
    return false;
  }
  if (!clickPlace(textShown(root, text))) {
    ADD_FAILURE() << "\"" << text.toStdString() << "\" cannot be clicked where it shows";
    return false;
  }
  return true;
}

// Waits until a label on show under `root` satisfies `wanted`.
inline QLabel* waitForLabel(QWidget* root, const std::function<bool(const QString&)>& wanted, int wait = 20000) {
  QLabel* found = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        found = nullptr;
        for (QLabel* label : root->findChildren<QLabel*>())
          if (label->isVisible() && wanted(label->text())) {
            found = label;
            return true;
          }
        return false;
      },
      wait);
  return found;
}

inline bool waitForText(QWidget* root, const QString& text, int wait = 20000) {
  return waitForLabel(
             root, [&](const QString& shown) { return shown == text; }, wait) != nullptr;
}

}  // namespace student_clicks
