/*
 * Lays out a notification row around a bell and a column that the caller fills, and turns a left
 * click on the card into tapped(). The layout is built once, while colours and the bell's pixmap
 * are set in callbacks given to kitFollowLook. Texts added by addShadedText() go below what the
 * column already holds.
 */
#include "core/common/widgets/cards/notification_card_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

NotificationCardFrame::NotificationCardFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("notificationCard"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  auto* bell = new QLabel(this);
  bell->setObjectName(QStringLiteral("notificationBell"));
  bell->setFixedSize(24, 24);
  row->addWidget(bell, 0, Qt::AlignTop);
  column_ = new QVBoxLayout;
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(8);
  row->addLayout(column_, 1);
  kitFollowLook(this, [this, bell] {
    bell->setPixmap(kitGlyphPixmap(KitGlyph::bell, 24, kitTheme(this).primary()));
    // The selector names this frame, so the border does not also appear on frames inside it, such
    // as the shaded box.
    setStyleSheet(QStringLiteral("QFrame#notificationCard { %1 }").arg(roundBorder(brightnessOf(this)).styleSheet()));
  });
}

ClampedLabel* NotificationCardFrame::addShadedText(const QString& text, QWidget* trailing) {
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("notificationShade"));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(8, 6, 8, 6);
  row->setSpacing(8);
  auto* label = new ClampedLabel(text, 2, box);
  label->setObjectName(QStringLiteral("notificationMessage"));
  label->setFont(textSm(this).font);
  row->addWidget(label, 1);
  // The trailing widget becomes a child of the box and is deleted with it. It has no stretch, so
  // the label takes the spare width.
  if (trailing) {
    trailing->setParent(box);
    row->addWidget(trailing, 0, Qt::AlignVCenter);
  }
  column_->addWidget(box);
  kitFollowLook(box, [box, label] {
    const ThemeData& theme = kitTheme(box);
    box->setStyleSheet(QStringLiteral("QFrame#notificationShade { background: %1; border-radius: 6px; }")
                           .arg(kitCss(theme.roles.quietFill)));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.readingText)));
  });
  return label;
}

void NotificationCardFrame::mousePressEvent(QMouseEvent* event) { event->accept(); }

// Qt sends the release to the widget that took the press even when the pointer has left it, so the
// rect() test lets a drag off the card cancel the tap.
void NotificationCardFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
}
