/*
 * Paints a rounded box and lays a label row and a spinner over it, one of them visible at a time.
 * Setters that affect size, visibility or text colour go through refresh, while those that only
 * alter the painted box just ask for a repaint. Mouse and keyboard both end in tap, the one place
 * where the loading and disabled flags stop the action.
 */
#include "features/auth/presentation/widgets/button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/progress_ring.h"

namespace {
constexpr int kSpinnerSize = 16;
constexpr int kGap = 4;
}  // namespace

Button::Button(QString text, std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent), onPressed_(std::move(onPressed)) {
  setObjectName(QStringLiteral("button"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(8, 0, 8, 0);
  content_ = new QWidget(this);
  // Presses on the label row fall through to the button, which handles the mouse itself.
  content_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row_ = new QHBoxLayout(content_);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(kGap);
  label_ = new QLabel(std::move(text), content_);
  QFont font = label_->font();
  font.setPixelSize(14);
  font.setWeight(QFont::Bold);
  label_->setFont(font);
  row_->addWidget(label_);
  spinner_ = new ProgressRing(this);
  spinner_->setFixedSize(kSpinnerSize, kSpinnerSize);
  spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The stretches on both sides keep whichever of row and spinner is visible in the middle.
  outer->addStretch();
  outer->addWidget(content_);
  outer->addWidget(spinner_);
  outer->addStretch();
  refresh();
}

QString Button::text() const { return label_->text(); }
void Button::setText(const QString& text) { label_->setText(text); }

void Button::setIsLoading(bool loading) {
  isLoading_ = loading;
  refresh();
}

void Button::setIsDisabled(bool disabled) {
  isDisabled_ = disabled;
  refresh();
}

void Button::setButtonWidth(int width) {
  width_ = width;
  refresh();
}

void Button::setButtonHeight(std::optional<int> height) {
  height_ = height;
  refresh();
}

void Button::setColor(QColor color) {
  color_ = color;
  update();
}

void Button::setTextColor(QColor color) {
  textColor_ = color;
  refresh();
}

void Button::setBorderColor(QColor color) {
  borderColor_ = color;
  update();
}

void Button::setRadius(int radius) {
  radius_ = radius;
  update();
}

void Button::setHasShadow(bool shadow) {
  hasShadow_ = shadow;
  update();
}

void Button::setPrefix(QWidget* prefix) {
  // The old view is deleted first, so the new one must be a different widget. Null just removes
  // it, and the QPointer makes this harmless if the view is already gone.
  delete prefix_;
  prefix_ = prefix;
  if (prefix) row_->insertWidget(0, prefix);
  paintLabels();
}

void Button::setSuffix(QWidget* suffix) {
  delete suffix_;
  suffix_ = suffix;
  if (suffix) row_->addWidget(suffix);
  paintLabels();
}

void Button::refresh() {
  setFixedHeight(height_.value_or(kDefaultHeight));
  if (width_ > 0) {
    setFixedWidth(width_);
  } else {
    // Undoes an earlier setFixedWidth, which would otherwise keep pinning both limits after the
    // width returns to 0.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  content_->setVisible(!isLoading_);
  spinner_->setVisible(isLoading_);
  spinner_->setColor(textColor_);
  paintLabels();
  update();
}

void Button::paintLabels() {
  // The label's own sheet, not its palette: a palette set after the label was polished is
  // thrown back to the page's text colour whenever a style sheet above it changes.
  const QString sheet = QStringLiteral("color: %1; background: transparent;").arg(kitCss(textColor_));
  // An absent prefix or suffix fails the cast and is skipped, as is a view that is no label, which
  // keeps its own colours. Comparing the sheets first avoids restyling for nothing.
  for (QWidget* view : {static_cast<QWidget*>(label_), prefix_.data(), suffix_.data()}) {
    if (qobject_cast<QLabel*>(view) && view->styleSheet() != sheet) view->setStyleSheet(sheet);
  }
}

void Button::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1-wide border on whole pixels and keeps it inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // Capped at half the shorter side: the default 200 on a button 44 high becomes 21.5, a full pill
  // shape.
  const qreal radius = std::min<qreal>(radius_, std::min(box.width(), box.height()) / 2);
  if (hasShadow_) {
    // A soft lavender shadow, drawn inside the box's own area as a faint halo below.
    QColor shade(177, 158, 215);
    shade.setAlphaF(0.11);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(box.adjusted(2, 2, 0, 0), radius, radius);
  }
  QColor fill = color_;
  // Halves the existing alpha instead of setting 0.5, so a transparent fill stays transparent.
  if (isDisabled_) fill.setAlphaF(fill.alphaF() * 0.5);
  painter.setBrush(fill);
  painter.setPen(borderColor_.alpha() ? QPen(borderColor_, 1) : Qt::NoPen);
  painter.drawRoundedRect(box, radius, radius);
}

void Button::mousePressEvent(QMouseEvent* event) {
  pressedInside_ = event->button() == Qt::LeftButton;
  event->accept();
}

void Button::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  // Both press and release must be the left button's and the release inside, so dragging off the
  // button cancels the tap.
  if (pressedInside_ && inside && event->button() == Qt::LeftButton) tap();
  pressedInside_ = false;
  event->accept();
}

void Button::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    tap();
    // Handled keys stop here; passed on, Enter could also set off a handler in a parent.
    return;
  }
  QWidget::keyPressEvent(event);
}

void Button::tap() {
  // A loading button ignores taps so that one request cannot go out twice.
  if (isLoading_ || isDisabled_ || !onPressed_) return;
  // Runs a copy, because the action may replace onPressed_ or destroy the button while it is still
  // running. Nothing after the call may touch this object.
  auto action = onPressed_;
  action();
}
