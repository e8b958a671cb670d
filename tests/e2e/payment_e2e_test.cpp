// Paying for a demo order in the whole application against the demo service, as the demo member:
// the payment page; "Flutterwave" through the fake gateway's checkout page to "Payment Verified"
// and the order history; "Paystack" through the service's hosted page to the order history; the
// recharge-card page. The checkout pages run on the program's web page process; the member's
// press on their "Pay" is stood in for by the address that press leads to. Each screen is saved.

#include <gtest/gtest.h>
#include <httplib.h>

#include <windows.h>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "common/web_page_host.h"
#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/card_gateway_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/store_routes.h"
#include "program_once.h"
#include "runner.h"

namespace payment_e2e_test {

using namespace e2e;

bool tap(QWidget* target) {
  if (!target) return false;
  QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(40, target->height() / 2));
  return true;
}

void shot(QWidget* window, const QString& name) {
  atDesignSize(window);
  // The page's replies in, and with them its pictures.
  ASSERT_TRUE(settled(window));
  screenshot(window, name);
}

// Opens the payment page of a demo order and chooses a method.
void payWith(QWidget* window, AppRouter* router, qint64 order, const QString& method, const QString& screen) {
  router->push(QStringLiteral("/store/payment/%1").arg(order));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("payment-") + method) != nullptr; }, kWait));
  if (!screen.isEmpty()) shot(window, screen);
  ASSERT_TRUE(tap(shown(window, QStringLiteral("payment-") + method)));
  QWidget* button = shown(window, QStringLiteral("completeCheckout"));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Where a press on a page's link leads, as the web page asks for it.
QUrl followedBy(const FakeService& service, const std::string& path) {
  httplib::Client site("127.0.0.1", service.port());
  const auto reply = site.Get(path);
  if (!reply || reply->status != 302) return {};
  return QUrl(QString::fromStdString(reply->get_header_value("Location")));
}

class Payment : public DemoServiceTest {
 protected:
  // The member's order list, where a verified payment leads, as the demo service answers it.
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    member_account_routes::install(service_);
  }
  StoreRoutes store_{service_};
  CardGatewayRoutes gateway_{service_};
};

TEST_F(Payment, CardHostedPageAndRechargeCard) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  WebPageHost& pages = WebPageHost::shared();
  if (pages.kind() != QLatin1String("window")) GTEST_SKIP() << "no web page process in this build";
  QSignalSpy loads(&pages, &WebPageHost::loaded);
  runAsMember([&](QWidget* window, AppRouter* router) {
    // The card gateway: its checkout page in the side sheet, then the way back to the web site.
    payWith(window, router, 5, QStringLiteral("flutterwave"), QStringLiteral("payment-e2e-page.png"));
    // The press's calls answered: a refusal would show in a snack bar by then.
    ASSERT_TRUE(settled(window));
    if (QWidget* bar = shown(window, QStringLiteral("snackBar")))
      if (QLabel* text = labelWith(bar, [](const QString& t) { return !t.isEmpty(); }))
        ADD_FAILURE() << "snack after the press: " << text->text().toStdString();
    const bool sheetShown =
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("cardCheckoutSheet")) != nullptr; }, kWait);
    if (!sheetShown) {
      shot(window, QStringLiteral("payment-e2e-card-failed.png"));
      for (const RecordedRequest& request : service_.requests())
        if (request.path.starts_with("/card-gateway")) ADD_FAILURE() << request.method << " " << request.path;
      QWidget* bar = shown(window, QStringLiteral("snackBar"));
      if (QLabel* text = bar ? labelWith(bar, [](const QString&) { return true; }) : nullptr)
        ADD_FAILURE() << "snack: " << text->text().toStdString();
    }
    ASSERT_TRUE(sheetShown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.isEmpty(); }, kLongWait));
    const int checkout = loads.last().at(0).toInt();
    shot(window, QStringLiteral("payment-e2e-card-checkout.png"));
    const QUrl paid = followedBy(service_, CardGatewayRoutes::kPagePrefix + "ORD-5/pay");
    ASSERT_TRUE(paid.isValid());
    emit pages.urlRequested(checkout, paid);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* bar = shown(window, QStringLiteral("snackBar"));
          return bar && hasLabel(bar, QStringLiteral("Payment Verified"));
        },
        kWait));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router->currentRouteName() == QStringLiteral("account-order-history"); }, kWait));
    // The member's orders, not the offline notice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("OrderCard")) != nullptr; }, kWait));
    EXPECT_EQ(labelWith(window,
                        [](const QString& text) {
                          return text.startsWith(QString::fromUtf8("You\u2019re currently offline"));
                        }),
              nullptr);
    shot(window, QStringLiteral("payment-e2e-card-verified.png"));
    int verified = 0;
    for (const RecordedRequest& request : service_.requests())
      verified += request.path == "/api/orders/flutterwave/callback/ORD-5" &&
                  request.queryValue("transaction_id") == CardGatewayRoutes::transactionFor("ORD-5");
    EXPECT_EQ(verified, 1);

    // The hosted page: its window reaches the service's feedback page.
    loads.clear();
    payWith(window, router, 9, QStringLiteral("paystack"), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.isEmpty(); }, kLongWait));
    const int hosted = loads.last().at(0).toInt();
    emit pages.urlRequested(hosted,
                            QUrl(QString::fromStdString(service_.baseUrl() + "/orders/payment-feedback/ORD-9")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return router->currentRouteName() == QStringLiteral("account-order-history") &&
                 router->currentLocation() == QStringLiteral("/account/order-history");
        },
        kWait));
    shot(window, QStringLiteral("payment-e2e-hosted-history.png"));

    // The recharge card: its instructions with the order's code.
    payWith(window, router, 3, QStringLiteral("rechargeCard"), {});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* page = shown(window, QStringLiteral("RechargeCardPage"));
          return page && labelWith(page, [](const QString& text) { return text.contains(QLatin1String("ORD-3")); });
        },
        kWait));
    shot(window, QStringLiteral("payment-e2e-recharge.png"));
  });
}

}  // namespace payment_e2e_test
