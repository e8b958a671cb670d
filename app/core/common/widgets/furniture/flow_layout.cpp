/*
 * Wraps items into rows with one routine, arrange, which either measures or places. A parent
 * layout asks for the height at a width, which runs arrange without moving anything; setGeometry
 * later runs the same steps and moves the items, so the measured height and the placed rows agree.
 * Items taken in by addItem belong to the layout until takeAt hands them back.
 */
#include "core/common/widgets/furniture/flow_layout.h"

#include <QWidget>
#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

// takeAt(0) returns null once the list is empty, which ends the loop.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

int FlowLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
  // As narrow as the narrowest item allows: a wide one is given the row's width and shrinks.
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins margins = contentsMargins();
  return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
  // One row of everything, as wide as it wants to be.
  int width = 0;
  int height = 0;
  int shown = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    // The gap goes in only before the second and later shown items: widths 40 and 60 with a gap of
    // 10 give 110.
    width += hint.width() + (shown++ ? horizontalSpacing_ : 0);
    height = std::max(height, hint.height());
  }
  const QMargins margins = contentsMargins();
  return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

// With width 100, gap 10 and three items 40 wide, the first two start at 0 and 50; the third would
// end at 140, so it opens a new row.
int FlowLayout::arrange(const QRect& rect, bool apply) const {
  const QMargins margins = contentsMargins();
  const QRect area = rect.marginsRemoved(margins);
  const int right = area.x() + std::max(area.width(), 1);
  int x = area.x();
  int y = area.y();
  int rowHeight = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    QSize size = item->sizeHint();
    // The lower bound is capped at the row's width, so it never exceeds the upper one, as
    // std::clamp requires.
    size.setWidth(
        std::clamp(size.width(), std::min(item->minimumSize().width(), area.width()), std::max(area.width(), 1)));
    // The first item of a row never wraps, so no empty row appears.
    if (x > area.x() && x + size.width() > right) {
      // The next row.
      x = area.x();
      y += rowHeight + verticalSpacing_;
      rowHeight = 0;
    }
    if (apply) item->setGeometry(QRect(QPoint(x, y), size));
    x += size.width() + horizontalSpacing_;
    rowHeight = std::max(rowHeight, size.height());
  }
  // y started below the top margin, so only the bottom one is added.
  return y + rowHeight - rect.y() + margins.bottom();
}
