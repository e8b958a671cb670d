#include "features/store/presentation/pages/register_store_pages.h"

#include "core/router/app_router.h"
#include "features/store/presentation/pages/cart_page.h"
#include "features/store/presentation/pages/checkout_page.h"
#include "features/store/presentation/pages/product_details_page.h"
#include "features/store/presentation/pages/store_page_desktop.h"

void registerStorePages(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("StorePageDesktop"),
                        [](const RouteMatch& match) -> QWidget* { return new StorePageDesktop(match.host); });
  router.setPageBuilder(QStringLiteral("ProductDetailsPage"), [](const RouteMatch& match) -> QWidget* {
    return new ProductDetailsPage(match.params.value(QStringLiteral("id")).toString(),
                                  match.params.value(QStringLiteral("category")).toString(), match.host);
  });
  router.setPageBuilder(QStringLiteral("CartPage"),
                        [](const RouteMatch& match) -> QWidget* { return new CartPage(match.host); });
  router.setPageBuilder(QStringLiteral("CheckoutPage"),
                        [](const RouteMatch& match) -> QWidget* { return new CheckoutPage(match.host); });
}
