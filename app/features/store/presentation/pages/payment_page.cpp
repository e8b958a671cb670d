/*
 * Shows one order from a shared order holder, lets the member choose how to pay, and hands over to
 * that method. Holder changes reach onOrders, which calls render for a fetch and reports the
 * outcome itself for a verification. render keeps order_ in step with what is on show, select
 * records the choice in selected_, and completeCheckout acts on the two together. The hosted
 * page's window answers through WebPageEvents, matched by its id, while a card payment answers
 * inside its own coroutine and then through the holder's verification states. Both routes end at
 * the order history, but only the verified card payment clears the cart.
 */
#include "features/store/presentation/pages/payment_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/apis/build_addresses.h"
#include "core/apis/service_address.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/custom_radio_button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/page_column.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/look_up.h"
#include "core/platform/web_view_window.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/text_utils.h"
#include "features/store/domain/repositories/card_gateway.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/store/presentation/pages/bank_transfer_page.h"
#include "features/store/presentation/pages/recharge_card_page.h"
#include "features/store/presentation/widgets/payment_list_item.h"
#include "features/store/presentation/widgets/quick_card.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

// What the payment windows ask for; the addresses are cut before their query, which may carry
// payment details.
Q_LOGGING_CATEGORY(lcPayment, "kelvora.store.payment", QtInfoMsg)

namespace {

// Decides which methods get a row and whether an earlier choice survives a new fetch. Three
// methods depend on the order's own payments, while the recharge card depends on the price alone,
// limit included: a price of 1000 offers it and 1001 does not. A method without a case here is
// refused.
bool offered(PaymentMethods method, const OrderEntity& order) {
  switch (method) {
    case PaymentMethods::paystack:
    case PaymentMethods::transfer:
    case PaymentMethods::flutterwave: return enabledPayment(method, order.payments);
    case PaymentMethods::rechargeCard: return order.price <= 1000;
    default: return false;
  }
}

// Among the methods that orderView gives a row, the recharge card is the one that takes the
// default picture.
QString iconOf(PaymentMethods method) {
  switch (method) {
    case PaymentMethods::paystack: return QStringLiteral("assets/images/paystack.svg");
    case PaymentMethods::flutterwave: return QStringLiteral("assets/images/flutterwave.svg");
    case PaymentMethods::transfer: return QStringLiteral("assets/images/bank.svg");
    default: return QStringLiteral("assets/images/mtn.png");
  }
}

QString webSite() { return buildAddresses::webSiteHost(); }

// A label on the left and its value on the right.
QWidget* summaryRow(const QString& label, const QString& value, const QString& name, QWidget* context) {
  // The row is created without a parent and adopted by the layout it is added to, so the theme and
  // fonts are read from `context`, which already belongs to the page.
  const ThemeData& theme = kitTheme(context);
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->addWidget(storeLabel(label, storeFont(context, 14, 400), theme.roles.mutedText, row));
  // The value is the service's (an order code, an address): one line, elided, whole in its
  // tooltip, so that a long one never widens the summary past the page.
  auto* shown = new ClampedLabel(value, 1, row);
  shown->setFont(storeFont(context, 14, 600));
  setLabelInk(shown, theme.textColor);
  shown->setObjectName(name);
  shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The stretch gives the value all the width the label leaves, which is what the right alignment
  // and the eliding work within.
  line->addWidget(shown, 1);
  return row;
}

}  // namespace

// The order code becomes the last path segment, so it goes through ServiceAddress::segment before
// it is joined to the rest.
QString PaymentPage::hostedPageAddress(const QString& orderCode) {
  return webSite() + QStringLiteral("/orders/make-payment-desktop/") + ServiceAddress::segment(orderCode);
}

