#include "core/common/widgets/lists/drag_scroll.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

DragScroll::DragScroll(QAbstractScrollArea* area) : QObject(area), area_(area) {
  area_->viewport()->setCursor(Qt::OpenHandCursor);
  area_->viewport()->installEventFilter(this);
}

void DragScroll::watch(QWidget* child) {
  child->setCursor(Qt::OpenHandCursor);
  child->installEventFilter(this);
}

bool DragScroll::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      pressed_ = true;
      dragged_ = false;
      pressAt_ = mouse->globalPosition().toPoint();
      pressScroll_ = area_->horizontalScrollBar()->value();
      area_->viewport()->setCursor(Qt::ClosedHandCursor);
      break;
    }
    case QEvent::MouseMove: {
      if (!pressed_) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int dx = mouse->globalPosition().toPoint().x() - pressAt_.x();
      if (qAbs(dx) >= QApplication::startDragDistance()) dragged_ = true;
      if (dragged_) area_->horizontalScrollBar()->setValue(pressScroll_ - dx);
      return dragged_;
    }
    case QEvent::MouseButtonRelease: {
      const bool wasDrag = dragged_;
      pressed_ = dragged_ = false;
      area_->viewport()->setCursor(Qt::OpenHandCursor);
      if (wasDrag) return true;
      break;
    }
    default: break;
  }
  return QObject::eventFilter(watched, event);
}
