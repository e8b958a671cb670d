/*
 * Shows one product as a card that looks up its own price and can order the product directly. The
 * constructor builds the labels with an empty price, subscribes to the order and catalogue holders
 * and starts a lookup; each loaded catalogue starts another, and only the newest may write its
 * result. The item found is kept in item_, which order() uses to fill the order's line after
 * sign-in. The outcome of an order is not handled here: the card only mirrors the loading state on
 * its button.
 */
#include "features/store/presentation/widgets/store_box_card.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <optional>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/di/look_up.h"
#include "core/state/start_detached.h"
#include "core/theme/store_colours.h"
#include "features/store/presentation/bloc/store_data_bloc.h"
#include "features/store/presentation/cubit/store_item_cubit.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/store/presentation/pages/product_details_page.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

// The three holders are looked up from the parent, and each may be null: a card without them still
// shows, but does not price or order.
StoreBoxCard::StoreBoxCard(QString title, QColor decorationColor, QColor startColor, QColor endColor, QColor textColor,
                           QString buttonLabel, qint64 itemId, QWidget* parent)
    : QWidget(parent),
      decoration_(decorationColor),
      start_(startColor),
      end_(endColor),
      text_(textColor),
      itemId_(itemId),
      items_(::lookUp<StoreItemCubit>(parent)),
      catalogue_(::lookUp<StoreDataBloc>(parent)),
      orders_(::lookUp<StoreOrderCubit>(parent)) {
  setObjectName(QStringLiteral("storeBoxCard"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Kept out of the layout on purpose, since it lies behind the texts; resizeEvent() puts it in
  // its corner.
  picture_ = new StorePicture(QStringLiteral("assets/images/bg-whatsapp.png"), {150, 130}, this);
  picture_->setObjectName(QStringLiteral("storeBoxCardPicture"));
  picture_->setTint(decoration_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(8);
  title_ = storeLabel(std::move(title), storeFont(this, 20, 600), text_, this);
  title_->setObjectName(QStringLiteral("storeBoxCardTitle"));
  column->addWidget(title_);
  // A null price reads "₦--" until the first lookup answers.
  price_ = storeLabel(storePrice(nullptr), storeFont(this, 16, 600), text_, this);
  price_->setObjectName(QStringLiteral("storeBoxCardPrice"));
  column->addWidget(price_);
  column->addStretch(1);
  button_ = new Button(
      std::move(buttonLabel), [this] { order(); }, this);
  button_->setObjectName(QStringLiteral("storeBoxCardButton"));
  button_->setButtonWidth(kButtonWidth);
  button_->setButtonHeight(kButtonHeight);
  button_->setFixedSize(kButtonWidth, kButtonHeight);
  column->addWidget(button_, 0, Qt::AlignLeft);

  // Holders that are null are left unconnected, which is why followCatalogue() can read catalogue_
  // without a test.
  if (orders_) connect(orders_.get(), &StateNotifier::changed, this, &StoreBoxCard::followOrder);
  if (catalogue_) connect(catalogue_.get(), &StateNotifier::changed, this, &StoreBoxCard::followCatalogue);
  restyle();
  // Asked once by hand, because an order may already be under way when the card is built and no
  // change would announce it.
  followOrder();
  // Comes after the labels are made, as the lookup writes to price_.
  lookUpItem();
}

// The light look's colours are passed in whatever the current look is; restyle() and paintEvent()
// replace them when it is dark.
StoreBoxCard* StoreBoxCard::whatsapp(QWidget* parent) {
  const ThemeRoles& roles = AppTheme::roles(false);
  const StoreColours& store = storeColours(false);
  auto* card =
      new StoreBoxCard(QStringLiteral("Join the JAMB \nWhatsapp Group"), store.whatsappMark, store.whatsappStart,
                       store.whatsappEnd, roles.ink, QStringLiteral("Join Now"), kWhatsappItem, parent);
  // A tap beside the button shows the group's details in the side sheet.
  card->setOnTap([card] { openProductDetailsSheet(card, QString::number(kWhatsappItem), QStringLiteral("whatsapp")); });
  return card;
}

// Without a looked-up item the line carries just the id and the type "shop". With one, the item's
// own type replaces "shop", and its title and price are added.
void StoreBoxCard::order() {
  // The action can run after the card has been deleted, so it holds a guarded pointer and tests it
  // first.
  QPointer<StoreBoxCard> self(this);
  requireSignIn(this, [self] {
    if (!self || !self->orders_) return;
    CartItemModel line = CartItemModel::fromJson(Json{{"id", self->itemId_}, {"type", "shop"}});
    // A looked-up item goes into the order with its title and price, as the cart's line would.
    if (const std::optional<ShopItem>& item = self->item_) {
      line.title = item->title;
      line.typeAsset = item->itemType;
      line.type = item->itemType;
      line.price = item->price;
    }
    startDetached(self->orders_->createOrder(CreateOrderParam{{line}}, self->itemId_), self->orders_.get(),
                  QStringLiteral("creating an order"));
  });
}

// Each call takes a new number. If lookup 1 is still waiting when the catalogue loads and lookup 2
// starts, then 1 comes back, finds lookups_ at 2 and drops its result.
void StoreBoxCard::lookUpItem() {
  if (!items_) return;
  startDetached(lookUp(++lookups_), this, QStringLiteral("looking a product up"));
}

// The card can be deleted during the wait. Afterwards its members are reached only through the
// guarded pointer, and the local copy of the shared pointer keeps the cubit alive until the answer
// is in.
QCoro::Task<> StoreBoxCard::lookUp(quint64 asked) {
  QPointer<StoreBoxCard> self(this);
  const std::shared_ptr<StoreItemCubit> items = items_;
  std::optional<ShopItem> found;
  try {
    found = co_await items->getItem(itemId_);
  } catch (const std::exception&) {
    // A copy that cannot be read shows no price; the button still orders the id.
  }
  // A later lookup (the catalogue loaded meanwhile) has the last word.
  if (!self || asked != self->lookups_) co_return;
  // An empty answer is stored too: it clears an item found earlier, so order() falls back to the
  // bare id.
  self->item_ = found;
  // The 0 is never shown, because a missing item passes a null pointer to storePrice() and not
  // this value.
  const double price = found ? found->price : 0;
  self->price_->setText(storePrice(found ? &price : nullptr));
}

// The state belongs to the shared holder, so an order started from another card also sets this
// button loading. Without a holder the button never loads.
void StoreBoxCard::followOrder() {
  button_->setIsLoading(orders_ && std::holds_alternative<StoreOrderLoading>(orders_->state()));
}

// Other catalogue states are passed over, so the price on show stays while a new catalogue is
// being fetched.
void StoreBoxCard::followCatalogue() {
  if (std::holds_alternative<StoreDataLoaded>(catalogue_->state())) lookUpItem();
}

void StoreBoxCard::restyle() {
  const bool dark = kitIsDark(this);
  const QColor ink = dark ? kitTheme(this).roles.onColour : text_;
  setLabelInk(title_, ink);
  setLabelInk(price_, ink);
  update();
}

// The base class handles the event first, then the inks are chosen anew for the palette now in
// force.
void StoreBoxCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) restyle();
}

void StoreBoxCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The picture sits in the bottom right corner: on a card of 300 by 200, the 150 by 130 picture
  // goes to (150, 70). It is then lowered so that it cannot cover the texts or the button.
  picture_->move(width() - picture_->width(), height() - picture_->height());
  picture_->lower();
}

void StoreBoxCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(rect().topLeft(), rect().bottomRight());
  const bool dark = kitIsDark(this);
  // In the dark look both ends get the same colour, which turns the diagonal gradient into a flat
  // fill.
  fill.setColorAt(0, dark ? kitTheme(this).card() : start_);
  fill.setColorAt(1, dark ? kitTheme(this).card() : end_);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

void StoreBoxCard::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void StoreBoxCard::mouseReleaseEvent(QMouseEvent* event) {
  // Both halves of the tap must be the left button, and the release must still be over the card.
  const bool tap = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (!tap) return;
  emit tapped();
  if (onTap_) onTap_();
}
