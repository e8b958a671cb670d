// The bank transfer's whole road in one window, as a student takes it at 1280 x 720, light and
// dark: the transfer page in its side sheet, the bank sheet, "Confirm Payment", a picked receipt
// and "Send Screenshot" received by the service; then an order's details, paid and unpaid. Each
// screen is saved under <build>/screenshots/ and judged by the look check.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include "core/common/widgets/fields/custom_checkbox.h"

#include "bank_transfer_rig.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/bank_modal.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/platform/platform_channels.h"
#include "core/theme/app_theme.h"
#include "engine/messenger.h"
#include "features/store/presentation/pages/bank_transfer_page.h"
#include "features/store/presentation/pages/confirm_bank_transfer.h"
#include "features/store/presentation/pages/order_history_details.h"
#include "support/app_palette_guard.h"
#include "support/test_paths.h"

namespace bank_transfer_road_test {

struct PickedFile {
  ChannelMessenger messenger;
  QString file;
  PickedFile() {
    setPlatformMessenger(&messenger);
    messenger.setMethodHandler(channels::fileSelector, [this](MethodCall) -> QCoro::Task<MethodResult> {
      co_return MethodResult(QVariant(file));
    });
  }
  ~PickedFile() { setPlatformMessenger(nullptr); }
};

// Where the road starts: the payment page's "Bank Transfer" once that page is there; until then
// the transfer page is opened in its side sheet over the current page, as that page will.
BankTransferPage* startBankTransfer(BankTransferRig& rig, const OrderEntity& order) {
  auto* page = new BankTransferPage(order);
  rig.host()->showSideSheet(page, kitTheme(rig.window.get()).surface());
  EXPECT_TRUE(settled(rig.window.get()));
  return page;
}

TEST(BankTransferRoad, FromTheTransferSheetToTheReceiptAndTheOrdersDetails) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    BankTransferRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    rig.signIn();
    QFile demo(QString::fromUtf8(sourceFolder()) +
               QStringLiteral("/tools/fake_service/data/GET/api/app/app_data.json"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    QList<AppData> entries;
    const Json reply = Json::parse(demo.readAll().toStdString());
    for (const Json& row : reply["data"]) entries.push_back(AppDataModel::fromJson(row));
    rig.loadAppData(entries);
    PickedFile picker;
    picker.file = rig.receiptFile(QStringLiteral("transfer-receipt.png"));

    OrderEntity order;
    order.id = 57;
    order.orderCode = QStringLiteral("ORD-57");
    order.price = 2400;
    order.paymentStatus = QStringLiteral("unpaid");
    BankTransferPage* transfer = startBankTransfer(rig, order);
    EXPECT_TRUE(transfer->instructionLabel()->text().contains(QStringLiteral("ORD-57")));
    rig.shoot(QStringLiteral("bank-transfer-page"), dark);
    QTest::mouseClick(transfer->checkBox(), Qt::LeftButton);
    transfer->accountButton()->click();
    auto* sheet = qobject_cast<BankModal*>(rig.top());
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->banks().size(), 2);
    rig.shoot(QStringLiteral("bank-transfer-accounts"), dark);

    sheet->confirmButton()->click();
    ASSERT_TRUE(eventually([&] { return qobject_cast<ConfirmBankTransfer*>(rig.router->currentPage()) != nullptr; }));
    auto* upload = qobject_cast<ConfirmBankTransfer*>(rig.router->currentPage());
    rig.shoot(QStringLiteral("bank-transfer-receipt-empty"), dark);
    QTest::mouseClick(upload->uploadBox(), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return qobject_cast<PhotoModal*>(rig.top()) != nullptr; }));
    auto* photo = qobject_cast<PhotoModal*>(rig.top());
    QTest::mouseClick(photo->findChild<QWidget*>(QStringLiteral("galleryRow")), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return upload->picture().has_value() && !qobject_cast<PhotoModal*>(rig.top()); }));
    rig.shoot(QStringLiteral("bank-transfer-receipt-picked"), dark);
    QTest::mouseClick(upload->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return rig.receipts.receipts().size() == 1u; }));
    EXPECT_EQ(rig.receipts.receipts()[0].fileName, "transfer-receipt.png");
    ASSERT_TRUE(eventually([&] { return rig.router->currentPage() != upload; }));
    rig.shoot(QStringLiteral("bank-transfer-sent"), dark);
    while (rig.host()->closeTop()) {
    }

    for (const char* id : {"59", "57"}) {
      auto* details =
          rig.push<OrderHistoryDetails>(QStringLiteral("/account/order-history/") + QString::fromLatin1(id));
      ASSERT_NE(details, nullptr);
      ASSERT_TRUE(eventually([&] { return details->shownOrder().has_value(); }));
      rig.shoot(QStringLiteral("order-details-") + QString::fromLatin1(id), dark);
    }
  }
}

