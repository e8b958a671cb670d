/*
 * Lays out one cart line in two rows, picture and title above, price and remove button below, and
 * paints the rounded card behind them. The content is set once in the constructor, while the fill
 * and border are worked out at each paint. Removal is left to the callback given by the creator.
 */
#include "features/store/presentation/widgets/cart_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/rounded_button.h"
#include "core/utils/text_styles.h"
#include "core/utils/text_utils.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

CartCard::CartCard(QString title, ShopItemType type, double price, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("CartCard"));
  // Measured and elided below: a title as long as a record is cut to what the lines show first.
  title = cutShortText(title);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const ThemeData& theme = kitTheme(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 12);
  column->setSpacing(8);
  auto* first = new QHBoxLayout;
  first->setSpacing(12);
  picture_ = new StorePicture(AppTypeAsset::asset(type), {48, 48}, this);
  picture_->setObjectName(QStringLiteral("cartCardPicture"));
  picture_->setCornerRadius(6);
  first->addWidget(picture_, 0, Qt::AlignTop);
  title_ = storeLabel(title, storeFont(this, 14, 600), theme.roles.strongText, this);
  title_->setObjectName(QStringLiteral("cartCardTitle"));
  title_->setWordWrap(true);
  // At most three lines; a longer title is cut with an ellipsis.
  const QFontMetrics metrics(title_->font());
  // With a line spacing of 17 the room is 51 pixels. A title that wraps to five lines at the
  // assumed width of 330 measures about 85 and is cut.
  const int room = 3 * metrics.lineSpacing();
  title_->setMaximumHeight(room);
  if (metrics.boundingRect(QRect(0, 0, 330, room * 4), Qt::TextWordWrap, title).height() > room)
    title_->setText(metrics.elidedText(title, Qt::ElideRight, 3 * 330 - 4 * metrics.averageCharWidth()));
  first->addWidget(title_, 1);
  column->addLayout(first);
  auto* second = new QHBoxLayout;
  price_ = storeLabel(formatCurrency(price), storeFont(this, 14, 600), theme.roles.strongText, this);
  price_->setObjectName(QStringLiteral("cartCardPrice"));
  second->addWidget(price_);
  second->addStretch(1);
  // The callback moves into the button; the card keeps no copy.
  remove_ = new RoundedButton(QStringLiteral("Remove"), std::move(onRemove), this);
  remove_->setObjectName(QStringLiteral("cartCardRemove"));
  remove_->setButtonWidth(84);
  remove_->setButtonHeight(36);
  remove_->setFixedWidth(84);
  remove_->setColor(Qt::transparent);
  remove_->setTextColor(theme.brandOnCard());
  second->addWidget(remove_);
  column->addLayout(second);
}

void CartCard::paintEvent(QPaintEvent*) {
  const BoxDecoration card = roundBorder(brightnessOf(this));
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(card.borderColor, card.borderWidth));
  p.setBrush(card.color);
  // A pen is centred on its path, so the half-pixel inset keeps a one-pixel border inside the
  // widget: 200 pixels of width are drawn from 0.5 to 199.5.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
