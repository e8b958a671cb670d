#pragma once

// A student at the keyboard: keys go to whatever holds the keyboard (an open popup first, as on a
// real screen), Tab walks the controls, and the control that holds the keyboard must show it.
// Nothing here sets the focus or clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "e2e_support.h"
#include "support/settle.h"

namespace keyboard_steps {

// A key as the student types it: to an open popup (a typed name's completions), else to whatever
// holds the keyboard, else to the active window.
inline void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::activePopupWidget();
  if (!target) target = QApplication::focusWidget();
  QTest::keyClick(target ? target : window, key, modifiers);
}

inline void typeText(const QString& text) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "the keyboard is nowhere: the typing is lost";
  QTest::keyClicks(target, text);
}

inline QString describe(QWidget* widget) {
  if (!widget) return QStringLiteral("nothing");
  return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

inline bool holdsKeyboard(QWidget* widget) {
  QWidget* focus = QApplication::focusWidget();
  return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

inline bool textField(QWidget* widget) {
  return qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget);
}

// Shows that it holds the keyboard by itself: a text field by its caret, any other control by the
// ring drawn on it. Cheap enough to ask at every stop of a round.
inline bool marked(QWidget* widget) {
  if (!widget) return false;
  if (textField(widget)) return true;
  for (QWidget* ring : widget->findChildren<QWidget*>(QStringLiteral("focusMark"), Qt::FindDirectChildrenOnly))
    if (ring->isVisible()) return true;
  return false;
}

// WCAG's relative luminance, for the focus mark's change against the unmarked look.
inline double luminance(QRgb rgb) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

inline double contrast(QRgb a, QRgb b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The control that holds the keyboard shows it: it is whole in view, and around it, the window painted with the focus
// differs from the window painted without it by at least 3 : 1 along a line as long as half its
// outline. A text field shows its caret instead.
inline bool focusShows(QWidget* window) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return false;
  // Whole in view: not under a scrolling area's edge.
  if (!settled(window)) return false;
  if (focus->visibleRegion().boundingRect() != focus->rect()) return false;
  if (textField(focus)) return true;
  // The mark may stand a little outside the control.
  const QRect around = QRect(focus->mapTo(window, QPoint(0, 0)), focus->size()).adjusted(-4, -4, 4, 4) & window->rect();
  bool rested = true;
  const auto paint = [&] {
    rested = settled(window) && rested;
    return window->grab(around).toImage().convertToFormat(QImage::Format_RGB32);
  };
  const QImage markedLook = paint();
  QPointer<QWidget> held(focus);
  focus->clearFocus();
  const QImage plain = paint();
  if (held) held->setFocus(Qt::TabFocusReason);
  if (!rested || !held || QApplication::focusWidget() != held || markedLook.size() != plain.size()) return false;
  int changed = 0;
  for (int y = 0; y < markedLook.height(); ++y)
    for (int x = 0; x < markedLook.width(); ++x)
      if (contrast(markedLook.pixel(x, y), plain.pixel(x, y)) >= 3.0) ++changed;
  return changed >= focus->width() + focus->height();
}

// Presses Tab until `wanted` holds the keyboard; false once the keyboard came round the whole
// window without reaching it. `seen` collects every control on the way.
inline bool tabTo(QWidget* window, const std::function<bool(QWidget*)>& wanted, std::vector<QWidget*>* seen = nullptr,
                  int limit = 150) {
  QWidget* first = nullptr;
  for (int i = 0; i < limit; ++i) {
    press(window, Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    if (seen && focus) seen->push_back(focus);
    if (focus && wanted(focus)) return true;
    if (!first) {
      first = focus;
    } else if (focus == first) {
      return false;
    }
  }
  return false;
}

inline bool named(QWidget* widget, const QString& name) { return widget && widget->objectName() == name; }

inline bool inside(QWidget* widget, const QString& ancestorName) {
  for (QWidget* up = widget; up; up = up->parentWidget())
    if (up->objectName() == ancestorName) return true;
  return false;
}

inline bool showsText(QWidget* widget, const QString& text) {
  if (e2e::hasLabel(widget, text)) return true;
  for (QLabel* label : widget->findChildren<QLabel*>())
    if (label->isVisible() && label->text() == text) return true;
  return false;
}

}  // namespace keyboard_steps
