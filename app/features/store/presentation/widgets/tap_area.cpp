/*
 * Turns a left press and release into one call of the stored action, as long as the release falls
 * inside the widget.
 */
#include "features/store/presentation/widgets/tap_area.h"

#include <QMouseEvent>

TapArea::TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
}

void TapArea::mousePressEvent(QMouseEvent* event) {
  // Taken here, so the release comes here too.
  if (event->button() == Qt::LeftButton) event->accept();
}

void TapArea::mouseReleaseEvent(QMouseEvent* event) {
  // Sliding off before letting go cancels the tap; an empty action is skipped.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}
