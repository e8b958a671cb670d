#include "features/user_activity/presentation/widgets/activity_list_card.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

ActivityListCard::ActivityListCard(QColor background, QColor labelColour, qint64 count, QString label,
                                   std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      background_(background),
      labelColour_(labelColour),
      count_(count),
      label_(std::move(label)),
      onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("ActivityListCard"));
  setFixedHeight(48);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(label_);
  // Read by whoever looks at the tile from outside (screen readers, the whole-program tests).
  setProperty("count", count_);
}

void ActivityListCard::setCount(qint64 count) {
  if (count_ == count) return;
  count_ = count;
  setProperty("count", count_);
  update();
}

void ActivityListCard::setColours(QColor background, QColor labelColour) {
  background_ = background;
  labelColour_ = labelColour;
  update();
}

void ActivityListCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(hasFocus() ? QPen(labelColour_, 1.5) : Qt::NoPen);
  p.setBrush(background_);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 10, 10);
  const QRect inner = rect().adjusted(16, 0, -12, 0);
  const QRectF chevron(inner.right() - 16, (height() - 16) / 2.0, 16, 16);
  paintKitGlyph(p, KitGlyph::chevron, chevron, labelColour_);
  QFont bold = textBoldMd(this, 700).font;
  p.setFont(bold);
  p.setPen(labelColour_);
  const QString number = QString::number(count_);
  const int numberWidth = QFontMetrics(bold).horizontalAdvance(number);
  const QRect numberBox(int(chevron.left()) - 8 - numberWidth, 0, numberWidth, height());
  p.drawText(numberBox, Qt::AlignVCenter | Qt::AlignRight, number);
  QFont plain = textSm(this).font;
  p.setFont(plain);
  const QRect labelBox(inner.left(), 0, numberBox.left() - 12 - inner.left(), height());
  p.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(plain).elidedText(label_, Qt::ElideRight, labelBox.width()));
}

void ActivityListCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

void ActivityListCard::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && onTap_) {
    onTap_();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ActivityListCard::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void ActivityListCard::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}
