/*
 * Paints a numbered tile and reports taps on it through a callback. The current and answered marks
 * are independent: answered selects the fill and label colours, current adds the outline. The
 * colour methods look the theme up on each call, so a repaint is enough to follow a change of
 * marks or look.
 */
#include "features/test/presentation/widgets/question_card/question_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/common/widgets/furniture/kit_theme.h"

QuestionBox::QuestionBox(std::function<void()> onTap, QString label, bool isCurrent, bool isAnswered, bool bottomMargin,
                         QWidget* parent)
    : QWidget(parent),
      onTap_(std::move(onTap)),
      label_(std::move(label)),
      isCurrent_(isCurrent),
      isAnswered_(isAnswered) {
  // The margins to the right (and below) belong to the tile, so a row of tiles needs no spacing.
  setFixedSize(kSize + kGap, kSize + (bottomMargin ? kGap : 0));
  setCursor(Qt::PointingHandCursor);
}

void QuestionBox::setMarks(bool isCurrent, bool isAnswered) {
  // Unchanged marks cause no repaint, so a whole strip can be updated while only the tiles that
  // differ are redrawn.
  if (isCurrent == isCurrent_ && isAnswered == isAnswered_) return;
  isCurrent_ = isCurrent;
  isAnswered_ = isAnswered;
  update();
}

QColor QuestionBox::fill() const {
  // Answered tiles stand out against the page: dark on the light look, white on the dark one.
  const ThemeData& theme = kitTheme(this);
  return isAnswered_ ? theme.roles.answeredTile : theme.card();
}

QColor QuestionBox::labelColor() const {
  const ThemeData& theme = kitTheme(this);
  return isAnswered_ ? theme.roles.answeredLabel : theme.onSurface();
}

QColor QuestionBox::borderColor() const {
  if (!isCurrent_) return Qt::transparent;
  return kitTheme(this).roles.currentTileBorder;
}

void QuestionBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1 wide outline on whole pixels: it covers 0 to 50 and is not
  // cut at the widget's edge.
  const QRectF tile(0.5, 0.5, kSize - 1, kSize - 1);
  painter.setPen(isCurrent_ ? QPen(borderColor(), 1) : Qt::NoPen);
  painter.setBrush(fill());
  painter.drawRoundedRect(tile, 8, 8);
  // The pen still holds the outline or no pen at all, and the text is drawn with it.
  painter.setPen(labelColor());
  QFont font = painter.font();
  font.setPixelSize(14);
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  painter.drawText(tile, Qt::AlignCenter, label_);
}

void QuestionBox::mouseReleaseEvent(QMouseEvent* event) {
  // The widget is 57 wide but only the 50 × 50 tile counts, so a release at x = 53 falls in the
  // gap and is ignored, as is one dragged off the tile.
  if (event->button() == Qt::LeftButton && QRect(0, 0, kSize, kSize).contains(event->position().toPoint()) && onTap_)
    onTap_();
}
