/*
 * Draws a round button with one of two icons and runs a callback when it is tapped. The state is
 * fixed at construction: a tap leaves isSaved_ and the icon as they are, so showing the other
 * state takes a new widget.
 */
#include "features/test/presentation/widgets/question_card/save_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/common/widgets/furniture/kit_theme.h"

SaveWidget::SaveWidget(std::function<void()> onTap, bool isSaved, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), isSaved_(isSaved) {
  setObjectName(QStringLiteral("saveWidget"));
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
}

void SaveWidget::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.divider(), 1));
  painter.setBrush(theme.card());
  // With kSize 34 the circle is 33 across and starts at 0.5, so its 1-wide outline just fills the
  // widget.
  painter.drawEllipse(QRectF(0.5, 0.5, kSize - 1, kSize - 1));
  // The centre, (17, 17), from which both icons are measured.
  const QPointF c(kSize / 2.0, kSize / 2.0);
  if (isSaved_) {
    // A 16 × 16 bin.
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.primary());
    painter.drawRect(QRectF(c.x() - 6, c.y() - 6, 12, 2));
    painter.drawRect(QRectF(c.x() - 2, c.y() - 8, 4, 2));
    // The body starts at y = 14, one unit below the lid, which ends at 13. That gap separates the
    // two shapes.
    painter.drawRoundedRect(QRectF(c.x() - 5, c.y() - 3, 10, 11), 1.5, 1.5);
  } else {
    // An 18 × 18 outlined bookmark.
    QPainterPath mark;
    mark.moveTo(c.x() - 5, c.y() - 8);
    mark.lineTo(c.x() + 5, c.y() - 8);
    mark.lineTo(c.x() + 5, c.y() + 8);
    // The notch: the lower edge rises from y = 25 at the sides to 21 in the middle.
    mark.lineTo(c.x(), c.y() + 4);
    mark.lineTo(c.x() - 5, c.y() + 8);
    mark.closeSubpath();
    painter.setPen(QPen(theme.onSurface(), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
  }
}

void SaveWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}