// Both holders are looked up from the parent and may be null, so their uses are guarded. The
// widgets are built first, then the signals are connected, and refresh comes last, because render
// needs main_, the bar and its labels to exist.
PaymentPage::PaymentPage(QString orderId, QWidget* parent)
    : QWidget(parent), orders_(lookUp<StoreOrderCubit>(parent)), cart_(lookUp<CartCubit>(parent)) {
  setObjectName(QStringLiteral("PaymentPage"));
  // Every link gives a decimal id; anything else names no order, so nothing is asked.
  static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,18}$"));
  // The limit of 18 digits keeps the conversion within qint64, whose largest value has 19 digits.
  // "0042" becomes 42, while "-5", "12a" and an empty text leave orderId_ without a value.
  if (decimal.match(orderId).hasMatch()) orderId_ = orderId.toLongLong();

  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(24, 0, 24, 0);
  auto* column = new QWidget(this);
  column->setObjectName(QStringLiteral("paymentColumn"));
  page_column::addCentred(page, column, page_column::kReadingWidth);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 24, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, column), 0, Qt::AlignLeft);
  main_ = new QWidget(column);
  main_->setObjectName(QStringLiteral("paymentMain"));
  auto* mainLayout = new QVBoxLayout(main_);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  // The stretch hands the main area all the height left by the back button and the bar, which
  // keeps the bar at the bottom edge.
  layout->addWidget(main_, 1);

  bar_ = new StoreBottomBar(column);
  bar_->setObjectName(QStringLiteral("paymentBottomBar"));
  auto* barColumn = new QVBoxLayout(bar_);
  barColumn->setContentsMargins(0, 16, 0, 16);
  barColumn->setSpacing(12);
  auto* totalRow = new QHBoxLayout;
  barLabel_ = storeLabel(QStringLiteral("Total Cost"), storeFont(this, 16, 500), kitTheme(parent).textColor, bar_);
  totalRow->addWidget(barLabel_);
  totalRow->addStretch(1);
  barTotal_ = storeLabel(QString(), storeFont(this, 18, 700), kitTheme(parent).textColor, bar_);
  barTotal_->setObjectName(QStringLiteral("paymentBarTotal"));
  totalRow->addWidget(barTotal_);
  barColumn->addLayout(totalRow);
  checkout_ = new Button(
      QStringLiteral("Complete Checkout"), [this] { completeCheckout(); }, bar_);
  checkout_->setObjectName(QStringLiteral("completeCheckout"));
  checkout_->setButtonHeight(56);
  barColumn->addWidget(checkout_);
  layout->addWidget(bar_);

  // The events object is one shared instance whose signals carry a window id, so both handlers
  // compare that id with hostedWindow_ before acting.
  WebPageEvents& events = WebPageEvents::instance();
  connect(&events, &WebPageEvents::urlRequested, this, &PaymentPage::onPageRequested);
  connect(&events, &WebPageEvents::closed, this, [this](int id) {
    if (!hostedWindow_ || id != *hostedWindow_) return;
    qCDebug(lcPayment) << "on close";
    // Forgetting the id lets the next press on the checkout button open a new window instead of
    // trying to raise one that is gone.
    hostedWindow_.reset();
  });
  // onOrders reads orders_ without a check, which holds because it is connected only when the
  // holder exists.
  if (orders_) connect(orders_.get(), &StateNotifier::changed, this, &PaymentPage::onOrders);
  // Colours are fixed into the rows when they are built: a look switched while the page shows
  // builds them again.
  kitFollowLook(this, [this] { render(); });
  refresh();
}

// The rows are searched for under main_ at each call instead of being kept in a list, so a rebuild
// cannot leave pointers to old rows behind. This relies on render taking the old content out of
// main_ straight away.
QList<PaymentListItem*> PaymentPage::methodRows() const { return main_->findChildren<PaymentListItem*>(); }

// Without a usable id there is nothing to fetch, and render draws the "Refresh" button directly.
// Otherwise the result is not handled here: it arrives as a change of the holder's state, through
// onOrders.
void PaymentPage::refresh() {
  if (!orders_ || !orderId_) {
    render();
    return;
  }
  startDetached(orders_->getOrder(*orderId_), this, QStringLiteral("fetching the order to pay"));
}

// Splits the holder's states in two: those outside a verification redraw the page, while those of
// a verification leave the order on show and end in a message. A verification state that is
// neither failed nor verified passes through without effect, and verifying_ stays set until the
// outcome comes.
void PaymentPage::onOrders() {
  const StoreOrderState& state = orders_->state();
  if (!isStoreOrderVerify(state)) {
    render();
    return;
  }
  // Only the outcome of a verification this page asked for is its own.
  if (!verifying_) return;
  if (const auto* failed = std::get_if<StoreOrderVerifyFailed>(&state)) {
    // The flag is cleared with either outcome, so a later verification started elsewhere on the
    // shared holder is not reported here. After a failure the order and the chosen method stay,
    // and the member can press the checkout button again.
    verifying_ = false;
    SnackBar::open(this, failed->message, MessageType::error);
  } else if (std::holds_alternative<StoreOrderVerified>(state)) {
    verifying_ = false;
    SnackBar::open(this, QStringLiteral("Payment Verified"));
    // Moving away ends this page: on the next turn, outside the holder's publication.
    std::shared_ptr<CartCubit> cart = cart_;
    QPointer<Navigation> router(&navigationOf(this));
    // The callback does not capture the page, which the navigation may destroy. It holds the cart
    // by shared pointer, so the cart can still be cleared afterwards, and the router is both the
    // timer's context and a guarded pointer in case it goes first.
    QTimer::singleShot(0, router, [router, cart] {
      if (router) router->replaceNamed(QStringLiteral("account-order-history"));
      if (cart) cart->clear();
    });
  }
}

