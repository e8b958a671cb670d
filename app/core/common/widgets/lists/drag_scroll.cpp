/*
 * Adds two mouse behaviours to scroll areas. DragScroll filters the events of the viewport and the
 * watched children, and turns a left-button drag into values of the horizontal scroll bar.
 * hoverFollowsScroll() listens to the vertical bar instead and, after each change, sends the
 * window a pointer move at the pointer's present place.
 */
#include "core/common/widgets/lists/drag_scroll.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>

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
      // Global, because events come from several widgets, each with its own coordinates, and the
      // children move as the strip scrolls.
      pressAt_ = mouse->globalPosition().toPoint();
      pressScroll_ = area_->horizontalScrollBar()->value();
      area_->viewport()->setCursor(Qt::ClosedHandCursor);
      break;
    }
    case QEvent::MouseMove: {
      if (!pressed_) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int dx = mouse->globalPosition().toPoint().x() - pressAt_.x();
      // Stays set until the release, so a drag that comes back near its start goes on scrolling.
      if (qAbs(dx) >= QApplication::startDragDistance()) dragged_ = true;
      // Counted from the press, not from the last move: pressed at x 500 with the bar at 100, a
      // move to 470 gives dx -30 and the value 130.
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

namespace {

// A move of the pointer to where it is, as the window system would report one.
void pointerMovedWhereItRests(QWidget* widget) {
  QWindow* handle = widget->window()->windowHandle();
  if (!handle || !handle->isVisible()) return;
  const QPoint global = QCursor::pos();
  const QPointF local = handle->mapFromGlobal(QPointF(global));
  if (!QRectF(QPointF(0, 0), QSizeF(handle->size())).contains(local)) return;
  QMouseEvent move(QEvent::MouseMove, local, local, QPointF(global), Qt::NoButton, QGuiApplication::mouseButtons(),
                   QGuiApplication::keyboardModifiers());
  // Sent to the window rather than to `widget`, so that Qt itself finds the widget under the
  // pointer and sends the enter and leave events.
  QCoreApplication::sendEvent(handle, &move);
}

}  // namespace

void hoverFollowsScroll(QAbstractScrollArea* area) {
  if (!area) return;
  QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area, [area] {
    // Once the content stands in its new place.
    QMetaObject::invokeMethod(
        area,
        [guard = QPointer<QAbstractScrollArea>(area)] {
          if (guard && guard->underMouse()) pointerMovedWhereItRests(guard);
        },
        Qt::QueuedConnection);
  });
}
