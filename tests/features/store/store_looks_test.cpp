// The store front, a product in the side sheet and on its own page, its description sheet, the
// cart (full and empty) and the checkout page as a student sees them at 1280 x 720, light and
// dark: written to <build>/screenshots/ and judged by the look check.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "core/theme/app_theme.h"
#include "features/home/presentation/widgets/material_feeds.h"
#include "features/store/presentation/pages/cart_page.h"
#include "features/store/presentation/pages/checkout_page.h"
#include "features/store/presentation/pages/product_details_page.h"
#include "features/store/presentation/pages/store_page_desktop.h"
#include "features/store/presentation/widgets/store_box_card.h"
#include "store_rig.h"
#include "support/app_palette_guard.h"

namespace store_looks_test {

// Walks through the store's pages once per theme and saves a picture at each stop. It asserts only
// that pages open and their content has arrived. The order of the stops matters because the cart
// carries over: the product page and a hand-made line fill it, the cart page is shot full, and it
// is cleared before the second cart picture and the checkout page.
TEST(StoreLooks, FrontProductCartAndCheckoutReadLightAndDark) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // The palette belongs to the whole application, so it is set before the rig builds its
    // widgets, and the guard above the loop spans both themes.
    QApplication::setPalette(theme.palette);
    StoreRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    rig.signIn("08012345678");
    rig.loadCatalogue();

    auto* front = rig.push<StorePageDesktop>(QStringLiteral("/store"));
    ASSERT_NE(front, nullptr);
    // The two feeds get their strips some time after the page opens; a picture taken earlier would
    // lack them.
    ASSERT_TRUE(eventually([&] { return front->materials()->strip() && front->pastQuestions()->strip(); }));
    ASSERT_TRUE(
        eventually([&] { return front->whatsappCard()->priceLabel()->text() == QStringLiteral("\u20A61000"); }));
    rig.shoot(QStringLiteral("store-front"), dark);

    front->openWhatsappDetails();
    // The cast gives null until the details page is on top, and its item arrives later still, so
    // both are polled together.
    ASSERT_TRUE(eventually([&] {
      auto* details = qobject_cast<ProductDetailsPage*>(rig.top());
      return details && details->item().has_value();
    }));
    rig.shoot(QStringLiteral("store-whatsapp-details"), dark);
    rig.host()->closeTop();

    auto* product = rig.push<ProductDetailsPage>(QStringLiteral("/store/5192/default"));
    ASSERT_NE(product, nullptr);
    ASSERT_TRUE(eventually([&] { return product->item().has_value(); }));
    rig.shoot(QStringLiteral("store-product"), dark);
    product->descriptionMore()->click();
    rig.shoot(QStringLiteral("store-product-description"), dark);
    // Closes the description sheet alone; the product page beneath stays open for addToCart.
    rig.host()->closeTop();
    product->addToCart();
    rig.cart->addItem(CartItemModel::fromJson(Json{{"id", 5177},
                                                   {"type", "whats_app_group"},
                                                   {"typeAsset", "whats_app_group"},
                                                   {"title", "Join the JAMB WhatsApp group"},
                                                   {"price", 1000.0}}));

    ASSERT_NE(rig.push<CartPage>(QStringLiteral("/store/cart")), nullptr);
    rig.shoot(QStringLiteral("store-cart"), dark);
    // The cart page is still open, so the next picture shows how it reacts to being emptied.
    rig.cart->clear();
    rig.shoot(QStringLiteral("store-cart-empty"), dark);

    ASSERT_NE(rig.push<CheckoutPage>(QStringLiteral("/store/checkout")), nullptr);
    rig.shoot(QStringLiteral("store-checkout"), dark);
  }
}

}  // namespace store_looks_test
