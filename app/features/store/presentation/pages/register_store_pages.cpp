/*
 * Connects page names to the code that makes the store's pages. Each builder runs later, when the
 * router has a match, and returns a new page whose parent is the match's host; pages that need an
 * id read it from the match's parameters. The last call goes to MaterialCardSlot instead of the
 * router and gives it a card builder and a details builder, so its users need not include the
 * store's own widgets.
 */
#include "features/store/presentation/pages/register_store_pages.h"

#include "core/common/widgets/cards/material_card_slot.h"
#include "core/router/app_router.h"
#include "features/store/presentation/pages/cart_page.h"
#include "features/store/presentation/pages/checkout_page.h"
#include "features/store/presentation/pages/confirm_bank_transfer.h"
#include "features/store/presentation/pages/material_product_details.h"
#include "features/store/presentation/pages/materials_page.h"
#include "features/store/presentation/pages/order_history_details.h"
#include "features/store/presentation/pages/payment_page.h"
#include "features/store/presentation/pages/product_details_page.h"
#include "features/store/presentation/pages/store_page_desktop.h"
#include "features/store/presentation/widgets/material_card.h"

// The lambdas capture nothing, so they hold no reference to the router or to anything else of this
// call. Builder names and parameter keys are plain strings, and a misspelt one is not caught when
// compiling.
void registerStorePages(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("StorePageDesktop"),
                        [](const RouteMatch& match) -> QWidget* { return new StorePageDesktop(match.host); });
  // A missing parameter becomes an empty string. An empty id is no decimal number, so the page
  // then stays on its placeholders without a lookup, and an empty category counts as any word
  // other than "default".
  router.setPageBuilder(QStringLiteral("ProductDetailsPage"), [](const RouteMatch& match) -> QWidget* {
    return new ProductDetailsPage(match.params.value(QStringLiteral("id")).toString(),
                                  match.params.value(QStringLiteral("category")).toString(), match.host);
  });
  router.setPageBuilder(QStringLiteral("CartPage"),
                        [](const RouteMatch& match) -> QWidget* { return new CartPage(match.host); });
  router.setPageBuilder(QStringLiteral("CheckoutPage"),
                        [](const RouteMatch& match) -> QWidget* { return new CheckoutPage(match.host); });
  router.setPageBuilder(QStringLiteral("MaterialsPage"),
                        [](const RouteMatch& match) -> QWidget* { return new MaterialsPage(match.host); });
  router.setPageBuilder(QStringLiteral("StorePastQuestionPage"),
                        [](const RouteMatch& match) -> QWidget* { return new StorePastQuestionPage(match.host); });
  router.setPageBuilder(QStringLiteral("MaterialProductDetails"), [](const RouteMatch& match) -> QWidget* {
    // A missing id is passed on as no value, which keeps it apart from an id that is present but
    // empty.
    const QVariant id = match.params.value(QStringLiteral("id"));
    return new MaterialProductDetails(id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt, match.host);
  });
  router.setPageBuilder(QStringLiteral("ConfirmBankTransfer"), [](const RouteMatch& match) -> QWidget* {
    return new ConfirmBankTransfer(match.params.value(QStringLiteral("id")).toString(), match.host);
  });
  router.setPageBuilder(QStringLiteral("OrderHistoryDetails"), [](const RouteMatch& match) -> QWidget* {
    return new OrderHistoryDetails(match.params.value(QStringLiteral("id")).toString(), match.host);
  });
  router.setPageBuilder(QStringLiteral("PaymentPage"), [](const RouteMatch& match) -> QWidget* {
    // The key here is "orderId", while the other pages with a parameter read "id".
    return new PaymentPage(match.params.value(QStringLiteral("orderId")).toString(), match.host);
  });
  // The home and store strips show the store's own card and details sheet; the type and slug they
  // carry are not shown.
  MaterialCardSlot::setBuilders(
      [](const MaterialCardData& data, std::function<void()> onTap, QWidget* parent) -> QWidget* {
        // The amount comes last, after the parent. The tap handler is moved in because the builder
        // received its own copy.
        return new MaterialCard(data.title, data.institution, data.price, data.id, std::move(onTap), parent,
                                data.amount);
      },
      [](const QString& id) -> QWidget* { return new MaterialProductDetails(id); });
}