// Replaces the whole main area from the holder's current state. The test for a verification is
// repeated here because refresh and a switched look also call this: such a state holds no fetched
// order, so it would fall to the last branch, empty order_ and put "Refresh" in place of the order
// being paid.
void PaymentPage::render() {
  if (!orders_) return;
  const StoreOrderState& state = orders_->state();
  if (isStoreOrderVerify(state)) return;
  if (mainContent_) {
    // Out of the page at once (its rows no longer count), deleted once any press on it returns.
    mainContent_->hide();
    mainContent_->setParent(nullptr);
    mainContent_->deleteLater();
    mainContent_ = nullptr;
  }
  const auto* fetched = std::get_if<StoreOrderFetched>(&state);
  // The shared holder may hold another page's order: only the one this route names is shown.
  if (fetched && orderId_ && fetched->id == *orderId_) {
    order_ = fetched->order;
    // The choice outlives a rebuild, but not an order that no longer allows it. If the recharge
    // card was chosen at a price of 1000 and the order comes back at 1500, the choice is dropped
    // and the checkout button is disabled below.
    if (selected_ && !offered(*selected_, *order_)) selected_.reset();
    mainContent_ = orderView(*order_);
    barTotal_->setText(formatCurrency(order_->price));
    // The bar is built once and outlives the rebuilds of the main area, so its label colours have
    // to be set again here to follow a switched look.
    setLabelInk(barLabel_, kitTheme(this).textColor);
    setLabelInk(barTotal_, kitTheme(this).textColor);
    checkout_->setIsDisabled(!selected_);
    bar_->show();
  } else {
    // With order_ empty completeCheckout does nothing, in line with the hidden bar. selected_ is
    // kept and is checked against the next order that arrives.
    order_.reset();
    bar_->hide();
    auto* holder = new QWidget;
    auto* centre = new QVBoxLayout(holder);
    // The holder may be loading for another page. A page without an id of its own has nothing to
    // wait for, so it shows the button and not the loader.
    if (std::holds_alternative<StoreOrderLoading>(state) && orderId_) {
      centre->addWidget(new Loader(holder), 0, Qt::AlignCenter);
    } else {
      auto* again = new Button(
          QStringLiteral("Refresh"), [this] { refresh(); }, holder);
      again->setObjectName(QStringLiteral("paymentRefresh"));
      again->setButtonWidth(160);
      centre->addWidget(again, 0, Qt::AlignCenter);
    }
    mainContent_ = holder;
  }
  main_->layout()->addWidget(mainContent_);
}

