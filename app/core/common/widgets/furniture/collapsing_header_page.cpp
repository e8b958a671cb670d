#include "core/common/widgets/furniture/collapsing_header_page.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/kit_theme.h"

CollapsingHeaderPage::CollapsingHeaderPage(CollapsingHeader* header, Behaviour behaviour, QWidget* parent)
    : QWidget(parent), behaviour_(behaviour), header_(header), scroll_(new QScrollArea(this)), body_(new QWidget) {
  setObjectName(QStringLiteral("CollapsingHeaderPage"));
  scroll_->setObjectName(QStringLiteral("collapsingHeaderScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  body_->setObjectName(QStringLiteral("collapsingHeaderBody"));
  column_ = new QVBoxLayout(body_);
  column_->setSpacing(0);
  column_->addStretch(1);
  scroll_->setWidget(body_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll_);

  // The header and the strip sit on the viewport, over the scrolled body, which moves under them.
  header_->setParent(scroll_->viewport());
  header_->installEventFilter(this);
  header_->show();
  shown_ = header_->maxExtent();
  scroll_->viewport()->installEventFilter(this);
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &CollapsingHeaderPage::place);
  connect(header_, &CollapsingHeader::extentsChanged, this, &CollapsingHeaderPage::relayout);
  // A page step moves by what shows below the header and the strip, so that paging skips no row.
  connect(scroll_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
    if (action != QAbstractSlider::SliderPageStepAdd && action != QAbstractSlider::SliderPageStepSub) return;
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int step = std::max(bar->singleStep(), scroll_->viewport()->height() - coveredAtRest());
    bar->setSliderPosition(bar->value() + (action == QAbstractSlider::SliderPageStepAdd ? step : -step));
  });
  // Keyboard focus moving to a control under the header brings the control out from under it;
  // moving into a floating header that has slid away brings the header back.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && content_ && content_->isAncestorOf(now)) reveal(now);
    if (now && behaviour_ == Behaviour::floating && header_->isAncestorOf(now)) {
      shown_ = header_->maxExtent();
      place();
    }
  });
  relayout();
}

CollapsingHeaderPage::~CollapsingHeaderPage() {
  // Deleting the children may move the focus; the members that the watch reads are gone by then.
  disconnect(focusWatch_);
}

void CollapsingHeaderPage::setPinnedStrip(QWidget* strip) {
  if (strip_ == strip) return;
  if (strip_) {
    strip_->hide();
    strip_->deleteLater();
  }
  strip_ = strip;
  if (strip_) {
    strip_->setParent(scroll_->viewport());
    strip_->installEventFilter(this);
    strip_->show();
  }
  relayout();
}

void CollapsingHeaderPage::setContent(QWidget* content) {
  if (content_ == content) return;
  if (content_) {
    column_->removeWidget(content_);
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  if (content_) column_->insertWidget(0, content_);
  relayout();
}

int CollapsingHeaderPage::offset() const { return scroll_->verticalScrollBar()->value(); }

void CollapsingHeaderPage::setOffset(int offset) { scroll_->verticalScrollBar()->setValue(offset); }

int CollapsingHeaderPage::headerShown() const {
  return behaviour_ == Behaviour::pinned ? header_->currentExtent() : shown_;
}

int CollapsingHeaderPage::coveredHeight() const { return headerShown() + stripHeight(); }

int CollapsingHeaderPage::coveredAtRest() const {
  // Once the content has scrolled, a pinned header is at its minimum; a floating one may come
  // back in full as soon as it scrolls up.
  return stripHeight() + (behaviour_ == Behaviour::pinned ? header_->minExtent() : header_->maxExtent());
}

int CollapsingHeaderPage::stripHeight() const { return strip_ ? strip_->sizeHint().height() : 0; }

void CollapsingHeaderPage::reveal(QWidget* widget) {
  if (!widget || !body_->isAncestorOf(widget)) return;
  const int top = widget->mapTo(body_, QPoint(0, 0)).y();
  const int bottom = top + widget->height();
  const int covered = coveredAtRest();
  int target = offset();
  if (bottom - target > scroll_->viewport()->height()) target = bottom - scroll_->viewport()->height();
  if (top - target < covered) target = top - covered;
  setOffset(target);
}

bool CollapsingHeaderPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) place();
  // The rows scroll under the strip: a strip that paints no background of its own (a plain box
  // of a search field and a caption) would show them through its gaps. Filled first, in the
  // page's colour of the look on show; what the strip paints itself comes over it.
  if (watched == strip_ && event->type() == QEvent::Paint) {
    QPainter fill(strip_);
    fill.fillRect(strip_->rect(), kitTheme(strip_).pageBackground);
  }
  // A wheel turned over the header or the strip scrolls the page, as over the content.
  if ((watched == header_ || watched == strip_) && event->type() == QEvent::Wheel)
    return QCoreApplication::sendEvent(scroll_->verticalScrollBar(), event);
  return QWidget::eventFilter(watched, event);
}

void CollapsingHeaderPage::relayout() {
  // The content starts below the opened header and the strip; scrolling it up is what closes
  // the header, so the range holds the header's travel too.
  column_->setContentsMargins(0, header_->maxExtent() + stripHeight(), 0, 0);
  place();
}

void CollapsingHeaderPage::place() {
  const int now = offset();
  const int width = scroll_->viewport()->width();
  const int full = header_->maxExtent();
  int bottom = 0;
  if (behaviour_ == Behaviour::pinned) {
    header_->setCurrentExtent(CollapsingHeader::extentAt(now, header_->minExtent(), full));
    header_->setGeometry(0, 0, width, header_->currentExtent());
    bottom = header_->currentExtent();
  } else {
    // Down hides as much as was scrolled, up shows as much; near the top the header is never
    // further away than the content has moved.
    shown_ = std::clamp(shown_ - (now - lastOffset_), std::max(0, full - now), full);
    header_->setCurrentExtent(full);
    header_->setGeometry(0, shown_ - full, width, full);
    bottom = shown_;
  }
  header_->raise();
  if (strip_) {
    strip_->setGeometry(0, bottom, width, stripHeight());
    strip_->raise();
  }
  if (now != lastOffset_) {
    lastOffset_ = now;
    emit offsetChanged(now);
  }
}
