// The store in the whole application against the demo service, as the demo member: the sidebar's
// "Kelvora Store", the WhatsApp card's details in the side sheet, "Add to Cart", the cart page,
// "Proceed" with the service receiving the cart's `items`, and the payment route that follows;
// then the checkout page. Each screen is saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/store_routes.h"
#include "features/store/data/datasources/cart_local_data_source.h"
#include "features/store/data/models/cart_modal.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "program_once.h"
#include "runner.h"

namespace store_e2e_test {

using namespace e2e;

bool tap(QWidget* target, std::optional<QPoint> at = std::nullopt) {
  if (!target) return false;
  QTest::mouseClick(target, Qt::LeftButton, {}, at.value_or(target->rect().center()));
  return true;
}

bool tapWhenShown(QWidget* root, const QString& name) {
  if (!QTest::qWaitFor([&] { return shown(root, name) != nullptr; }, kWait)) return false;
  return tap(shown(root, name));
}

void shot(QWidget* window, const QString& name) {
  atDesignSize(window);
  // The page's replies in, and with them its pictures.
  ASSERT_TRUE(settled(window));
  screenshot(window, name);
}

class Store : public DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    home_feed_routes::install(service_);
  }
  StoreRoutes store_{service_};
};

TEST_F(Store, AMemberBuysTheWhatsappGroupThroughTheCart) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter*) {
    ASSERT_TRUE(tap(drawerItem(window, QStringLiteral("Kelvora Store"))));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* card = shown(window, QStringLiteral("storeBoxCard"));
          return card && hasLabel(card, QString::fromUtf8("\u20A61000")) &&
                 shown(window, QStringLiteral("storeMaterials"));
        },
        kWait));
    // The strips' cards come with the page's other replies, which the picture waits for.
    shot(window, QStringLiteral("store-e2e-front.png"));

    // A tap beside the button opens the group's details in the side sheet.
    QWidget* card = shown(window, QStringLiteral("storeBoxCard"));
    ASSERT_TRUE(tap(card, QPoint(card->width() - 24, 24)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ProductDetailsPage")) != nullptr; }, kWait));
    QWidget* details = shown(window, QStringLiteral("ProductDetailsPage"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return hasLabel(details, QStringLiteral("Join the JAMB WhatsApp group")); }, kWait));
    shot(window, QStringLiteral("store-e2e-whatsapp-details.png"));

    ASSERT_TRUE(tapWhenShown(details, QStringLiteral("addToCartButton")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* bar = shown(window, QStringLiteral("snackBar"));
          return bar && hasLabel(bar, QStringLiteral("Item Added"));
        },
        kWait));
    shot(window, QStringLiteral("store-e2e-added.png"));

    // The cart button leads to the cart page, over the store.
    ASSERT_TRUE(tapWhenShown(details, QStringLiteral("cartButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("CartPage")) != nullptr; }, kWait));
    QWidget* cart = shown(window, QStringLiteral("CartPage"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hasLabel(cart, QStringLiteral("Join the JAMB WhatsApp group")); }, kWait));
    shot(window, QStringLiteral("store-e2e-cart.png"));

    ASSERT_TRUE(tapWhenShown(cart, QStringLiteral("cartProceed")));
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == QStringLiteral("store-payment"); }, kWait));
    const std::vector<std::string> sent = store_.checkouts();
    ASSERT_EQ(sent.size(), 1u);
    const Json items = Json::parse(sent.front());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["id"], 5177);
    EXPECT_EQ(items[0]["typeAsset"], "whats_app_group");
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/store/payment/%1").arg(StoreRoutes::kFirstNewOrder));
    // The order's calls answered, the payment page stays.
    ASSERT_TRUE(settled(window));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/store/payment/%1").arg(StoreRoutes::kFirstNewOrder));
    shot(window, QStringLiteral("store-e2e-payment.png"));

    router->push(QStringLiteral("/store/checkout"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("CheckoutPage")) != nullptr; }, kWait));
    shot(window, QStringLiteral("store-e2e-checkout.png"));
  });
}

// One computer, two members: the cart holds the WhatsApp group that another member checked out with
// order 9001, not paid yet, and a line the demo member checked out with order 77, which the service
// shows paid. The demo member's session starts: only the paid line goes, though one of the demo
// member's paid orders (1042) holds the WhatsApp group too.
class SharedCart : public Store {
 protected:
  void SetUp() override {
    Store::SetUp();
    member_account_routes::install(service_);
  }
};

TEST_F(SharedCart, AtStartOnlyTheLinesOfTheMembersPaidOrdersGo) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  {
    CartModal saved;
    CartItemModel group{5177, QStringLiteral("Join the JAMB WhatsApp group"), QStringLiteral("whats_app_group"),
                        QStringLiteral("whats_app_group"), 1000};
    group.orders = {StoreRoutes::kFirstNewOrder};
    CartItemModel paid{5181, QStringLiteral("Mathematics"), QStringLiteral("materials"), QStringLiteral("materials"),
                       1200};
    paid.orders = {77};
    saved.items = {group, paid};
    saved.count = 2;
    saved.total = 2200;
    const QString folder = *applicationSupportFolder();
    QDir().mkpath(folder);
    SettingsPreferenceStore(QDir(folder).filePath("preferences.ini"))
        .setString(CartLocalDataSource::kCart, QString::fromStdString(saved.toJson().dump()));
  }
  runAsMember([&](QWidget* window, AppRouter* router) {
    std::shared_ptr<CartCubit> cart = programHolder<CartCubit>(window);
    ASSERT_NE(cart, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !sent("GET", "/api/orders/member/orders").empty() && !cart->checking(); }, kWait));
    ASSERT_EQ(cart->cart().count, 1);
    EXPECT_EQ(cart->cart().items.front()->id, 5177);
    // The cart page shows what stays.
    router->push(QStringLiteral("/store/cart"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* page = shown(window, QStringLiteral("CartPage"));
          return page && hasLabel(page, QStringLiteral("Join the JAMB WhatsApp group")) &&
                 !hasLabel(page, QStringLiteral("Mathematics"));
        },
        kWait));
    shot(window, QStringLiteral("store-e2e-shared-cart.png"));
  });
}

}  // namespace store_e2e_test
