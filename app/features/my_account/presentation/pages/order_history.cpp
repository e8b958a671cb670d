/*
 * Shows the orders held by the member's account cubit as cards and lets the member delete them.
 * getOrders asks the cubit to load, and the cubit's changed signal leads to render, which chooses
 * between a status view, the empty view and the list. Deletion goes past the cubit: a detached
 * coroutine calls the service and reports to deleted, which shows a message and, after a success,
 * loads the orders again. Cards are given the deletion flag and id when they are built, so a
 * change of either is followed by renderCards. The router registration at the end also covers two
 * other list pages of the account.
 */
#include "features/my_account/presentation/pages/order_history.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <functional>

#include "core/apis/quick_api.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/look_up.h"
#include "core/di/provider_scope.h"
#include "core/error/server_exception.h"
#include "core/router/app_router.h"
#include "core/state/start_detached.h"
#include "core/utils/text_styles.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"
#include "features/my_account/presentation/pages/member_materials_page.h"
#include "features/my_account/presentation/pages/reminder.h"
#include "features/my_account/presentation/widgets/account_list_parts.h"
#include "features/my_account/presentation/widgets/order_card.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/widgets/cart_card_action.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

namespace {

// Deletes on a client of its own and reports to the page, if it is still open. The client raises
// only the service's refusals, so every outcome reaches `done`.
QCoro::Task<> deleteOrderOnService(qint64 id, QPointer<OrderHistory> page,
                                   std::function<void(bool ok, const QString& message)> done) {
  bool ok = false;
  QString message;
  try {
    // A named client: g++ 12 destroys twice a temporary built inside a co_await expression.
    QuickApi api;
    ok = co_await api.deleteOrder(id);
  } catch (const ServerException& error) {
    message = error.message;
  }
  if (page) done(ok, message);
}

}  // namespace