// A look switched while the transfer, its bank sheet or the receipt upload shows: each takes the
// new look's inks and ground and stays readable, where they used to keep those they were built with.
TEST(BankTransferRoad, ALookSwitchedWhileShownRecoloursEachStep) {
  const AppPaletteGuard restore;
  const auto switchTo = [](BankTransferRig& rig, bool dark) {
    const ThemeData& theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    rig.window->setStyleSheet(theme.styleSheet);
    ASSERT_TRUE(settled(rig.window.get()));  // the restyle after a new style sheet runs on a later turn
  };
  const auto inkOf = [](QLabel* label) {
    label->ensurePolished();
    return label->palette().color(label->foregroundRole()).name();
  };
  const auto groundAt = [](BankTransferRig& rig, QWidget* widget, QPoint at) {
    return rig.window->grab().toImage().pixelColor(widget->mapTo(rig.window.get(), at)).name();
  };
  QApplication::setPalette(AppTheme::theme(false).palette);
  BankTransferRig rig;
  rig.window->setStyleSheet(AppTheme::theme(false).styleSheet);
  rig.signIn();
  rig.loadAppData(appDataList(14, kDemoAccounts, QStringLiteral("Use {{order_code}} as the narration.")));
  OrderEntity order;
  order.id = 57;
  order.orderCode = QStringLiteral("ORD-57");
  order.price = 2400;
  order.paymentStatus = QStringLiteral("unpaid");
  // As the payment page opens it: no colour fixed for the sheet.
  auto* transfer = new BankTransferPage(order);
  rig.host()->showSideSheet(transfer);
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(inkOf(transfer->instructionLabel()), AppTheme::theme(false).roles.readingText.name());

  switchTo(rig, true);
  const ThemeData& dark = AppTheme::theme(true);
  EXPECT_EQ(inkOf(transfer->instructionLabel()), dark.roles.readingText.name());
  EXPECT_EQ(groundAt(rig, transfer, QPoint(transfer->width() - 4, transfer->height() / 2)), dark.surface().name());
  rig.shoot(QStringLiteral("bank-transfer-page-switched"), true);

  QTest::mouseClick(transfer->checkBox(), Qt::LeftButton);
  transfer->accountButton()->click();
  auto* sheet = qobject_cast<BankModal*>(rig.top());
  ASSERT_NE(sheet, nullptr);
  ASSERT_FALSE(sheet->banks().isEmpty());
  QLabel* caption = nullptr;
  for (QLabel* label : sheet->banks().first()->findChildren<QLabel*>())
    if (label->text() == QStringLiteral("Account Name")) caption = label;
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(inkOf(caption), dark.roles.mutedText.name());
  switchTo(rig, false);
  const ThemeData& light = AppTheme::theme(false);
  EXPECT_EQ(inkOf(caption), light.roles.mutedText.name());
  rig.shoot(QStringLiteral("bank-transfer-accounts-switched"), false);

  sheet->confirmButton()->click();
  ASSERT_TRUE(eventually([&] { return qobject_cast<ConfirmBankTransfer*>(rig.router->currentPage()) != nullptr; }));
  auto* upload = qobject_cast<ConfirmBankTransfer*>(rig.router->currentPage());
  auto* title = upload->findChild<QLabel*>(QStringLiteral("sendScreenshotTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(inkOf(title), light.roles.titleInk.name());
  switchTo(rig, true);
  EXPECT_EQ(inkOf(title), dark.roles.titleInk.name());
  EXPECT_TRUE(upload->notesLabel()->text().contains(dark.roles.readingText.name()));
  rig.shoot(QStringLiteral("bank-transfer-receipt-switched"), true);
}

}  // namespace bank_transfer_road_test
