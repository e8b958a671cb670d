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
#include "fake_service/store_routes.h"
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

}  // namespace store_e2e_test
