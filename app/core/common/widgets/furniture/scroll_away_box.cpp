/*
 * Places the child at its natural height against the bottom of the box, again on each resize, on
 * the box's own layout request and on the child's, which the event filter picks up.
 */
#include "core/common/widgets/furniture/scroll_away_box.h"

#include <QEvent>
#include <algorithm>

ScrollAwayBox::ScrollAwayBox(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
  child_->setParent(this);
  child_->installEventFilter(this);
}

QSize ScrollAwayBox::sizeHint() const { return {child_->sizeHint().width(), naturalHeight()}; }

void ScrollAwayBox::resizeEvent(QResizeEvent*) { place(); }

bool ScrollAwayBox::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) place();
  return QWidget::event(event);
}

bool ScrollAwayBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == child_ && event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    place();
  }
  return QWidget::eventFilter(watched, event);
}

int ScrollAwayBox::naturalHeight() const {
  const int forWidth = child_->heightForWidth(std::max(width(), 1));
  return forWidth > 0 ? forWidth : child_->sizeHint().height();
}

void ScrollAwayBox::place() {
  const int h = naturalHeight();
  // With a child 120 high in a box of 80, the top is 80 - 120 = -40, so the upper 40 pixels are
  // cut off.
  child_->setGeometry(0, height() - h, width(), h);
}
