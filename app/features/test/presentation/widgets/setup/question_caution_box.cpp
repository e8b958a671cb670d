#include "features/test/presentation/widgets/setup/question_caution_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/text_tab.h"

QuestionCautionBox::QuestionCautionBox(QString message, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("questionCautionBox"));
  setFixedWidth(kWidth);
  if (onTap_) setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(10);
  auto* row = new QHBoxLayout;
  auto* chip = new QLabel(QStringLiteral("Practice Mode"));
  row->addWidget(new TextTab(chip, this));
  row->addStretch(1);
  auto* chevron = new QLabel(QStringLiteral("\u203A"), this);
  chevron->setStyleSheet(QStringLiteral("color:#C5352B;font-size:20px;font-weight:700;"));
  row->addWidget(chevron);
  column->addLayout(row);
  message_ = new QLabel(std::move(message), this);
  message_->setObjectName(QStringLiteral("cautionMessage"));
  message_->setWordWrap(true);
  message_->setStyleSheet(QStringLiteral("color:#C5352B;font-size:16px;font-weight:700;"));
  column->addWidget(message_);
}

QString QuestionCautionBox::message() const { return message_->text(); }

void QuestionCautionBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor::fromRgb(0xF1CECC), 1));
  p.setBrush(QColor::fromRgb(0xFCF4F3));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void QuestionCautionBox::mouseReleaseEvent(QMouseEvent* event) {
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
}
