// Paying by bank transfer and reading an order in the whole application against the demo service,
// as the demo member: a paid order's details with its next steps, an unpaid one whose "Make
// payment" leads to the payment route, and the receipt upload of an order, where a picture picked
// through the file dialog goes to the service with "Send Screenshot". Each screen is saved and
// looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/receipt_routes.h"
#include "fake_service/store_routes.h"
#include "program_once.h"
#include "runner.h"

namespace bank_transfer_e2e_test {

using namespace e2e;

void shot(QWidget* window, const QString& name) {
  atDesignSize(window);
  // The page's replies in, and with them its pictures.
  ASSERT_TRUE(settled(window));
  screenshot(window, name);
}

class BankTransfer : public DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    home_feed_routes::install(service_);
  }
  StoreRoutes store_{service_};
  ReceiptRoutes receipts_{service_};
};

TEST_F(BankTransfer, AMemberReadsAPaidAndAnUnpaidOrder) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter* router) {
    // A paid order of materials whose main item is the WhatsApp group.
    router->push(QStringLiteral("/account/order-history/59"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("orderDetailsView")) != nullptr; }, kWait));
    QWidget* details = shown(window, QStringLiteral("orderDetailsView"));
    EXPECT_TRUE(hasLabel(details, QStringLiteral("ORD-59")));
    EXPECT_NE(shown(details, QStringLiteral("goToMaterials")), nullptr);
    EXPECT_NE(shown(details, QStringLiteral("whatsappNote")), nullptr);
    EXPECT_EQ(shown(details, QStringLiteral("makePayment")), nullptr);
    shot(window, QStringLiteral("order-details-e2e-paid.png"));
    router->pop();

    // An unpaid order: "Make payment" opens its payment.
    router->push(QStringLiteral("/account/order-history/57"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* view = shown(window, QStringLiteral("orderDetailsView"));
          return view && hasLabel(view, QStringLiteral("ORD-57"));
        },
        kWait));
    details = shown(window, QStringLiteral("orderDetailsView"));
    EXPECT_EQ(shown(details, QStringLiteral("goToMaterials")), nullptr);
    shot(window, QStringLiteral("order-details-e2e-unpaid.png"));
    ASSERT_TRUE(clickWhenShown(details, QStringLiteral("makePayment")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/store/payment/57"); }, kWait));
  });
}

TEST_F(BankTransfer, AMemberSendsTheReceiptOfATransfer) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString picture = home_.filePath(QStringLiteral("transfer-receipt.png"));
  QImage drawn(240, 420, QImage::Format_RGB32);
  drawn.fill(QColor(40, 120, 90));
  ASSERT_TRUE(drawn.save(picture));
  runAsMember([&](QWidget* window, AppRouter* router) {
    // From the payment page: "Bank Transfer", the instructions in the side sheet, the bank sheet and
    // its "Confirm Payment", which opens the receipt upload for the order.
    router->push(QStringLiteral("/store/payment/57"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("payment-transfer")) != nullptr; }, kWait));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("payment-transfer")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("completeCheckout")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("BankTransferPage")) != nullptr; }, kWait));
    shot(window, QStringLiteral("bank-transfer-e2e-sheet.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("bankCheckRow")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("getAccountInformation")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("confirmPayment")) != nullptr; }, kWait));
    shot(window, QStringLiteral("bank-transfer-e2e-banks.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("confirmPayment")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("ConfirmBankTransfer")) != nullptr; }, kWait));
    QWidget* page = shown(window, QStringLiteral("ConfirmBankTransfer"));
    shot(window, QStringLiteral("bank-transfer-e2e-receipt.png"));

    answerFileDialog(picture);
    ASSERT_TRUE(clickWhenShown(page, QStringLiteral("browseFile")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("galleryRow")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shown(page, QStringLiteral("removeReceipt")) && !shown(window, QStringLiteral("PhotoModal")); },
        kWait));
    shot(window, QStringLiteral("bank-transfer-e2e-picked.png"));

    ASSERT_TRUE(clickWhenShown(page, QStringLiteral("sendScreenshot")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return receipts_.receipts().size() == 1u; }, kWait));
    EXPECT_EQ(receipts_.receipts()[0].orderId, "57");
    EXPECT_EQ(receipts_.receipts()[0].fileName, "transfer-receipt.png");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("ConfirmBankTransfer")) == nullptr; }, kWait));
    shot(window, QStringLiteral("bank-transfer-e2e-sent.png"));
  });
}

}  // namespace bank_transfer_e2e_test
