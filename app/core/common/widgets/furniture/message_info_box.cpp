/*
 * Builds a notice from two nested layouts: the outer one keeps the margin around the filled box,
 * the inner one the space between its border and the text. The colours are read from the theme
 * once, at construction.
 */
#include "core/common/widgets/furniture/message_info_box.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"

MessageInfoBox::MessageInfoBox(QString message, std::optional<QMargins> margin, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MessageInfoBox"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(margin.value_or(QMargins(16, 8, 16, 8)));
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("infoBox"));
  box->setAttribute(Qt::WA_StyledBackground);
  const QColor fill = kitTheme(this).roles.warningFill;
  const QColor border = kitTheme(this).roles.warningBorder;
  // The selector goes by object name, so the label inside gets no border of its own.
  box->setStyleSheet(QStringLiteral("#infoBox { background: %1; border: 1px solid %2; border-radius: 8px; }")
                         .arg(kitCss(fill), kitCss(border)));
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(12, 10, 12, 10);
  label_ = new QLabel(QStringLiteral("<div style='line-height: 150%;'>%1</div>").arg(message.toHtmlEscaped()), box);
  label_->setObjectName(QStringLiteral("message"));
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::RichText);
  QFont f = label_->font();
  f.setPixelSize(14);
  label_->setFont(f);
  // The label's own text is escaped HTML by now, so the message as given is kept apart for
  // message() to return.
  label_->setProperty("plainText", message);
  inner->addWidget(label_);
  outer->addWidget(box);
}

QString MessageInfoBox::message() const { return label_->property("plainText").toString(); }
