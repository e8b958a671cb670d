/*
 * Lays rows out in a column and turns a mouse drag on a row's handle into a reported move. The
 * widget filters the events of its handles: a press records the row's index, each move works out
 * the drop position and places a marker line, and the release hides the line and emits moved().
 * The column does not reorder its own rows; it only reports the two positions, which index rows_
 * with hidden rows included.
 */
#include "core/common/widgets/lists/reorderable_column.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"

ReorderableColumn::ReorderableColumn(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("reorderableColumn"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // The stretch stays the last layout item, so rows keep to the top and addRow() inserts at
  // count() - 1.
  column_->addStretch(1);
  // Kept out of the layout, because showIndicator() places it by hand over the rows.
  indicator_ = new QWidget(this);
  indicator_->setObjectName(QStringLiteral("dropIndicator"));
  indicator_->setAttribute(Qt::WA_StyledBackground);
  indicator_->setAttribute(Qt::WA_TransparentForMouseEvents);
  indicator_->hide();
}

void ReorderableColumn::addRow(QWidget* row, QWidget* handle) {
  // Reparenting would undo a row's own hide (a switched-off feature's gate hides itself when built).
  if (row->parentWidget() != this) row->setParent(this);
  column_->insertWidget(column_->count() - 1, row);
  rows_.append(Entry{row, handle});
  if (handle) {
    handle->installEventFilter(this);
    handle->setCursor(Qt::OpenHandCursor);
  }
}

void ReorderableColumn::clear() {
  for (const Entry& entry : rows_) {
    if (!entry.row) continue;
    column_->removeWidget(entry.row);
    entry.row->hide();
    // Deletion is deferred, so a slot of moved() can call clear() while the handle's release event
    // is still being delivered.
    entry.row->deleteLater();
  }
  rows_.clear();
  dragged_.reset();
  drop_.reset();
  indicator_->hide();
}

int ReorderableColumn::indexOfHandle(QObject* handle) const {
  for (int i = 0; i < rows_.size(); ++i)
    if (rows_[i].handle == handle) return i;
  return -1;
}

int ReorderableColumn::dropPositionAt(int y) const {
  for (int i = 0; i < rows_.size(); ++i) {
    const QWidget* row = rows_[i].row;
    if (!row || !row->isVisibleTo(this)) continue;
    // The upper half of a row means before it. With three visible rows 40 px high, y = 50 lies
    // above the second row's centre (59) and gives 1; y = 110 is below every centre and gives 3.
    if (y < row->geometry().center().y()) return i;
  }
  return static_cast<int>(rows_.size());
}

void ReorderableColumn::showIndicator(int drop) {
  // The line sits on the top edge of the row the drop goes before, or under the last row on show.
  int y = 0;
  const QWidget* before = nullptr;
  for (int i = drop; i < rows_.size() && !before; ++i)
    if (rows_[i].row && rows_[i].row->isVisibleTo(this)) before = rows_[i].row;
  if (before) {
    y = before->geometry().top();
  } else {
    for (const Entry& entry : rows_)
      if (entry.row && entry.row->isVisibleTo(this)) y = entry.row->geometry().bottom() + 1;
  }
  indicator_->setStyleSheet(
      QStringLiteral("background: %1; border-radius: 1px;").arg(kitCss(kitTheme(this).roles.deepRed)));
  // The 3 px line is centred on the edge, so y = 40 covers 39 to 41; at the top edge it is moved
  // down to stay visible.
  indicator_->setGeometry(0, std::max(0, y - 1), width(), 3);
  // Rows added after the indicator are stacked above it until it is raised.
  indicator_->raise();
  indicator_->show();
}

bool ReorderableColumn::eventFilter(QObject* watched, QEvent* event) {
  const int index = indexOfHandle(watched);
  if (index < 0) return QWidget::eventFilter(watched, event);
  auto* handle = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() != Qt::LeftButton) break;
      dragged_ = index;
      drop_ = index;
      handle->setCursor(Qt::ClosedHandCursor);
      return true;
    }
    case QEvent::MouseMove: {
      if (!dragged_) break;
      auto* move = static_cast<QMouseEvent*>(event);
      // The event position is relative to the handle, while row geometry is relative to this
      // column.
      const int y = handle->mapTo(this, move->position().toPoint()).y();
      drop_ = dropPositionAt(y);
      showIndicator(*drop_);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!dragged_) break;
      auto* release = static_cast<QMouseEvent*>(event);
      const int from = *dragged_;
      const int drop = dropPositionAt(handle->mapTo(this, release->position().toPoint()).y());
      // Cleared before moved() is emitted, so a slot that reads pendingDrop() finds no drag under
      // way.
      dragged_.reset();
      drop_.reset();
      indicator_->hide();
      handle->setCursor(Qt::OpenHandCursor);
      // Dropping a row just above or below itself leaves it where it is.
      if (drop != from && drop != from + 1) emit moved(from, drop);
      return true;
    }
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}
