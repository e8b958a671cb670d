/*
 * Draws a clickable counter bar: the background, focus ring and chevron are painted by hand, while
 * the label and number are child QLabels placed by a layout. The constructor builds the children
 * and then colours them through restyle, which setColours runs again for new colours. A left click
 * released inside the bar and the Return, Enter or Space key all end in the same onTap_ callback,
 * which may be empty.
 */
#include "features/user_activity/presentation/widgets/activity_list_card.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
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
  auto* row = new QHBoxLayout(this);
  // The right margin of 36 keeps the count clear of the chevron, which paintEvent draws from width
  // - 28 to width - 12, so 8 pixels stay free between them.
  row->setContentsMargins(16, 0, 36, 0);
  row->setSpacing(12);
  labelView_ = new QLabel(label_, this);
  labelView_->setObjectName(QStringLiteral("activityLabel"));
  countView_ = new QLabel(QString::number(count_), this);
  countView_->setObjectName(QStringLiteral("activityCount"));
  row->addWidget(labelView_, 1);
  row->addWidget(countView_, 0);
  // Comes after both labels are created, because restyle dereferences them.
  restyle();
  // Read by whoever looks at the tile from outside (screen readers, the whole-program tests).
  setProperty("count", count_);
}

void ActivityListCard::setCount(qint64 count) {
  if (count_ == count) return;
  count_ = count;
  setProperty("count", count_);
  countView_->setText(QString::number(count_));
}

void ActivityListCard::setColours(QColor background, QColor labelColour) {
  background_ = background;
  labelColour_ = labelColour;
  restyle();
  update();
}

void ActivityListCard::restyle() {
  labelView_->setFont(textSm(this).font);
  countView_->setFont(textBoldMd(this, 700).font);
  const QString sheet = QStringLiteral("color: %1; background: transparent;").arg(kitCss(labelColour_));
  labelView_->setStyleSheet(sheet);
  countView_->setStyleSheet(sheet);
}

void ActivityListCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(hasFocus() ? QPen(labelColour_, 1.5) : Qt::NoPen);
  p.setBrush(background_);
  // The ring is stroked 1.5 wide, half of it outside the outline, so an inset of 0.75 on each side
  // keeps it from being clipped at the widget's edge.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 10, 10);
  const QRectF chevron(width() - 28, (height() - 16) / 2.0, 16, 16);
  paintKitGlyph(p, KitGlyph::chevron, chevron, labelColour_);
}

void ActivityListCard::mouseReleaseEvent(QMouseEvent* event) {
  // The position test lets a user cancel a press by dragging off the bar before letting go.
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
  // The focus ring exists only in paintEvent, so gaining or losing focus needs a repaint to show
  // it.
  update();
}

void ActivityListCard::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}
