#pragma once

#include <QObject>
#include <QPoint>

class QAbstractScrollArea;
class QWidget;

// Lets a sideways strip be scrolled by dragging it with the mouse as well as by touch. Watches the
// area's viewport and whatever children `watch` is given (presses land on them first); a press that
// moves past the start-drag distance scrolls, and its release is swallowed, so a drag that ends
// over a card is not a tap on it.
class DragScroll : public QObject {
  Q_OBJECT

 public:
  explicit DragScroll(QAbstractScrollArea* area);

  void watch(QWidget* child);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractScrollArea* area_;
  QPoint pressAt_;
  int pressScroll_ = 0;
  bool pressed_ = false;
  bool dragged_ = false;
};

// A menu scrolled by the wheel under a pointer at rest: the entries now under the pointer are told
// it is over them, and the one scrolled away from it that it left, as when the pointer moves. Qt
// tells them only of the pointer's own moves, so an entry would stay marked far from the pointer.
void hoverFollowsScroll(QAbstractScrollArea* area);
