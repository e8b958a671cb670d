/*
 * Draws a small ring: an arc for a known fraction, or a turning 270-degree arc when there is no
 * value. A timer advances the turning angle, and value changes, show events and hide events all go
 * through one method that decides whether it runs.
 */
#include "core/common/widgets/network_image/progress_ring.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int kTickMs = 16;
constexpr int kDegreesPerTick = 6;
constexpr int kTurningSpan = 270;
}  // namespace

ProgressRing::ProgressRing(QWidget* parent, QColor color) : QWidget(parent), color_(color) {
  setFixedSize(kSize, kSize);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  timer_ = new QTimer(this);
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, [this] {
    // Six degrees every 16 ms make a full turn in 60 ticks, about 0.96 s; the modulo keeps the
    // angle below 360.
    angle_ = (angle_ + kDegreesPerTick) % 360;
    update();
  });
}

void ProgressRing::setValue(std::optional<qreal> value) {
  // A fraction of 1.2 draws a full ring, -0.1 an empty one.
  if (value) value = std::clamp<qreal>(*value, 0.0, 1.0);
  value_ = value;
  updateTurning();
  update();
}

void ProgressRing::setColor(QColor color) {
  color_ = color;
  update();
}

// The ring only turns while it can be seen: a hidden ring costs nothing.
void ProgressRing::updateTurning() {
  if (!value_ && isVisible())
    timer_->start();
  else
    timer_->stop();
}

void ProgressRing::showEvent(QShowEvent* event) {
  updateTurning();
  QWidget::showEvent(event);
}

void ProgressRing::hideEvent(QHideEvent* event) {
  updateTurning();
  QWidget::hideEvent(event);
}

void ProgressRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = color_.isValid() ? color_ : palette().color(QPalette::Highlight);
  QPen pen(color, kStroke);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  // A pen is centred on its path, so half the stroke must fit inside the edge.
  const qreal inset = kStroke / 2.0;
  const QRectF arc = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  // Qt angles are sixteenths of a degree, counter-clockwise from three o'clock; progress
  // grows clockwise from twelve.
  if (value_)
    painter.drawArc(arc, 90 * 16, -qRound(*value_ * 360 * 16));
  else
    painter.drawArc(arc, (90 - angle_) * 16, -kTurningSpan * 16);
}
