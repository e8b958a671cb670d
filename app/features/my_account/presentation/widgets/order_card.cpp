/*
 * Shows one order as a card and carries out what its controls ask for. The payment status picks
 * one of two bottom rows at construction, so the fields of the other row stay null and later code
 * has to check them. Paying pushes a full page on the router, while the receipt form and the
 * order's details are looked up by route name, built as bare pages and shown in a side sheet.
 * Deleting only asks for confirmation and hands over the caller's callback. Labels are created
 * without a colour and get their ink in the closure given to kitFollowLook.
 */
#include "features/my_account/presentation/widgets/order_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/kit_artwork.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/app_router.h"
#include "core/state/start_detached.h"
#include "core/utils/plain_phrases.h"
#include "core/utils/text_styles.h"
#include "core/utils/text_utils.h"
#include "features/my_account/presentation/widgets/account_list_parts.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"
#include "features/study/presentation/widgets/novel_card_desktop.h"

namespace {

constexpr QSize kButtonSize{120, 34};

// The bare page of a named route (no layout, no frame, not stacked), or null without one.
QWidget* namedPage(const AppRouter& router, const QString& name, const QVariantMap& params) {
  // The name is first turned into a location and that location is matched again, which yields the
  // pattern and parameters the builder needs.
  std::optional<RouteMatch> match;
  try {
    match = router.match(router.namedLocation(name, params));
  } catch (const std::invalid_argument&) {
    // An invalid argument, thrown by either step, ends as null like a failed match, so the caller
    // has one case to handle.
    return nullptr;
  }
  if (!match) return nullptr;
  // Cleared before the builder runs, so the page is built from a match without a host.
  match->host = nullptr;
  // The match is traced back to its route by pattern. The first route with that pattern and a
  // builder wins; one without a builder is passed over, and if none is left the result is null.
  for (const AppRoute& route : router.routes())
    if (route.pattern == match->pattern && route.builder) return route.builder(*match);
  return nullptr;
}

// The page of a named route in the side sheet, on the theme's surface: the order's details and
// the bank-transfer form are routes of the store, so whichever page the router holds for them shows.
void openInSideSheet(QWidget* context, const QString& routeName, qint64 orderId) {
  // The id travels as text under the key "id", which the routes opened this way share; the payment
  // route in pay() uses "orderId" instead.
  QWidget* page = namedPage(AppRouter::of(context), routeName, {{QStringLiteral("id"), QString::number(orderId)}});
  // Without a page the tap has no effect and no empty sheet opens.
  if (!page) return;
  startDetached(showSideSheet(context, page, kitTheme(context).surface()), context,
                QStringLiteral("showing an order in the side sheet"));
}

// The label's font is copied, changed and set back, which keeps its family and weight and fixes
// only the size at 12 pixels.
Button* smallButton(const QString& text, std::function<void()> onPressed, QWidget* parent) {
  auto* button = new Button(text, std::move(onPressed), parent);
  button->setButtonWidth(kButtonSize.width());
  button->setButtonHeight(kButtonSize.height());
  button->setFixedSize(kButtonSize);
  button->setRadius(200);
  QFont font = button->label()->font();
  font.setPixelSize(12);
  button->label()->setFont(font);
  return button;
}

}  // namespace

