#include "core/common/widgets/lists/lazy_column.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace {
// Until a row has been measured, and when no estimate is given.
constexpr int kDefaultEstimate = 56;
}  // namespace

LazyColumn::LazyColumn(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("LazyColumn"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(24);
  viewport()->setAutoFillBackground(false);
  estimate_ = kDefaultEstimate;
}

void LazyColumn::setRowBuilder(RowBuilder builder) {
  builder_ = std::move(builder);
  resetRows();
}

void LazyColumn::setEstimatedRowHeight(int height) {
  estimate_ = std::max(1, height);
  estimateGiven_ = true;
  relayout();
}

void LazyColumn::setSpacing(int spacing) {
  spacing_ = std::max(0, spacing);
  relayout();
}

void LazyColumn::setHeading(QWidget* heading) {
  if (heading_ == heading) return;
  if (heading_) {
    heading_->hide();
    heading_->deleteLater();
  }
  heading_ = heading;
  if (heading) adopt(heading);
  relayout();
}

void LazyColumn::setFooter(QWidget* footer) {
  if (footer_ == footer) return;
  if (footer_) {
    footer_->hide();
    footer_->deleteLater();
  }
  footer_ = footer;
  if (footer) adopt(footer);
  relayout();
}

void LazyColumn::setRowCount(int count) {
  count = std::max(0, count);
  if (count == rowCount()) return;
  for (std::size_t i = count; i < rows_.size(); ++i) drop(rows_[i]);
  rows_.resize(count);
  shown_.erase(std::remove_if(shown_.begin(), shown_.end(), [count](int row) { return row >= count; }), shown_.end());
  relayout();
}

void LazyColumn::resetRows() {
  for (Row& row : rows_) drop(row);
  shown_.clear();
  relayout();
}

QWidget* LazyColumn::builtRow(int row) const {
  if (row < 0 || row >= rowCount()) return nullptr;
  return rows_[row].widget;
}

int LazyColumn::builtRowCount() const {
  return static_cast<int>(
      std::count_if(rows_.begin(), rows_.end(), [](const Row& row) { return !row.widget.isNull(); }));
}

QList<int> LazyColumn::visibleRows() const { return shown_; }

void LazyColumn::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

void LazyColumn::scrollContentsBy(int, int) { relayout(); }

bool LazyColumn::viewportEvent(QEvent* event) {
  // A row, the heading or the footer changed its size hint: place everything again.
  if (event->type() == QEvent::LayoutRequest) {
    relayout();
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void LazyColumn::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  relayout();
}

void LazyColumn::adopt(QWidget* widget) {
  widget->setParent(viewport());
  widget->show();
}

void LazyColumn::drop(Row& row) {
  if (row.widget) {
    // Later, not now: the row may be what asked for the change (a tap inside it).
    row.widget->hide();
    row.widget->deleteLater();
  }
  row.widget = nullptr;
  row.height = -1;
}

int LazyColumn::heightOf(const Row& row) const { return row.height >= 0 ? row.height : estimate_; }

int LazyColumn::measure(QWidget* widget, int width) const {
  int height = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
  height = std::max(height, widget->minimumSizeHint().height());
  return std::clamp(height, widget->minimumHeight(), widget->maximumHeight());
}

void LazyColumn::relayout() {
  // Moving the scroll bar from inside a pass calls back here: run one more pass instead.
  if (inLayout_) {
    layoutAgain_ = true;
    return;
  }
  inLayout_ = true;
  int passes = 0;
  do {
    layoutAgain_ = false;
    layoutPass();
  } while (layoutAgain_ && ++passes < 4);
  inLayout_ = false;
}

void LazyColumn::layoutPass() {
  const int width = viewport()->width();
  const int viewHeight = viewport()->height();
  QScrollBar* bar = verticalScrollBar();
  const int offset = bar->value();

  int top = 0;
  if (heading_) {
    const int height = heading_->isHidden() ? 0 : measure(heading_, width);
    heading_->setGeometry(0, -offset, width, height);
    top = height;
  }

  // Skips the rows above the view by their known or estimated heights; only the rows that reach
  // into the view are built and measured.
  QList<int> shown;
  const int count = rowCount();
  for (int i = 0; i < count; ++i) {
    Row& row = rows_[i];
    const int gap = i + 1 < count ? spacing_ : 0;
    int height = heightOf(row);
    const bool inView = top + height > offset && top < offset + viewHeight;
    if (inView) {
      if (!row.widget && builder_) {
        QWidget* widget = builder_(i);
        ++builderCalls_;
        if (!widget) widget = new QWidget;
        row.widget = widget;
        adopt(widget);
      }
      if (row.widget) {
        height = measure(row.widget, width);
        row.height = height;
        if (!estimateGiven_ && i == 0) estimate_ = std::max(1, height);
        // Measured taller or shorter than estimated: it may now end above the view.
        if (top + height > offset && top < offset + viewHeight) {
          row.widget->setGeometry(0, top - offset, width, height);
          row.widget->show();
          shown.append(i);
        } else {
          // Built just now for nothing: not left standing where it was adopted, over the view's top.
          row.widget->hide();
        }
      }
    }
    top += height + gap;
  }
  for (int row : std::as_const(shown_)) {
    if (!shown.contains(row) && row < count && rows_[row].widget) rows_[row].widget->hide();
  }
  shown_ = shown;

  if (footer_) {
    const int height = footer_->isHidden() ? 0 : measure(footer_, width);
    footer_->setGeometry(0, top - offset, width, height);
    top += height;
  }
  contentHeight_ = top;
  bar->setPageStep(viewHeight);
  bar->setRange(0, std::max(0, contentHeight_ - viewHeight));
  // The range moved the value (a shorter list): place everything for the new value.
  if (bar->value() != offset) layoutAgain_ = true;
}
