/*
 * Keeps a bar's current height between two extents and tells its flexible part and its listeners
 * when that changes. The height kept here is only a number: the page reads it and sets the
 * geometry, and the resize that follows places the children. With a maximum of zero or less the
 * flexible part's height hint decides how far the bar opens, so a change of that part or its
 * layout asks the page to lay out again.
 */
#include "core/common/widgets/furniture/collapsing_header.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/simple_flexible.h"

CollapsingHeader::CollapsingHeader(int minExtent, int maxExtent, QWidget* parent)
    : QWidget(parent), min_(std::max(0, minExtent)), max_(maxExtent) {
  setObjectName(QStringLiteral("CollapsingHeader"));
  current_ = this->maxExtent();
}

int CollapsingHeader::extentAt(int offset, int minExtent, int maxExtent) {
  // With extents 56 and 200, offset 50 gives 150, offset 180 gives 56 and a negative offset gives
  // 200. The upper bound is raised to the minimum because std::clamp needs its bounds in order.
  return std::clamp(maxExtent - std::max(0, offset), minExtent, std::max(minExtent, maxExtent));
}

void CollapsingHeader::setFlexible(QWidget* flexible) {
  if (flexible_ == flexible) return;
  if (flexible_) {
    flexible_->hide();
    flexible_->deleteLater();
  }
  flexible_ = flexible;
  if (flexible_) {
    flexible_->setParent(this);
    flexible_->lower();
    flexible_->installEventFilter(this);
    flexible_->show();
  }
  // A swapped part brings no resize of the bar, so it is placed here.
  placeChildren();
  tellFlexible();
  if (max_ <= 0) emit extentsChanged();
}

void CollapsingHeader::setToolbar(QWidget* toolbar) {
  if (toolbar_ == toolbar) return;
  if (toolbar_) {
    toolbar_->hide();
    toolbar_->deleteLater();
  }
  toolbar_ = toolbar;
  if (toolbar_) {
    toolbar_->setParent(this);
    toolbar_->raise();
    toolbar_->show();
  }
  placeChildren();
}

void CollapsingHeader::setBackground(QColor fill) {
  fill_ = fill;
  update();
}

void CollapsingHeader::setExtents(int minExtent, int maxExtent) {
  min_ = std::max(0, minExtent);
  max_ = maxExtent;
  // Clamped before anyone is told, so that the flexible part and both signals see a height within
  // the new extents.
  current_ = std::clamp(current_, this->minExtent(), this->maxExtent());
  tellFlexible();
  emit extentsChanged();
  emit extentChanged(current_, this->minExtent(), this->maxExtent());
}

int CollapsingHeader::minExtent() const { return min_; }

int CollapsingHeader::maxExtent() const {
  if (max_ > 0) return std::max(min_, max_);
  const int hinted = flexible_ ? flexible_->sizeHint().height() : 0;
  return std::max(min_, hinted);
}

void CollapsingHeader::setCurrentExtent(int extent) {
  const int clamped = std::clamp(extent, minExtent(), maxExtent());
  // An unchanged height emits nothing, so the page may call this on every scroll step.
  if (clamped == current_) return;
  current_ = clamped;
  tellFlexible();
  emit extentChanged(current_, minExtent(), maxExtent());
}

void CollapsingHeader::tellFlexible() {
  // Passes the resolved maximum, since max_ itself may be zero or less.
  if (auto* simple = qobject_cast<SimpleFlexible*>(flexible_.data())) simple->setExtents(current_, min_, maxExtent());
}

void CollapsingHeader::placeChildren() {
  if (flexible_) flexible_->setGeometry(rect());
  if (toolbar_) toolbar_->setGeometry(0, 0, width(), std::min(height(), minExtent()));
}

void CollapsingHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), fill_.isValid() ? fill_ : kitTheme(this).appBarBackground);
}

void CollapsingHeader::resizeEvent(QResizeEvent*) { placeChildren(); }

bool CollapsingHeader::eventFilter(QObject* watched, QEvent* event) {
  // A flexible part that sizes the bar may ask for another height once its content changes.
  if (watched == flexible_ && event->type() == QEvent::LayoutRequest && max_ <= 0) emit extentsChanged();
  return QWidget::eventFilter(watched, event);
}
