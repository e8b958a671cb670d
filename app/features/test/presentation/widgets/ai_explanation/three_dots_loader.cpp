/*
 * Paints three dots that swell and brighten in turn beside a fixed text, driven by one endlessly
 * looping animation. Each value change stores the progress and requests a repaint, and paintEvent
 * derives every dot's size and opacity from that progress. Showing the widget starts the cycle and
 * hiding it stops it, so no repaints are requested while it is out of sight.
 */
#include "features/test/presentation/widgets/ai_explanation/three_dots_loader.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>
#include <algorithm>

#include "core/common/widgets/furniture/kit_theme.h"

namespace {

constexpr qreal kDotGap = 6;
constexpr qreal kTextGap = 10;

// The standard ease-in-out curve.
qreal easeInOut(qreal t) {
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment({0.42, 0.0}, {0.58, 1.0}, {1.0, 1.0});
    return c;
  }();
  return curve.valueForProgress(t);
}

// How far dot `dot` is through its part of the cycle, eased: each starts 0.15 after the one
// before and takes 0.55 of the cycle, so the last stays full for the cycle's end.
qreal dotPhase(int dot, qreal t) {
  // Dot 1 runs from 0.15 to 0.70. At t = 0.425 it is halfway, which the symmetric curve keeps at
  // 0.5, giving a scale of 0.8 and an opacity of 0.7.
  const qreal begin = 0.15 * dot;
  const qreal end = std::min(0.55 + 0.15 * dot, 1.0);
  return easeInOut(std::clamp((t - begin) / (end - begin), 0.0, 1.0));
}

}  // namespace

ThreeDotsLoader::ThreeDotsLoader(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("loader"));
  controller_ = new QVariantAnimation(this);
  controller_->setStartValue(0.0);
  controller_->setEndValue(1.0);
  controller_->setDuration(kCycleMs);
  // A loop count of -1 repeats the cycle until stop() is called.
  controller_->setLoopCount(-1);
  connect(controller_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    progress_ = value.toReal();
    update();
  });
}

qreal ThreeDotsLoader::dotScale(int dot, qreal t) { return 0.6 + 0.4 * dotPhase(dot, t); }

qreal ThreeDotsLoader::dotOpacity(int dot, qreal t) { return 0.4 + 0.6 * dotPhase(dot, t); }

bool ThreeDotsLoader::isRunning() const { return controller_->state() == QAbstractAnimation::Running; }

QFont ThreeDotsLoader::textFont() const {
  QFont f = font();
  f.setPixelSize(14);
  f.setWeight(QFont::DemiBold);
  return f;
}

QSize ThreeDotsLoader::sizeHint() const {
  const QFontMetrics metrics(textFont());
  // The same widths paintEvent steps through: three full dots, two gaps between them and the wider
  // gap before the text.
  const int dots = qCeil(3 * kDotSize + 2 * kDotGap + kTextGap);
  return {dots + metrics.horizontalAdvance(kText) + 1, std::max(metrics.height(), qCeil(kDotSize))};
}

void ThreeDotsLoader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = kitTheme(this).onPrimary();
  const qreal centreY = height() / 2.0;
  qreal x = 0;
  for (int dot = 0; dot < 3; ++dot) {
    const qreal size = kDotSize * dotScale(dot, progress_);
    QColor fill = color;
    fill.setAlphaF(dotOpacity(dot, progress_));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(x + kDotSize / 2, centreY), size / 2, size / 2);
    // Steps by the full dot size, not the scaled one, so neither the dots' centres nor the text
    // shift as the dots swell.
    x += kDotSize + (dot < 2 ? kDotGap : kTextGap);
  }
  QColor text = color;
  text.setAlphaF(0.95);
  painter.setPen(text);
  painter.setFont(textFont());
  painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, kText);
}

void ThreeDotsLoader::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  controller_->start();
}

void ThreeDotsLoader::hideEvent(QHideEvent* event) {
  controller_->stop();
  // Resets the stored progress so that the next showing does not begin with the dots of the
  // interrupted cycle.
  progress_ = 0;
  QWidget::hideEvent(event);
}
