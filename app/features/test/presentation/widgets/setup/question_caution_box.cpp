/*
 * Shows a warning message in a tinted box that may also act as a button. The callback given to the
 * constructor decides which: with one, the box gets the hand cursor and answers to keys and mouse;
 * without one, it is plain display.
 */
#include "features/test/presentation/widgets/setup/question_caution_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/text_tab.h"

QuestionCautionBox::QuestionCautionBox(QString message, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("questionCautionBox"));
  setFixedWidth(kWidth);
  if (onTap_) {
    setCursor(Qt::PointingHandCursor);
    // Needs no check inside, because it is registered only when onTap_ is set and onTap_ does not
    // change afterwards.
    tapsOnKeys(this, [this] { onTap_(); });
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(10);
  auto* row = new QHBoxLayout;
  auto* chip = new QLabel(QStringLiteral("Practice Mode"));
  row->addWidget(new TextTab(chip, this));
  row->addStretch(1);
  auto* chevron = new QLabel(QStringLiteral("\u203A"), this);
  // One colour serves both the chevron and the message. It is read once, so the labels keep it
  // until their style is set again.
  const QString caution = kitTheme(this).roles.dangerFill.name();
  chevron->setStyleSheet(QStringLiteral("color:%1;font-size:20px;font-weight:700;").arg(caution));
  row->addWidget(chevron);
  column->addLayout(row);
  message_ = new QLabel(std::move(message), this);
  message_->setObjectName(QStringLiteral("cautionMessage"));
  // The box is 600 wide with side margins of 16, which leaves 568 for the text; longer messages
  // wrap and need more height.
  message_->setWordWrap(true);
  message_->setStyleSheet(QStringLiteral("color:%1;font-size:16px;font-weight:700;").arg(caution));
  column->addWidget(message_);
}

QString QuestionCautionBox::message() const { return message_->text(); }

void QuestionCautionBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeRoles& roles = kitTheme(this).roles;
  p.setPen(QPen(roles.brandTintBorder, 1));
  p.setBrush(roles.brandTint);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void QuestionCautionBox::mouseReleaseEvent(QMouseEvent* event) {
  // onTap_ is tested here as well, since releases arrive even when the box has no action.
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
}
