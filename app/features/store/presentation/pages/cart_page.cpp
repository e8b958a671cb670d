/*
 * Builds the cart view once and redraws it from three shared state holders: the cart, the session
 * and the order request. The constructor makes the widgets, ties each holder's change signal to
 * one render method and then runs all three. A holder that isn't found stays null and reads as an
 * empty cart, a guest or no order under way. "Proceed" goes through sign-in to a coroutine that
 * orders a copy of the lines and, on success, records the order against that same copy.
 */
#include "features/store/presentation/pages/cart_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/look_up.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/theme/store_colours.h"
#include "core/utils/text_utils.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/store/presentation/widgets/account_box.h"
#include "features/store/presentation/widgets/cart_card.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"
#include "features/store/presentation/widgets/terms_box.h"

namespace {}  // namespace

CartPage::CartPage(QWidget* parent)
    : QWidget(parent),
      cart_(lookUp<CartCubit>(parent)),
      auth_(lookUp<AuthBloc>(parent)),
      orders_(lookUp<StoreOrderCubit>(parent)) {
  setObjectName(QStringLiteral("CartPage"));
  const ThemeData& theme = kitTheme(parent);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(24, 24, 24, 16);
  header->setSpacing(12);
  header->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this));
  QLabel* title = storeLabel(QStringLiteral("Cart "), storeFont(this, 20, 600), theme.roles.strongText, this);
  title->setObjectName(QStringLiteral("cartTitle"));
  header->addWidget(title);
  badge_ = new CountBadge({24, 20}, theme.primary(), theme.roles.onColour, this);
  badge_->setObjectName(QStringLiteral("cartBadge"));
  header->addWidget(badge_);
  header->addStretch(1);
  page->addLayout(header);

  // The lines, the account box and the notice, scrolling together.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("cartList"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("cartContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 0, 24, 0);
  column->setSpacing(16);
  auto* totalBox = new StoreBox([](const QWidget* box) { return storeLook(box).totalFill; }, 12, {}, content);
  totalBox->setObjectName(QStringLiteral("cartTotalBox"));
  auto* totalColumn = new QVBoxLayout(totalBox);
  totalColumn->setContentsMargins(16, 16, 16, 16);
  totalColumn->setSpacing(4);
  totalColumn->addWidget(
      storeLabel(QStringLiteral("Total"), storeFont(this, 14, 500), theme.roles.mutedText, totalBox));
  total_ = storeLabel(formatCurrency(0), storeFont(this, 24, 600), theme.roles.strongText, totalBox);
  total_->setObjectName(QStringLiteral("cartTotal"));
  totalColumn->addWidget(total_);
  column->addWidget(totalBox);
  // The cards have a layout of their own, so renderCart() can swap them all without disturbing the
  // total above or the account box below.
  lines_ = new QVBoxLayout;
  lines_->setSpacing(12);
  column->addLayout(lines_);
  account_ = new AccountBox(content);
  column->addWidget(account_);
  column->addWidget(new TermsBox(content));
  column->addSpacing(100);
  column->addStretch(1);
  scroll_->setWidget(content);
  // The list and the empty view both get stretch 1 in this column. renderCart() shows exactly one
  // of them, and a hidden widget takes no room, so the one on show fills the page.
  page->addWidget(scroll_, 1);

  // The empty cart, in the middle of the page.
  empty_ = new QWidget(this);
  empty_->setObjectName(QStringLiteral("cartEmpty"));
  auto* emptyColumn = new QVBoxLayout(empty_);
  emptyColumn->setSpacing(12);
  emptyColumn->addStretch(1);
  emptyColumn->addWidget(new StorePicture(QStringLiteral("assets/images/empty.svg"), {80, 80}, empty_), 0,
                         Qt::AlignHCenter);
  QLabel* emptyTitle = storeLabel(kEmpty, storeFont(this, 16, 600), theme.roles.strongText, empty_);
  emptyTitle->setObjectName(QStringLiteral("cartEmptyTitle"));
  emptyColumn->addWidget(emptyTitle, 0, Qt::AlignHCenter);
  QLabel* emptyLine = storeLabel(kEmptyLine, storeFont(this, 14, 500), theme.roles.mutedText, empty_);
  emptyLine->setObjectName(QStringLiteral("cartEmptyLine"));
  emptyLine->setWordWrap(true);
  emptyLine->setAlignment(Qt::AlignCenter);
  // A centred wrapping line takes its hint's one-line height: give it its width's lines.
  emptyLine->setFixedWidth(300);
  emptyLine->setMinimumHeight(emptyLine->heightForWidth(300));
  emptyColumn->addWidget(emptyLine, 0, Qt::AlignHCenter);
  goToStore_ = new Button(
      QStringLiteral("Go to store"), [this] { goToStore(); }, empty_);
  goToStore_->setObjectName(QStringLiteral("cartGoToStore"));
  goToStore_->setButtonWidth(109);
  goToStore_->setButtonHeight(44);
  goToStore_->setFixedSize(109, 44);
  emptyColumn->addWidget(goToStore_, 0, Qt::AlignHCenter);
  // One share of the spare height above and two below put the group higher than the middle: of 300
  // spare pixels, 100 go over it and 200 under it.
  emptyColumn->addStretch(2);
  page->addWidget(empty_, 1);

  bar_ = new StoreBottomBar(this);
  bar_->setObjectName(QStringLiteral("cartBottomBar"));
  auto* barRow = new QHBoxLayout(bar_);
  barRow->setContentsMargins(24, 12, 24, 12);
  proceed_ = new Button(
      QStringLiteral("Proceed"), [this] { proceed(); }, bar_);
  proceed_->setObjectName(QStringLiteral("cartProceed"));
  proceed_->setButtonHeight(56);
  barRow->addWidget(proceed_);
  page->addWidget(bar_);

  if (cart_) connect(cart_.get(), &StateNotifier::changed, this, &CartPage::renderCart);
  if (auth_) connect(auth_.get(), &StateNotifier::changed, this, &CartPage::renderAccount);
  if (orders_) connect(orders_.get(), &StateNotifier::changed, this, &CartPage::renderOrder);
  // The signals report later changes, so the present state is drawn here. These calls have to come
  // last: the render methods use the widgets without checking that they exist.
  renderCart();
  renderAccount();
  renderOrder();
}