// Only the exact word "paid" counts as paid; "Paid", an empty status or any other word gives the
// unpaid row with its three controls. The deletion state is also read just once, here.
OrderCard::OrderCard(qint64 orderId, QString title, ShopItemType kind, double price, QString date,
                     QString paymentStatus, int numberOfItems, QString orderStatus, std::function<void()> onDelete,
                     bool deleting, std::optional<qint64> deletingId, QWidget* parent)
    : QWidget(parent),
      orderId_(orderId),
      paid_(paymentStatus == QStringLiteral("paid")),
      onDelete_(std::move(onDelete)) {
  setObjectName(QStringLiteral("OrderCard"));
  setCursor(Qt::PointingHandCursor);
  // The fixed vertical policy holds the card at its hint height, so spare room in a list does not
  // stretch it.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);

  status_ = storeLabel(StringExtension::capitalize(orderStatus), storeFont(this, 12, 500), QColor(), this);
  status_->setObjectName(QStringLiteral("OrderCardStatus"));
  column->addWidget(status_);

  auto* itemRow = new QHBoxLayout;
  itemRow->setSpacing(12);
  picture_ = new StorePicture(AppTypeAsset::asset(kind), {kPictureSize, kPictureSize}, this);
  picture_->setObjectName(QStringLiteral("OrderCardPicture"));
  picture_->setFixedSize(kPictureSize, kPictureSize);
  picture_->setCornerRadius(kPictureRadius);
  itemRow->addWidget(picture_, 0, Qt::AlignTop);
  title_ = new ClampedLabel(title, 3, this);
  title_->setObjectName(QStringLiteral("OrderCardTitle"));
  title_->setFont(storeFont(this, 14, 600));
  title_->setWordWrap(true);
  itemRow->addWidget(title_, 1, Qt::AlignVCenter);
  column->addLayout(itemRow);

  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(8);
  // From here on purchased_ is set only for a paid order, and pay_, receipt_, delete_ and ring_
  // only for an unpaid one.
  if (paid_) {
    purchased_ = storeLabel(QStringLiteral("Purchased: ") + date, storeFont(this, 13, 500), QColor(), this);
    purchased_->setObjectName(QStringLiteral("OrderCardPurchased"));
    bottom->addWidget(purchased_);
  } else {
    pay_ = smallButton(
        QStringLiteral("Make Payment"), [this] { pay(); }, this);
    pay_->setObjectName(QStringLiteral("OrderCardPay"));
    bottom->addWidget(pay_);
    receipt_ = smallButton(
        QStringLiteral("Send Receipt"), [this] { sendReceipt(); }, this);
    receipt_->setObjectName(QStringLiteral("OrderCardReceipt"));
    bottom->addWidget(receipt_);
    // The bin stays pressable while it turns: a second press asks again, as the first did.
    delete_ = new QToolButton(this);
    delete_->setObjectName(QStringLiteral("OrderCardDelete"));
    delete_->setToolTip(QStringLiteral("Delete"));
    delete_->setAutoRaise(true);
    delete_->setFixedSize(34, 34);
    delete_->setCursor(Qt::PointingHandCursor);
    connect(delete_, &QToolButton::clicked, this, [this] { confirmDelete(); });
    auto* inner = new QHBoxLayout(delete_);
    inner->setContentsMargins(0, 0, 0, 0);
    ring_ = new ProgressRing(delete_);
    ring_->setObjectName(QStringLiteral("OrderCardDeleting"));
    ring_->setFixedSize(12, 12);
    // The ring is a child of the bin and lies over its centre. Without this attribute it would be
    // the widget under the pointer there, rather than the bin that is meant to stay pressable.
    ring_->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(ring_, 0, Qt::AlignCenter);
    // The flag alone is not enough, since it may concern another order. With deleting true and
    // deletingId 7, order 7 is busy and order 8 is not; an empty deletingId equals no order.
    const bool busy = deleting && deletingId == orderId_;
    ring_->setVisible(busy);
    // The icon is left out while busy, because the ring is centred on the same spot and would be
    // drawn over it.
    if (!busy) {
      delete_->setIconSize({18, 18});
      delete_->setIcon(QIcon(renderSvg(binSvg(), {18, 18})));
    }
    bottom->addWidget(delete_);
  }
  // The stretch takes the spare width, so the price stands at the trailing edge in both kinds of
  // row.
  bottom->addStretch(1);
  price_ = storeLabel(formatCurrency(price), storeFont(this, 15, 600), QColor(), this);
  price_->setObjectName(QStringLiteral("OrderCardPrice"));
  bottom->addWidget(price_, 0, Qt::AlignVCenter);
  column->addLayout(bottom);

  // The label is created only when there is text, so a single-item order has no empty line or
  // extra spacing at the bottom.
  const QString more = moreItemsText(numberOfItems);
  if (!more.isEmpty()) {
    more_ = storeLabel(more, storeFont(this, 13, 600), QColor(), this);
    more_->setObjectName(QStringLiteral("OrderCardMoreItems"));
    column->addWidget(more_);
  }

  // The three checks cover the fields that depend on the order: the purchase label, the label for
  // further items and the ring. The other labels exist on every card.
  kitFollowLook(this, [this] {
    const ThemeData& theme = kitTheme(this);
    setLabelInk(status_, theme.roles.mutedText);
    title_->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(kitCss(theme.roles.titleInk)));
    setLabelInk(price_, theme.roles.titleInk);
    if (purchased_) setLabelInk(purchased_, theme.roles.mutedText);
    if (more_) setLabelInk(more_, kitReadableOn(theme.roles.actionDelete, theme.cardColor));
    if (ring_) ring_->setColor(theme.primary());
    update();
  });
}

// The C locale keeps month names in English, such as "Mar", whatever the system language. The time
// is written as the value holds it, with no conversion to local time.
QString OrderCard::dateText(const QDateTime& createdAt) {
  return QLocale::c().toString(createdAt, QStringLiteral("dd MMM yyyy HH:mm"));
}

// The title already stands for the first item, so 3 items give a count of 2. Zero and negative
// counts return empty text as well.
QString OrderCard::moreItemsText(int numberOfItems) {
  if (numberOfItems <= 1) return {};
  return QStringLiteral("+ ") + countedNoun(numberOfItems - 1, QStringLiteral("Item"), QStringLiteral("Items"));
}

void OrderCard::pay() {
  AppRouter::of(this).pushNamed(QStringLiteral("store-payment"),
                                {{QStringLiteral("orderId"), QString::number(orderId_)}});
}

void OrderCard::sendReceipt() { openInSideSheet(this, QStringLiteral("confirm-bank-payment"), orderId_); }

void OrderCard::openDetails() { openInSideSheet(this, QStringLiteral("account-order-history-details"), orderId_); }

void OrderCard::confirmDelete() {
  // The card is rebuilt while the deletion runs; the deletion belongs to the page.
  confirmAccountDelete(this, kConfirmMessage, QStringLiteral("deleteOrderConfirm"), onDelete_);
}

// Runs before the children paint, so the card's background lies beneath them.
void OrderCard::paintEvent(QPaintEvent*) { paintAccountCard(this); }

// Needs the left button and a release inside the card, so dragging off before letting go cancels
// the tap.
void OrderCard::mouseReleaseEvent(QMouseEvent* event) {
  // The buttons take their own taps; anywhere else on the card opens the order's details.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // Marks the tap as handled, so it does not go on to the parent widget.
    event->accept();
    openDetails();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}
