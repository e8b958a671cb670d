/*
 * Builds a fixed-size card in its constructor, top to bottom: a round badge, a title, the caller's
 * message and a row of two buttons. The card keeps no state of its own, as both callbacks are
 * moved straight into the buttons. Nothing here closes the card, so dismissing it is up to the
 * callbacks.
 */
#include "features/system_user/presentation/widgets/confirm_message_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/asset_picture.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/all_images.h"

ConfirmMessageModal::ConfirmMessageModal(QString message, std::function<void()> onContinue,
                                         std::function<void()> onBack, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("confirmMessageModal"));
  // A QWidget subclass doesn't paint a style sheet background by itself; without this attribute
  // the rounded card would not be drawn.
  setAttribute(Qt::WA_StyledBackground);
  // The id selector keeps the background and radius on the card, so the labels and buttons inside
  // don't inherit them.
  setStyleSheet(QStringLiteral("#confirmMessageModal{background:palette(base);border-radius:12px;}"));
  setFixedSize(450, 360);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  // The device picture sits in a light-blue circle.
  auto* badge = new QLabel(this);
  badge->setObjectName(QStringLiteral("confirmMessageBadge"));
  badge->setFixedSize(80, 80);
  badge->setAlignment(Qt::AlignCenter);
  QPixmap device = assetPicture(AllImages::instance().device, QSize(40, 40));
  // A picture that can't be loaded gives a null pixmap; a glyph of the same 40 pixels then keeps
  // the badge from being empty.
  if (device.isNull()) device = kitGlyphPixmap(KitGlyph::phone, 40, kitTheme(this).primary());
  badge->setPixmap(device);
  const ThemeData& theme = kitTheme(this);
  // The radius is half of the badge's fixed 80 pixels, which makes the square a circle; change
  // both together.
  badge->setStyleSheet(QStringLiteral("background:%1;border-radius:40px;").arg(theme.roles.infoFill.name()));
  column->addWidget(badge, 0, Qt::AlignHCenter);
  auto* title = new QLabel(QStringLiteral("Verify Your Email Address"), this);
  title->setObjectName(QStringLiteral("confirmMessageTitle"));
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:600;"));
  column->addWidget(title);
  auto* text = new QLabel(std::move(message), this);
  text->setObjectName(QStringLiteral("confirmMessageText"));
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  text->setStyleSheet(QStringLiteral("font-weight:700;color:%1;").arg(theme.roles.strongGreyText.name()));
  // The message alone has a stretch factor, so it takes the spare height and holds the buttons at
  // the bottom edge.
  column->addWidget(text, 1);
  auto* buttons = new QHBoxLayout;
  auto* back = new Button(QStringLiteral("Back"), std::move(onBack), this);
  back->setObjectName(QStringLiteral("confirmMessageBack"));
  back->setButtonWidth(120);
  back->setButtonHeight(64);
  back->setColor(Qt::transparent);
  back->setTextColor(theme.primary());
  back->setBorderColor(theme.primary());
  auto* next = new Button(QStringLiteral("Continue"), std::move(onContinue), this);
  next->setObjectName(QStringLiteral("confirmMessageContinue"));
  next->setButtonHeight(64);
  buttons->addWidget(back);
  buttons->addWidget(next, 1);
  column->addLayout(buttons);
}
