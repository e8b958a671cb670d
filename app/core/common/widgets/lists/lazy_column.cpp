#include "core/common/widgets/lists/lazy_column.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "core/common/widgets/furniture/focus_mark.h"

namespace {
// Until a row has been measured, and when no estimate is given.
constexpr int kDefaultEstimate = 56;
// Rows without a control that Tab looks past before it leaves the list.
constexpr int kRowsLookedPast = 3;

// The controls of a row that can take the keyboard now, the row itself first when it is one.
QList<QWidget*> liveRowStops(QWidget* row) {
  QList<QWidget*> stops;
  if (!row) return stops;
  if (row->focusPolicy() & Qt::TabFocus) stops.append(row);
  stops.append(keyboardStops(row));
  stops.removeIf([row](QWidget* stop) { return !stop->isVisibleTo(row->parentWidget()) || !stop->isEnabled(); });
  return stops;
}
}  // namespace

LazyColumn::LazyColumn(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("LazyColumn"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(24);
  viewport()->setAutoFillBackground(false);
  estimate_ = kDefaultEstimate;
  // Whatever control of the rows takes the keyboard comes whole into view, however it got it.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    held_ = now;
    if (now && viewport()->isAncestorOf(now)) {
      lastRow_ = rowHolding(now);
      bringIntoView(now);
    }
  });
}

LazyColumn::~LazyColumn() {
  // The rows go after the column's own part, and the keyboard leaves the one that held it as it goes:
  // the watch would write into the kept pointer already gone (taking a second count off what it
  // pointed to, freed then under the pointers still holding it) and read the rows already gone.
  disconnect(focusWatch_);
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
  if (rowHolding(QApplication::focusWidget()) >= count) keepKeyboardPlace();
  for (std::size_t i = count; i < rows_.size(); ++i) drop(rows_[i]);
  rows_.resize(count);
  shown_.erase(std::remove_if(shown_.begin(), shown_.end(), [count](int row) { return row >= count; }), shown_.end());
  relayout();
}

void LazyColumn::resetRows() {
  keepKeyboardPlace();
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
  // A smaller window leaves the control that holds the keyboard where it was, maybe past the edge.
  if (QWidget* focus = QApplication::focusWidget(); focus && viewport()->isAncestorOf(focus)) bringIntoView(focus);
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

void LazyColumn::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // Reached by Tab: the keyboard goes on to the rows' first control (the last, going back), so the
  // column is no stop of its own where its rows have controls.
  const bool forward = event->reason() == Qt::TabFocusReason;
  if (!forward && event->reason() != Qt::BacktabFocusReason) return;
  QList<QWidget*> stops;
  for (int row : std::as_const(shown_)) stops.append(liveRowStops(rows_[row].widget));
  if (stops.isEmpty()) return;
  // Back from its rows: on past the column, which is no stop of its own.
  if (held_ && viewport()->isAncestorOf(held_)) {
    if (QWidget* to = stopPast(this, forward)) to->setFocus(event->reason());
    return;
  }
  // Into the list at the row it held last, while that row still shows.
  for (int row : std::as_const(shown_))
    if (row == lastRow_)
      if (const QList<QWidget*> there = liveRowStops(rows_[row].widget); !there.isEmpty()) {
        there.first()->setFocus(event->reason());
        return;
      }
  (forward ? stops.first() : stops.last())->setFocus(event->reason());
}

