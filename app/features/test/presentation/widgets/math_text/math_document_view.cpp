/*
 * Shows a rich-text document as a widget in one of two ways: wrapped to the view's width, or
 * unwrapped with the view fixed to the text's size. The document holds one text width at a time,
 * so measuring a height for a layout can leave it set to a width other than the view's. Painting
 * and link lookup therefore call fitWidth first. Recently measured heights are kept, and thrown
 * away when the document's contents or pictures change.
 */
#include "features/test/presentation/widgets/math_text/math_document_view.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "features/test/presentation/widgets/math_text/math_document.h"

MathDocumentView::MathDocumentView(MathDocument* document, QWidget* parent) : QWidget(parent), document_(document) {
  document_->setParent(this);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // These signals come from the layout object the document has now; one installed later would not
  // be connected.
  connect(document_->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &MathDocumentView::onDocumentSizeChanged);
  connect(document_->documentLayout(), &QAbstractTextDocumentLayout::update, this, [this] { update(); });
  connect(document_, &QTextDocument::contentsChanged, this, [this] { heights_.clear(); });
  connect(document_, &MathDocument::picturesChanged, this, [this] {
    heights_.clear();
    updateGeometry();
  });
}

void MathDocumentView::setNaturalWidth(bool natural) {
  natural_ = natural;
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(!natural);
  setSizePolicy(policy);
  if (natural_) fitNaturalSize();
  updateGeometry();
}

void MathDocumentView::setLinksEnabled(bool enabled) {
  links_ = enabled;
  // Without tracking, moves arrive only while a button is down, and the hand cursor would not
  // appear on hover.
  setMouseTracking(enabled);
}

void MathDocumentView::fitNaturalSize() {
  // A width of -1 turns wrapping off. Rounding up keeps the last fraction of a pixel in view:
  // 120.2 by 40.5 gives 121 by 41.
  document_->setTextWidth(-1);
  const QSizeF size = document_->size();
  setFixedSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

// Size changes of a wrapped text come from the widths layouts ask for (they know them) or from
// pictures (picturesChanged); an unwrapped text refits itself.
void MathDocumentView::onDocumentSizeChanged() {
  if (natural_ && document_->textWidth() < 0) {
    const QSizeF size = document_->size();
    const QSize fixed(int(std::ceil(size.width())), int(std::ceil(size.height())));
    if (fixed != this->size()) setFixedSize(fixed);
  }
  update();
}

// Layouts ask the same few widths over and over; each new width is a full text layout.
int MathDocumentView::heightForWidth(int width) const {
  if (natural_) return height();
  for (const auto& [known, height] : heights_)
    if (known == width) return height;
  if (document_->textWidth() != width) document_->setTextWidth(width);
  const int height = int(std::ceil(document_->size().height()));
  // Holds at most four widths and drops the one measured first: with 300, 320, 340 and 360 held,
  // asking for 400 drops 300.
  if (heights_.size() >= 4) heights_.erase(heights_.begin());
  heights_.emplace_back(width, height);
  return height;
}

QSize MathDocumentView::sizeHint() const {
  if (natural_) return size();
  const int width = this->width() > 0 ? this->width() : int(std::ceil(document_->idealWidth()));
  return {width, heightForWidth(width)};
}

QSize MathDocumentView::minimumSizeHint() const { return natural_ ? size() : QSize(0, 0); }

void MathDocumentView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitWidth();
}

// The document has no width until a view gives it one (see MathDocument).
void MathDocumentView::fitWidth() const {
  if (!natural_ && document_->textWidth() != width()) document_->setTextWidth(width());
}

void MathDocumentView::paintEvent(QPaintEvent* event) {
  fitWidth();
  QPainter painter(this);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  // The layout draws text that has no colour of its own in the Text role, while this view's text
  // colour is WindowText.
  context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
  context.clip = event->rect();
  painter.setClipRect(event->rect());
  document_->documentLayout()->draw(&painter, context);
}

QString MathDocumentView::anchorAt(QPoint point) const {
  fitWidth();
  return document_->documentLayout()->anchorAt(point);
}

void MathDocumentView::mousePressEvent(QMouseEvent* event) {
  // The base handler ignores the press, so with links off it goes on to the parent widget.
  if (!links_) return QWidget::mousePressEvent(event);
  pressedAnchor_ = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
  event->accept();
}

void MathDocumentView::mouseReleaseEvent(QMouseEvent* event) {
  if (!links_) return QWidget::mouseReleaseEvent(event);
  const QString anchor = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
  // Press and release must hit the same address, so sliding off a link before letting go cancels
  // the tap.
  const bool tapped = !anchor.isEmpty() && anchor == pressedAnchor_;
  pressedAnchor_.clear();
  event->accept();
  if (tapped) emit linkActivated(anchor);
}

void MathDocumentView::mouseMoveEvent(QMouseEvent* event) {
  if (links_) setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  QWidget::mouseMoveEvent(event);
}