// Builds every card anew on each change, so cards_ follows the cart's items in number and order. A
// count of zero swaps the list and the bar for the empty view.
void CartPage::renderCart() {
  const CartInitial cart = cart_ ? cart_->cart() : CartInitial{};
  badge_->setCount(cart.count);
  const bool filled = cart.count != 0;
  scroll_->setVisible(filled);
  bar_->setVisible(filled);
  empty_->setVisible(!filled);
  total_->setText(formatCurrency(cart.total));
  // Taking a card out of the layout neither hides nor deletes it, so it is hidden to keep it from
  // showing among the new cards. deleteLater() matters because a card's own remove action can lead
  // here through the cart's change signal; deleting it at once would destroy the card while its
  // handler still runs.
  for (CartCard* card : cards_) {
    lines_->removeWidget(card);
    card->hide();
    card->deleteLater();
  }
  cards_.clear();
  for (const CartLine& line : cart.items) {
    // The remove action keeps its own copy of the line and a share in the cart, since the local
    // cart state is gone when this method returns.
    auto* card = new CartCard(
        line->title, ShopItemTypeExtension::fromString(line->typeAsset), line->price,
        [cart = cart_, line] {
          if (cart) cart->removeItem(line);
        },
        scroll_->widget());
    lines_->addWidget(card);
    cards_.append(card);
  }
}

void CartPage::renderAccount() {
  // Whoever is signed in, also while a profile step or a look-up of the session is under way: the
  // cart of a member never reads as a guest's.
  if (!auth_ || !auth_->isSignedIn()) {
    account_->showGuest();
    return;
  }
  const User& user = *auth_->signedInUser();
  // A member without a number is shown no bare "+234".
  const QString number = user.phone.value_or(QString()).trimmed();
  const QString mobile =
      formatPhoneNumber(number).isEmpty() ? QString() : getPhone(user.phoneExt.value_or(QString()), number);
  account_->showMember(user.email, mobile, [this] {
    navigationOf(this).pushNamed(QStringLiteral("profile-edit"), {{QStringLiteral("tab"), QStringLiteral("1")}});
  });
}

void CartPage::renderOrder() {
  proceed_->setIsLoading(orders_ && std::holds_alternative<StoreOrderLoading>(orders_->state()));
}

namespace {

// Orders the cart's lines as they are now.
QCoro::Task<> orderCartLines(std::shared_ptr<CartCubit> cart, std::shared_ptr<StoreOrderCubit> orders) {
  // The lines are copied before the wait, because the cart can change during it. If two lines are
  // ordered and a third is added meanwhile, recordOrder() still gets just the two. Both holders
  // are shared pointers passed by value, so they live as long as the coroutine, with or without
  // the page.
  const QList<CartLine> lines = cart->cart().items;
  CreateOrderParam param;
  for (const CartLine& line : lines) param.items.append(*line);
  const std::optional<qint64> order = co_await orders->createOrder(std::move(param));
  // The lines keep the order that pays for them: once it is paid, they alone go from the cart,
  // whoever signs in on this computer next.
  if (order) cart->recordOrder(lines, *order);
}

}  // namespace

// Signing in may take a while and the page may close meanwhile, so the continuation holds a
// guarded pointer and tests it before touching the page.
void CartPage::proceed() {
  QPointer<CartPage> self(this);
  requireSignIn(this, [self] {
    if (!self || !self->cart_ || !self->orders_) return;
    startDetached(orderCartLines(self->cart_, self->orders_), self->orders_.get(), QStringLiteral("creating an order"));
  });
}

void CartPage::goToStore() {
  // Fetched before the sheet is closed, since closing can take this page with it; after a
  // successful close() no member is used.
  Navigation& router = navigationOf(this);
  // In a side sheet the sheet is the cart's route: it goes, and the store comes in its place.
  OverlayHost* host = OverlayHost::of(this);
  if (host && host->close(this)) {
    router.pushNamed(QStringLiteral("store"));
    return;
  }
  // Replacing instead of pushing keeps the cart from staying underneath the store.
  router.replaceNamed(QStringLiteral("store"));
}
