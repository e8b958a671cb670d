/*
 * Draws a round selection mark and reports clicks on it without changing its own state. A left
 * click hands the negated selected_ to the callback, the owner answers with setSelected, and that
 * schedules a repaint. Painting goes through a RadioPainter built from the current state.
 */
#include "core/common/widgets/fields/custom_radio_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/common/widgets/furniture/kit_theme.h"

void RadioPainter::paint(QPainter& p, const QSizeF& size) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(size.width() / 2, size.height() / 2);
  // The look of the widget painted on, where the painter draws on one.
  const ThemeData& theme = kitTheme(dynamic_cast<const QWidget*>(p.device()));
  const QColor ring = selected ? theme.primary() : theme.roles.buttonBorder;
  // The ring's stroke is centred on radius 12, so half of it lies outside the 24 × 24 area.
  p.setPen(QPen(ring, 1.5));
  p.setBrush(Qt::NoBrush);
  // Radius 11.25 plus half of the 1.5 pen is 12, so on a 24 × 24 widget the ring's outer edge
  // meets the widget's edge uncut.
  p.drawEllipse(centre, 12 - 0.75, 12 - 0.75);
  if (selected) {
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(centre, 6, 6);
  }
  p.restore();
}

CustomRadioButton::CustomRadioButton(bool selected, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), selected_(selected), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("CustomRadioButton"));
  setFixedSize(24, 24);
  setCursor(Qt::PointingHandCursor);
}

void CustomRadioButton::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

void CustomRadioButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  RadioPainter(selected_).paint(p, size());
}

void CustomRadioButton::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the mark cancels the click; an empty callback is skipped because calling an
  // empty std::function throws.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onChanged_)
    onChanged_(!selected_);
}