OrderHistory::OrderHistory(QWidget* parent, std::shared_ptr<MemberAccountCubit> account,
                           std::shared_ptr<CartCubit> cart)
    : QWidget(parent),
      account_(account ? std::move(account) : read<MemberAccountCubit>(parent)),
      cart_(cart ? std::move(cart) : lookUp<CartCubit>(parent)) {
  setObjectName(QStringLiteral("OrderHistory"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  area_ = new AccountListArea(
      QStringLiteral("OrderHistory"), [this] { getOrders(); }, this);
  column->addWidget(area_);

  QWidget* empty = area_->emptyView();
  auto* emptyColumn = new QVBoxLayout(empty);
  emptyColumn->setSpacing(16);
  emptyColumn->addStretch(1);
  emptyColumn->addWidget(new StorePicture(QStringLiteral("assets/images/empty.svg"), {80, 80}, empty), 0,
                         Qt::AlignHCenter);
  QLabel* emptyText = storeLabel(QStringLiteral("You have no orders"), storeFont(this, 16, 600), QColor(), empty);
  emptyText->setObjectName(QStringLiteral("OrderHistoryEmptyText"));
  emptyColumn->addWidget(emptyText, 0, Qt::AlignHCenter);
  goToStore_ = new Button(
      QStringLiteral("Go to store"), [this] { AppRouter::of(this).pushNamed(QStringLiteral("store")); }, empty);
  goToStore_->setObjectName(QStringLiteral("OrderHistoryGoToStore"));
  goToStore_->setButtonWidth(109);
  goToStore_->setButtonHeight(44);
  goToStore_->setFixedSize(109, 44);
  emptyColumn->addWidget(goToStore_, 0, Qt::AlignHCenter);
  emptyColumn->addStretch(2);

  list_ = area_->list();
  auto* listColumn = new QVBoxLayout(list_);
  listColumn->setContentsMargins(24, 20, 24, 40);
  listColumn->setSpacing(16);
  cartCard_ = new CartCardAction(list_);
  listColumn->addWidget(cartCard_);
  heading_ = new QLabel(QStringLiteral("My Orders "), list_);
  heading_->setObjectName(QStringLiteral("OrderHistoryHeading"));
  heading_->setFont(textBoldLg(this).font);
  listColumn->addWidget(heading_);
  // The cards have a layout of their own so that renderCards can empty it completely without
  // touching the cart card and the heading above.
  cardColumn_ = new QVBoxLayout;
  cardColumn_->setSpacing(12);
  listColumn->addLayout(cardColumn_);
  listColumn->addStretch(1);

  kitFollowLook(this, [this, emptyText] {
    const ThemeData& theme = kitTheme(this);
    heading_->setStyleSheet(QStringLiteral("color:%1;font-weight:600;").arg(kitCss(theme.roles.titleInk)));
    setLabelInk(emptyText, theme.roles.titleInk);
  });
  // The cart may be missing, and showCartCard then keeps its card hidden. The account has no such
  // fallback: it must be there, as the lines below dereference it.
  if (cart_) connect(cart_.get(), &StateNotifier::changed, this, &OrderHistory::showCartCard);
  showCartCard();
  connect(account_.get(), &StateNotifier::changed, this, &OrderHistory::render);
  // Draws what the cubit already holds, such as orders from an earlier visit, before a new load is
  // asked for. The signal is connected first so that the changes made by that load are drawn too.
  render();
  getOrders();
}

// Leaves out the orders whose code has "C-" anywhere, not just at the start, and keeps the rest in
// their order. Of "A-10", "C-11" and "ABC-12" only "A-10" remains.
QList<OrderEntity> OrderHistory::shownOrders(const QList<OrderEntity>& orders) {
  QList<OrderEntity> shown;
  for (const OrderEntity& order : orders)
    if (!order.orderCode.contains(QStringLiteral("C-"))) shown << order;
  return shown;
}

QList<OrderCard*> OrderHistory::cards() const { return list_->findChildren<OrderCard*>(); }

NoInternetPage* OrderHistory::offlineView() const { return area_->offline(); }
bool OrderHistory::showsOffline() const { return area_->showsOffline(); }
bool OrderHistory::showsSpinner() const { return area_->showsSpinner(); }
bool OrderHistory::showsEmpty() const { return area_->showsEmpty(); }
bool OrderHistory::showsList() const { return area_->showsList(); }

void OrderHistory::getOrders() {
  startDetached(account_->getOrders(), this, QStringLiteral("loading the member's orders"));
}

void OrderHistory::showCartCard() { cartCard_->setVisible(cart_ && !cart_->cart().items.isEmpty()); }

void OrderHistory::render() {
  const MemberAccountInitial& state = account_->current();
  // When the area reports that it has dealt with the status, orders_ and the cards stay as they
  // were.
  if (area_->showStatus(state.status)) return;
  if (state.orders.isEmpty()) {
    // orders_ is emptied along with the cards because deleteOrder and deleted redraw from it;
    // leftovers would come back at the next redraw.
    orders_.clear();
    renderCards();
    area_->showEmpty();
    return;
  }
  // A list of only hidden orders still shows its heading, not the empty view.
  orders_ = shownOrders(state.orders);
  renderCards();
  area_->showList();
}

void OrderHistory::renderCards() {
  // takeAt hands over the layout item but not its widget, so the two are released separately. The
  // widget must wait for deleteLater: a delete callback reaches this loop through deleteOrder, and
  // destroying its card at once would pull the object away in the middle of its own call. Until
  // then hide keeps the old card out of sight.
  while (QLayoutItem* item = cardColumn_->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      old->hide();
      old->deleteLater();
    }
    delete item;
  }
  QPointer<OrderHistory> self(this);
  for (const OrderEntity& order : orders_) {
    // All cards get the same flag and id, along with their own order id to compare with. The
    // callback captures that id by value, so it does not depend on orders_ staying unchanged.
    auto* card = new OrderCard(
        order.id, order.item.title, ShopItemTypeExtension::fromString(order.item.itemType), order.price,
        OrderCard::dateText(order.createdAt), order.paymentStatus, int(order.items.size()), order.orderStatus,
        [self, id = order.id] {
          if (self) self->deleteOrder(id);
        },
        isDeleting_, deletingId_, list_);
    cardColumn_->addWidget(card);
    // At once rather than on the layout's next turn: the list reads as it is now.
    card->show();
  }
}

void OrderHistory::deleteOrder(qint64 id) {
  // Flag and id are set before the redraw, so the new cards already carry the deletion when the
  // request goes out.
  isDeleting_ = true;
  deletingId_ = id;
  renderCards();
  QPointer<OrderHistory> self(this);
  startDetached(deleteOrderOnService(id, self,
                                     [self](bool ok, const QString& message) {
                                       if (self) self->deleted(ok, message);
                                     }),
                this, QStringLiteral("deleting an order"));
}

void OrderHistory::deleted(bool ok, const QString& message) {
  // The first deletion to end clears the flag for any other still running; the id stays.
  isDeleting_ = false;
  // orders_ has not changed yet, so a deleted order is drawn once more here, without the busy
  // flag, and goes when the reload brings a list without it.
  renderCards();
  OverlayHost* host = OverlayHost::of(this);
  // The reload does not depend on the overlay host. Without a host only the message is lost, for a
  // success as for a refusal.
  if (ok) {
    getOrders();
    if (host) host->showSnackBar(kDeletedMessage);
  } else if (host) {
    host->showSnackBar(message);
  }
}

void registerAccountListPages(AppRouter& router) {
  // match.host becomes the page's parent. For OrderHistory it is also where the search for the
  // account and cart cubits begins, since neither is passed in here.
  router.setPageBuilder(QStringLiteral("OrderHistory"),
                        [](const RouteMatch& match) -> QWidget* { return new OrderHistory(match.host); });
  router.setPageBuilder(QStringLiteral("Reminder"),
                        [](const RouteMatch& match) -> QWidget* { return new my_account::Reminder(match.host); });
  router.setPageBuilder(QStringLiteral("MemberMaterialsPage"),
                        [](const RouteMatch& match) -> QWidget* { return new MemberMaterialsPage(match.host); });
}
