/*
 * Paints one line of text with a gradient pen whose ramp is tied to a fixed box instead of the
 * widget's size. The gradient is kept in relative coordinates, and each paint converts it through
 * shader.
 */
#include "core/common/widgets/furniture/gradient_text.h"

#include <QFontMetrics>
#include <QPainter>

GradientText::GradientText(QString text, TextStyle style, QLinearGradient gradient, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), style_(std::move(style)), gradient_(std::move(gradient)) {
  setObjectName(QStringLiteral("GradientText"));
  setFont(style_.font);
}

// A repaint is enough: the size hint depends only on the text and font.
void GradientText::setGradient(QLinearGradient gradient) {
  gradient_ = std::move(gradient);
  update();
}

QLinearGradient GradientText::shader() const {
  // Scales a relative point to the box: (1, 0.5) becomes (200, 35).
  auto map = [](QPointF relative) {
    return QPointF(kShaderBox.left() + relative.x() * kShaderBox.width(),
                   kShaderBox.top() + relative.y() * kShaderBox.height());
  };
  QLinearGradient shader(map(gradient_.start()), map(gradient_.finalStop()));
  shader.setStops(gradient_.stops());
  shader.setSpread(gradient_.spread());
  return shader;
}

QSize GradientText::sizeHint() const {
  const QFontMetrics metrics(style_.font);
  return {metrics.horizontalAdvance(text_) + 2, metrics.height()};
}

void GradientText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(style_.font);
  p.setPen(QPen(QBrush(shader()), 1));
  p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
}