// Builds the order's content afresh and returns it without a parent; render puts it into main_'s
// layout, which takes ownership. The choice held in selected_ is passed to the rows, so a rebuild
// shows it again.
QWidget* PaymentPage::orderView(const OrderEntity& order) {
  const ThemeData& theme = kitTheme(this);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("paymentOrder"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(12);
  column->addWidget(
      storeLabel(QStringLiteral("Select Payment Method"), storeFont(this, 18, 600), theme.textColor, content));

  // Gives null for a method the order may not use, and the loops below skip it. `theme` and
  // `order` are held by reference because this lambda runs only during orderView; the row's press
  // callback lives longer and so copies the method.
  auto row = [this, &theme, &order](PaymentMethods method, QWidget* parent) -> QWidget* {
    if (!offered(method, order)) return nullptr;
    // The hosted page's row is white in both looks.
    const QColor fill = method == PaymentMethods::paystack ? theme.roles.paleFill : theme.card();
    auto* item = new PaymentListItem(
        method, selected_, fill, theme.divider(), iconOf(method), [this, method] { select(method); }, parent);
    item->setObjectName(QStringLiteral("payment-") + value(method));
    return item;
  };

  auto* online = new StoreBox([](const QWidget* box) { return kitTheme(box).roles.quietFill; }, 12, {}, content);
  online->setObjectName(QStringLiteral("paymentOnlinePanel"));
  auto* onlineColumn = new QVBoxLayout(online);
  onlineColumn->setContentsMargins(12, 12, 12, 12);
  onlineColumn->setSpacing(8);
  auto* onlineHead = new QHBoxLayout;
  onlineHead->setSpacing(8);
  auto* bolt = new StorePicture(QStringLiteral("assets/images/cart.png"), {16, 16}, online);
  onlineHead->addWidget(bolt);
  onlineHead->addWidget(storeLabel(QStringLiteral("Pay online for instant delivery "), storeFont(this, 13, 500),
                                   theme.roles.mutedText, online),
                        1);
  onlineColumn->addLayout(onlineHead);
  // This list and the one after the panel fix the order of the rows, and with it the order of
  // methodRows. A method accepted by offered still needs a place in one of them to be shown.
  for (PaymentMethods method : {PaymentMethods::paystack, PaymentMethods::flutterwave})
    if (QWidget* item = row(method, online)) onlineColumn->addWidget(item);
  column->addWidget(online);
  for (PaymentMethods method : {PaymentMethods::transfer, PaymentMethods::rechargeCard})
    if (QWidget* item = row(method, content)) column->addWidget(item);

  auto* summary = new StoreBox([](const QWidget* box) { return kitTheme(box).card(); }, 12,
                               [](const QWidget* box) { return kitTheme(box).divider(); }, content);
  summary->setObjectName(QStringLiteral("paymentSummary"));
  auto* summaryColumn = new QVBoxLayout(summary);
  summaryColumn->setContentsMargins(16, 16, 16, 16);
  summaryColumn->setSpacing(12);
  summaryColumn->addWidget(
      storeLabel(QStringLiteral("Order Summary"), storeFont(this, 16, 600), theme.textColor, summary));
  // An order with no items list falls back to its main item, so the summary has at least one line.
  // When the list is filled it is used alone, and the main item is not added to it.
  const QList<ShopItem> lines = order.items.isEmpty() ? QList<ShopItem>{order.item} : order.items;
  for (const ShopItem& line : lines)
    summaryColumn->addWidget(new ItemCard1(line.title, formatCurrency(line.price), line.image, summary));
  // The total is the order's own price and not a sum of the lines above, so it equals the amount
  // in the bar and the one a card is charged.
  summaryColumn->addWidget(
      summaryRow(QStringLiteral("Total Cost"), formatCurrency(order.price), QStringLiteral("summaryTotal"), this));
  summaryColumn->addWidget(
      summaryRow(QStringLiteral("Order code"), order.orderCode, QStringLiteral("summaryCode"), this));
  summaryColumn->addWidget(summaryRow(QStringLiteral("Email"), order.email, QStringLiteral("summaryEmail"), this));
  summaryColumn->addWidget(summaryRow(QStringLiteral("Mobile"), order.phone, QStringLiteral("summaryMobile"), this));
  column->addWidget(summary);
  column->addStretch(1);
  scroll->setWidget(content);
  return scroll;
}

// Pressing the row already chosen changes nothing. Otherwise selected_ is set first and then each
// row's radio is told whether it matches, which leaves one row marked.
void PaymentPage::select(PaymentMethods method) {
  if (selected_ == method) return;
  selected_ = method;
  // The rows take the choice at once; the page is not rebuilt under the member's pointer.
  for (PaymentListItem* item : methodRows()) item->radio()->setSelected(item->method() == method);
  checkout_->setIsDisabled(false);
}

// Works on a copy of the order, because a change of the holder's state can make render replace or
// empty order_ while a payment is being started.
void PaymentPage::completeCheckout() {
  if (!order_ || !selected_) return;
  const OrderEntity order = *order_;
  switch (*selected_) {
    case PaymentMethods::transfer: {
      // No colour fixed for the sheet: the page paints its own surface, which follows the look.
      startDetached(showSideSheet(this, new BankTransferPage(order)), this,
                    QStringLiteral("showing the bank transfer"));
      return;
    }
    case PaymentMethods::flutterwave: payByCard(order); return;
    case PaymentMethods::paystack:
    case PaymentMethods::apple_pay: openHostedPage(order); return;
    case PaymentMethods::rechargeCard: navigationOf(this).pushPage(RechargeCardPage::route(order)); return;
    default: SnackBar::open(this, QStringLiteral("Unsupported payment method"), MessageType::error);
  }
}

void PaymentPage::openHostedPage(const OrderEntity& order) {
  // One window per page: a second press brings the open one forward instead of a second payment.
  if (hostedWindow_) {
    startDetached(web_view_window::raise(*hostedWindow_), this, QStringLiteral("raising the payment window"));
    return;
  }
  // hostedWindow_ stays empty until the window's id arrives, so this flag covers the time in
  // between. Without it two quick presses would open two windows.
  if (opening_) return;
  opening_ = true;
  // The coroutine lambda captures nothing and takes its data as parameters. Parameters are copied
  // into the coroutine's frame, while captures would be lost with the lambda object when this
  // method returns, before the awaited window opens.
  auto open = [](QPointer<PaymentPage> page, QUrl address) -> QCoro::Task<> {
    const std::optional<int> id = co_await web_view_window::open(address, QStringLiteral("Payment"));
    if (!page) co_return;
    page->opening_ = false;
    // If no id comes back, hostedWindow_ stays empty and, with opening_ cleared above, the next
    // press tries again.
    page->hostedWindow_ = id;
  };
  startDetached(open(QPointer<PaymentPage>(this), QUrl(hostedPageAddress(order.orderCode))), this,
                QStringLiteral("opening the payment window"));
}

// Watches the addresses asked for in this page's own window. A path such as "/payment-feedback"
// ends the payment, while "/pay?next=payment-feedback" does not, since the word is then in the
// query.
void PaymentPage::onPageRequested(int id, const QUrl& url) {
  if (!hostedWindow_ || id != *hostedWindow_) return;
  qCDebug(lcPayment) << "url: " << url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
  // The service's feedback page ends the payment; the service settles the order itself. The word
  // counts only in the path: a query can say anything.
  if (!url.path().contains(QLatin1String("payment-feedback"))) return;
  // The id is forgotten before the window is closed, so a repeated request or the closing signal
  // for that window no longer matches and the move to the order history is started once.
  hostedWindow_.reset();
  startDetached(web_view_window::close(id), this, QStringLiteral("closing the payment window"));
  QPointer<Navigation> router(&navigationOf(this));
  QTimer::singleShot(0, router, [router] {
    if (router) router->replaceNamed(QStringLiteral("account-order-history"));
  });
}

// Looks the gateway up at the press and refuses when there is none or it is not available.
// charging_ then blocks further presses until the gateway has answered.
void PaymentPage::payByCard(const OrderEntity& order) {
  std::shared_ptr<CardGateway> gateway = lookUp<CardGateway>(this);
  if (!gateway || !gateway->available()) {
    SnackBar::open(this, QStringLiteral("Unsupported payment method"), MessageType::error);
    return;
  }
  if (charging_) return;
  charging_ = true;
  CardChargeRequest request;
  request.email = order.email;
  request.name = order.name;
  request.phone = order.phone;
  // The order code goes out as the payment's reference and is compared with the reference in the
  // answer, which ties the charge to this order.
  request.txRef = order.orderCode;
  request.amount = order.price;
  request.title = QStringLiteral("Payment for ") + order.item.title;
  request.paymentOptions = QStringLiteral("ussd, card, barter, payattitude");
  request.currency = QStringLiteral("NGN");
  request.redirectUrl = gateway->redirectUrl();
  request.meta = {{QStringLiteral("email"), order.email},
                  {QStringLiteral("orderId"), order.orderCode},
                  {QStringLiteral("item"), order.item.title}};
  // As with the hosted window, everything is passed as a parameter so that it lives in the
  // coroutine's frame. The shared pointer there keeps the gateway alive while the charge runs,
  // even if the page is closed.
  auto charge = [](QPointer<PaymentPage> page, std::shared_ptr<CardGateway> gateway, CardChargeRequest request,
                   QString orderCode) -> QCoro::Task<> {
    const CardChargeResponse response = co_await gateway->charge(std::move(request), page);
    if (!page) co_return;
    // Cleared before the answer is judged, so a failed, cancelled or mismatched payment leaves the
    // button ready for another try.
    page->charging_ = false;
    // The redirect is only a hint from the member's browser: the service is asked, and only its
    // answer counts. A reference other than this order's, or no transaction, is no payment of it.
    if (response.status != QLatin1String("successful") || response.txRef != orderCode ||
        response.transactionId.isEmpty() || !page->isVisible() || !page->orders_)
      co_return;
    // Set before the request starts, because onOrders ignores a verification's outcome while this
    // flag is false.
    page->verifying_ = true;
    startDetached(page->orders_->verifyOrder(orderCode, response.transactionId, QStringLiteral("flutterwave")), page,
                  QStringLiteral("verifying the card payment"));
  };
  startDetached(charge(QPointer<PaymentPage>(this), gateway, std::move(request), order.orderCode), this,
                QStringLiteral("charging the card"));
}
