/*
 * Lays out a fixed-size card as one column: an optional round badge, the message, then the two
 * buttons. The constructor builds it once and moves the callbacks into the click handlers. A click
 * only runs its callback, so closing the card is left to whoever supplied it.
 */
#include "core/common/widgets/modal/confirm_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/kit_artwork.h"
#include "core/utils/text_styles.h"

ConfirmModal::ConfirmModal(std::function<void()> onCancel, std::function<void()> onConfirm, QString message,
                           QString confirmLabel, std::optional<QString> cancelLabel, std::optional<QByteArray> iconSvg,
                           bool showIcon, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ConfirmModal"));
  // Both heights include 48 of margins. With the badge 272 remain, less 80 for it and 16 of
  // spacing, so message and buttons share 176; without it they get 242.
  setFixedSize(kWidth, showIcon ? kHeightWithIcon : kHeightWithoutIcon);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);
  if (showIcon) {
    auto* badge = new QLabel(this);
    badge->setObjectName(QStringLiteral("badge"));
    badge->setFixedSize(80, 80);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 40px;").arg(kitCss(kitTheme(this).roles.brandTint)));
    badge->setPixmap(renderSvg(iconSvg.value_or(binSvg()), {36, 36}));
    badge->setProperty("defaultIcon", !iconSvg.has_value());
    column->addWidget(badge, 0, Qt::AlignHCenter);
  }
  auto* text = new QLabel(message, this);
  text->setObjectName(QStringLiteral("message"));
  // Keeps markup in the message literal; by default a QLabel renders text that looks like HTML as
  // rich text.
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  text->setFont(textDisplayMd(this).font);
  column->addWidget(text, 1);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  auto* cancel = new KitButton(cancelLabel.value_or(QStringLiteral("No Thanks")), KitButton::Kind::secondary, 64, this);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  auto* confirm = new KitButton(confirmLabel, KitButton::Kind::primary, 64, this);
  confirm->setObjectName(QStringLiteral("confirmButton"));
  // Calling an empty std::function throws, so a callback left out must turn the click into a
  // no-op.
  connect(cancel, &KitButton::clicked, this, [onCancel = std::move(onCancel)] {
    if (onCancel) onCancel();
  });
  connect(confirm, &KitButton::clicked, this, [onConfirm = std::move(onConfirm)] {
    if (onConfirm) onConfirm();
  });
  row->addWidget(cancel);
  row->addWidget(confirm, 1);
  column->addLayout(row);
}

// The theme is read afresh at each paint, while the badge's tint stays as it was at construction.
void ConfirmModal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kitTheme(this).card());
  p.drawRoundedRect(rect(), 12, 12);
}