void LazyColumn::keyPressEvent(QKeyEvent* event) {
  // Up and Down on a row's control that leaves them to the list step to the row above or below.
  const int row = rowHolding(QApplication::focusWidget());
  const bool step = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
  if (row < 0 || !step || event->modifiers() != Qt::NoModifier) return QAbstractScrollArea::keyPressEvent(event);
  if (QWidget* to = rowStopAfter(row, event->key() == Qt::Key_Down))
    to->setFocus(event->key() == Qt::Key_Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  event->accept();
}

bool LazyColumn::focusNextPrevChild(bool next) {
  QWidget* from = QApplication::focusWidget();
  const int row = rowHolding(from);
  if (row < 0) return QAbstractScrollArea::focusNextPrevChild(next);
  const QList<QWidget*> stops = liveRowStops(rows_[row].widget);
  const qsizetype at = stops.indexOf(from);
  const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
  // Within the row first, then past the list: a list is one stop, whose rows Down and Up walk,
  // so that a long list does not stand between the student and what follows it.
  if (at >= 0 && (next ? at + 1 < stops.size() : at > 0)) {
    stops.at(next ? at + 1 : at - 1)->setFocus(reason);
    return true;
  }
  // From the list's own place in the chain: rows built later stand at the chain's end.
  if (QWidget* to = stopPast(this, next)) {
    to->setFocus(reason);
    return true;
  }
  return true;
}

bool LazyColumn::passOverRows(QWidget* reached, bool forward, const QWidget* previous) {
  if (rowHolding(reached) < 0) return false;
  // Handed in by the list itself, or moving among its rows.
  if (previous && (previous == this || viewport()->isAncestorOf(previous))) return false;
  QWidget* to = stopPast(reached, forward);
  if (!to) return false;
  to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

QWidget* LazyColumn::stopPast(QWidget* from, bool next) const {
  // Along the window's chain from `from`, the first control outside the list, inside the same sheet as the
  // list when it stands in one (a sheet keeps Tab among its own controls).
  QWidget* layer = nullptr;
  for (QWidget* up = parentWidget(); up && !layer; up = up->parentWidget())
    if (up->objectName() == QLatin1String("overlaySheet")) layer = up;
  QWidget* candidate = from;
  do {
    candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    if (!candidate || candidate == from) break;
    if (candidate == this || isAncestorOf(candidate) || (layer && !layer->isAncestorOf(candidate))) continue;
    if ((candidate->focusPolicy() & Qt::TabFocus) && candidate->isVisible() && candidate->isEnabled() &&
        candidate->window() == window())
      return candidate;
  } while (true);
  return nullptr;
}

int LazyColumn::rowHolding(const QWidget* widget) const {
  if (!widget || !viewport()->isAncestorOf(widget)) return -1;
  for (int i = 0; i < rowCount(); ++i) {
    const QWidget* row = rows_[i].widget;
    if (row && (row == widget || row->isAncestorOf(widget))) return i;
  }
  return -1;
}

void LazyColumn::scrollToRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  int top = heading_ && !heading_->isHidden() ? heading_->height() : 0;
  for (int i = 0; i < row; ++i) top += heightOf(rows_[i]) + spacing_;
  QScrollBar* bar = verticalScrollBar();
  const int height = heightOf(rows_[row]);
  if (top < bar->value())
    bar->setValue(top);
  else if (top + height > bar->value() + viewport()->height())
    bar->setValue(std::min(top, top + height - viewport()->height()));
  relayout();
}

void LazyColumn::bringIntoView(QWidget* widget) {
  constexpr int kMargin = 8;
  const QRect box(widget->mapTo(viewport(), QPoint(0, 0)), widget->size());
  QScrollBar* bar = verticalScrollBar();
  if (box.top() - kMargin < 0)
    bar->setValue(bar->value() + box.top() - kMargin);
  else if (box.bottom() + kMargin >= viewport()->height())
    bar->setValue(bar->value() + std::min(box.top() - kMargin, box.bottom() + kMargin - viewport()->height() + 1));
}

QWidget* LazyColumn::rowStopAfter(int row, bool next) {
  for (int looked = 0, i = row + (next ? 1 : -1); looked < kRowsLookedPast && i >= 0 && i < rowCount();
       ++looked, i += next ? 1 : -1) {
    scrollToRow(i);
    const QList<QWidget*> stops = liveRowStops(rows_[i].widget);
    if (!stops.isEmpty()) return next ? stops.first() : stops.last();
  }
  return nullptr;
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
  giveKeyboardPlaceBack();
}

void LazyColumn::keepKeyboardPlace() {
  const int row = rowHolding(QApplication::focusWidget());
  if (row < 0) return;
  // The column holds the keyboard while the row goes: else Qt would hand it on to whatever comes
  // next in the window.
  keyboardRow_ = row;
  setFocus(Qt::OtherFocusReason);
}

void LazyColumn::giveKeyboardPlaceBack() {
  if (keyboardRow_ < 0) return;
  const int row = std::min(keyboardRow_, rowCount() - 1);
  keyboardRow_ = -1;
  if (row < 0 || QApplication::focusWidget() != this) return;
  scrollToRow(row);
  const QList<QWidget*> stops = liveRowStops(rows_[row].widget);
  if (!stops.isEmpty()) stops.first()->setFocus(Qt::OtherFocusReason);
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
