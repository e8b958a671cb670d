// Paying by bank transfer against the fake service: the instructions with the order's code, the
// check that unlocks the accounts, the bank sheet and its cards (copying a number, a malformed or
// missing account list, a logo name from the service), and the receipt upload with its failures.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include "core/common/widgets/fields/custom_checkbox.h"

#include "bank_transfer_rig.h"
#include "core/apis/quick_api.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/modal/bank_modal.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/error/server_exception.h"
#include "core/platform/platform_channels.h"
#include "engine/messenger.h"
#include "features/store/presentation/pages/bank_transfer_page.h"
#include "features/store/presentation/pages/confirm_bank_transfer.h"
#include "support/fake_file_selector.h"

namespace bank_transfer_test {

// Drives payment by bank transfer through real widgets: the transfer page, the bank sheet opened
// from it, and the page that uploads the receipt. Each test with a page builds its own
// BankTransferRig, which supplies the window, router, app data and faked service, so routes and
// recorded requests start fresh. App data has to be loaded before the transfer page is checked,
// because that page requests none. Sheets, routes and uploads finish later than the click that
// starts them, so the tests wait with eventually for a result and with settled before checking
// that something did not happen.
OrderEntity orderOf(qint64 id, const QString& code, double price = 2400) {
  OrderEntity order;
  order.id = id;
  order.orderCode = code;
  order.price = price;
  order.paymentStatus = QStringLiteral("unpaid");
  return order;
}

// The transfer page in a side sheet over the rig's page, as the payment page shows it.
BankTransferPage* openTransfer(BankTransferRig& rig, const OrderEntity& order) {
  auto* page = new BankTransferPage(order);
  rig.host()->showSideSheet(page);
  // EXPECT and not ASSERT: gtest's fatal assertions work only in functions that return void, and
  // this one returns the page.
  EXPECT_TRUE(settled(rig.window.get()));
  return page;
}

// Needs a freshly opened page: the one click ticks the box and so unlocks the account button,
// while on a ticked page it would lock it again. Gives nullptr when no bank sheet comes up, so
// callers assert on the result before using it.
BankModal* openBankSheet(BankTransferRig& rig, BankTransferPage* page) {
  QTest::mouseClick(page->checkBox(), Qt::LeftButton);
  page->accountButton()->click();
  if (!eventually([&] { return qobject_cast<BankModal*>(rig.top()) != nullptr; })) return nullptr;
  EXPECT_TRUE(settled(rig.window.get()));
  return qobject_cast<BankModal*>(rig.top());
}

TEST(BankAccount, ReadsAndWritesTheFourTextKeys) {
  // The account number is text on both sides, so the leading zero of "0123" survives reading and
  // writing.
  const Json json =
      Json::parse(R"({"acct_name":"Kelvora","acct_number":"0123","bank_name":"GTBank","image":"gtbank.png"})");
  const BankAccount account = BankAccount::fromJson(json);
  EXPECT_EQ(account, (BankAccount{QStringLiteral("Kelvora"), QStringLiteral("0123"), QStringLiteral("GTBank"),
                                  QStringLiteral("gtbank.png")}));
  EXPECT_EQ(account.toJson(), json);
  EXPECT_EQ(parseBankAccounts(kDemoAccounts).size(), 2);
}

// One bad entry empties the whole list: the last text starts with a complete account and still
// gives none because of the "x" after it. A number where text belongs is not converted, and a
// missing key is not filled in.
TEST(BankAccount, AMalformedListGivesNoAccounts) {
  for (const char* text :
       {"", "not json", "{}", "[1]", R"([{"acct_name":"A","acct_number":1,"bank_name":"B","image":"c"}])",
        R"([{"acct_name":"A","bank_name":"B","image":"c"}])",
        R"([{"acct_name":"A","acct_number":"1","bank_name":"B","image":"c"}, "x"])"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(parseBankAccounts(QString::fromUtf8(text)).isEmpty());
  }
}

TEST(BankTransferPage, ShowsTheAmountAndTheInstructionsWithTheOrderCodeEverywhere) {
  BankTransferRig rig;
  rig.loadAppData(
      appDataList(14, kDemoAccounts, QStringLiteral("Use {{order_code}} as narration; {{order_code}} again")));
  BankTransferPage* page = openTransfer(rig, orderOf(9, QStringLiteral("ORD-9"), 1500));
  EXPECT_EQ(page->amountLabel()->text(), QStringLiteral("\u20A61,500.00"));
  // The placeholder stands twice in the loaded text, so replacing just the first one would fail
  // here.
  EXPECT_EQ(page->instructionLabel()->text(), QStringLiteral("Use ORD-9 as narration; ORD-9 again"));
  EXPECT_TRUE(page->instructionLabel()->isVisible());
  EXPECT_TRUE(requestsTo(rig.service, "GET", "/api/app").empty());  // it loads nothing itself
}

TEST(BankTransferPage, ShortAppDataShowsNoInstructionsAndNoAccounts) {
  BankTransferRig rig;
  // The accounts text is malformed too: its entry has a number for acct_name and lacks the other
  // keys. The bank sheet must still open, with an empty list.
  rig.loadAppData(appDataList(9, QStringLiteral("[{\"acct_name\": 5}]"), {}));
  BankTransferPage* page = openTransfer(rig, orderOf(9, QStringLiteral("ORD-9")));
  EXPECT_FALSE(page->instructionLabel()->isVisible());
  BankModal* sheet = openBankSheet(rig, page);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->banks().isEmpty());
}

TEST(BankTransferPage, TheAccountButtonWorksOnlyAfterAnOddNumberOfTaps) {
  BankTransferRig rig;
  rig.loadAppData(appDataList(14, kDemoAccounts, QStringLiteral("Pay")));
  // Opened before the loop so that the first round's closeTop has a sheet to close.
  BankTransferPage* page = openTransfer(rig, orderOf(9, QStringLiteral("ORD-9")));
  // 'b': the box, 'r': the row beside it.
  const struct {
    const char* taps;
    // Each tap on the box or the row flips one shared state, so only the parity counts: "brb" goes
    // on, off, on, while "rrbr" has four taps and ends off.
    bool enabled;
  } cases[] = {{"", false}, {"b", true}, {"r", true}, {"br", false}, {"rr", false}, {"brb", true}, {"rrbr", false}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.taps);
    // Closes the sheet of the round before, so that each row starts from an unticked page; the old
    // page pointer is replaced on the next line.
    rig.host()->closeTop();
    page = openTransfer(rig, orderOf(9, QStringLiteral("ORD-9")));
    for (const char* tap = row.taps; *tap; ++tap) {
      // The row is tapped 20 pixels from its right edge, away from the box, to show that the row
      // itself reacts.
      if (*tap == 'b')
        QTest::mouseClick(page->checkBox(), Qt::LeftButton);
      else
        QTest::mouseClick(page->checkRow(), Qt::LeftButton, {}, QPoint(page->checkRow()->width() - 20, 8));
    }
    EXPECT_EQ(page->confirmed(), row.enabled);
    EXPECT_EQ(page->checkBox()->value(), row.enabled);
    EXPECT_EQ(page->accountButton()->isDisabled(), !row.enabled);
    // Clicked in the locked state as well, where it must open nothing.
    page->accountButton()->click();
    if (row.enabled) {
      EXPECT_TRUE(eventually([&] { return qobject_cast<BankModal*>(rig.top()) != nullptr; }));
    }
    // Gives a sheet that opened wrongly the time to appear; without this wait the check below
    // could pass too early for the locked rows.
    ASSERT_TRUE(settled(rig.window.get()));
    EXPECT_EQ(qobject_cast<BankModal*>(rig.top()) != nullptr, row.enabled);
    // Takes off just the bank sheet, so that the closeTop of the next round meets the transfer
    // page.
    if (qobject_cast<BankModal*>(rig.top())) rig.host()->closeTop();
  }
}

TEST(BankModal, ListsTheAccountsAndCopiesANumberAfterClosing) {
  BankTransferRig rig;
  rig.loadAppData(appDataList(14, kDemoAccounts, QStringLiteral("Pay")));
  BankTransferPage* page = openTransfer(rig, orderOf(57, QStringLiteral("ORD-57")));
  BankModal* sheet = openBankSheet(rig, page);
  ASSERT_NE(sheet, nullptr);
  // The height follows the window's, rounded to whole pixels, so the expected value is computed
  // and not written as a number.
  EXPECT_EQ(sheet->height(), qRound(rig.window->height() * BankModal::kHeightFactor));
  const QList<Bank*> banks = sheet->banks();
  ASSERT_EQ(banks.size(), 2);
  EXPECT_EQ(banks[0]->accountNumber(), QStringLiteral("3012345678"));
  EXPECT_EQ(banks[1]->accountNumber(), QStringLiteral("0123456789"));
  EXPECT_EQ(banks[1]->logo()->asset(), QStringLiteral("assets/images/gtbank.png"));
  EXPECT_EQ(banks[1]->copyButton()->width(), 200);

  // The clipboard outlives a test, so it is emptied first; otherwise text left by an earlier run
  // could satisfy the check at the end.
  QGuiApplication::clipboard()->clear();
  // The second account is used because its number starts with a zero, which would be lost if the
  // number were handled as an integer. The Bank pointers are not used after this click, since it
  // closes their sheet.
  banks[1]->copyButton()->click();
  EXPECT_TRUE(eventually([&] { return rig.top() == page; }));  // the bank sheet closed; the transfer page stays
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("0123456789"));
}

TEST(BankModal, ConfirmPaymentOpensTheReceiptUploadOfTheOrder) {
  BankTransferRig rig;
  rig.loadAppData(appDataList(14, kDemoAccounts, QStringLiteral("Pay")));
  BankModal* sheet = openBankSheet(rig, openTransfer(rig, orderOf(57, QStringLiteral("ORD-57"))));
  ASSERT_NE(sheet, nullptr);
  sheet->confirmButton()->click();
  // The route carries the order's numeric id, 57, and not its code ORD-57. The current page is
  // read only after the location has changed, or it could still be the page before.
  EXPECT_TRUE(eventually([&] { return rig.router->currentLocation() == QStringLiteral("/confirm-bank-payment/57"); }));
  auto* upload = qobject_cast<ConfirmBankTransfer*>(rig.router->currentPage());
  ASSERT_NE(upload, nullptr);
  EXPECT_EQ(upload->id(), QStringLiteral("57"));
}

TEST(BankModal, FollowsTheAppDataHolder) {
  BankTransferRig rig;
  // Built directly, without the host or a transfer page, so what changes below can come only from
  // the app data holder.
  BankModal sheet(
      5, [] {}, rig.appData);
  sheet.show();
  EXPECT_TRUE(sheet.banks().isEmpty());
  EXPECT_FALSE(sheet.confirmButton()->isVisibleTo(&sheet));
  rig.given->entries = appDataList(14, kDemoAccounts, {});
  // The delay holds the reply back, which leaves a moment between the call and awaitTask in which
  // the loader can be seen.
  rig.given->delayMs = 100;
  auto task = rig.appData->getData();  // publishes loading before it waits
  EXPECT_TRUE(sheet.loader()->isVisibleTo(&sheet));
  // Runs the load to its end; from here the sheet must have swapped the loader for the accounts
  // and the confirm button by itself.
  awaitTask(std::move(task));
  EXPECT_FALSE(sheet.loader()->isVisibleTo(&sheet));
  EXPECT_TRUE(sheet.confirmButton()->isVisibleTo(&sheet));
  EXPECT_EQ(sheet.banks().size(), 2);
}

TEST(BankLogo, OnlyAShippedPictureByItsBaseNameIsDrawn) {
  // Only the last part of the path counts. "../gtbank.png" comes down to gtbank.png, which is
  // shipped; "../../etc/passwd" comes down to passwd, which is not; and "/tmp/first-bank.png/.."
  // ends in "..", so the picture name in its middle is ignored.
  const struct {
    const char* name;
    const char* asset;
  } cases[] = {{"gtbank.png", "assets/images/gtbank.png"},
               {"../gtbank.png", "assets/images/gtbank.png"},
               {"../../etc/passwd", ""},
               {"/tmp/first-bank.png/..", ""},
               {"unknown-bank.png", ""},
               {"", ""}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(BankLogo(QString::fromUtf8(row.name)).asset(), QString::fromUtf8(row.asset));
  }
}

TEST(ConfirmBankTransfer, WithoutAPictureSendsNothing) {
  BankTransferRig rig;
  // Signed in, so that a missing session cannot be the reason why nothing is sent.
  rig.signIn();
  auto* page = rig.push<ConfirmBankTransfer>(QStringLiteral("/confirm-bank-payment/57"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->cancelButton()->width(), 98);
  page->sendButton()->click();
  EXPECT_EQ(rig.snack(), QStringLiteral("Screenshot is required"));
  // Lets pending work run before the request list is checked, since a request started by the click
  // could be recorded late.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(requestsTo(rig.service, "POST", ReceiptRoutes::kAttachmentPrefix).empty());
  // A button left loading would keep the member from trying again after choosing a picture.
  EXPECT_FALSE(page->sendButton()->isLoading());
}

TEST(ConfirmBankTransfer, APickedPictureShowsAndCanBeRemoved) {
  BankTransferRig rig;
  FakeFileSelector selector;
  selector.file = rig.receiptFile();
  auto* page = rig.push<ConfirmBankTransfer>(QStringLiteral("/confirm-bank-payment/57"));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->uploadBox()->isVisible());
  // Browsing goes through the photo sheet first; its gallery row is what asks the file selector,
  // and here that answers with selector.file.
  page->browseButton()->click();
  ASSERT_TRUE(eventually([&] { return qobject_cast<PhotoModal*>(rig.top()) != nullptr; }));
  auto* photo = qobject_cast<PhotoModal*>(rig.top());
  auto* gallery = photo->findChild<QWidget*>(QStringLiteral("galleryRow"));
  ASSERT_NE(gallery, nullptr);
  QTest::mouseClick(gallery, Qt::LeftButton);
  // Waits for both ends of the pick, the path reaching the page and the photo sheet closing,
  // because the visibility checks below need the page uncovered and updated.
  ASSERT_TRUE(eventually([&] { return page->picture().has_value() && rig.top() == nullptr; }));
  EXPECT_EQ(*page->picture(), selector.file);
  EXPECT_TRUE(page->pictureBox()->isVisible());
  EXPECT_FALSE(page->uploadBox()->isVisible());

  QTest::mouseClick(page->removeButton(), Qt::LeftButton);
  // Checked without waiting: removal takes effect within the click, and the upload box and the
  // picture box change places again.
  EXPECT_FALSE(page->picture().has_value());
  EXPECT_TRUE(page->uploadBox()->isVisible());
  EXPECT_FALSE(page->pictureBox()->isVisible());
}

// The receipt box and the file dialog say the same before a pick: every picture kind the dialog
// offers and the size the upload keeps to.
TEST(ConfirmBankTransfer, TheBoxAndTheFileDialogNameEveryKindAndTheLimit) {
  BankTransferRig rig;
  FakeFileSelector selector;
  QStringList filters;
  // Replaces the selector's own answer to record the filters passed to the dialog. The handler
  // writes to the local list by reference, so that list has to outlive the click below.
  selector.messenger.setMethodHandler(channels::fileSelector, [&filters](MethodCall call) -> QCoro::Task<MethodResult> {
    filters = call.arguments.toMap().value(QStringLiteral("filters")).toStringList();
    co_return MethodResult(QVariant(QString()));
  });
  auto* page = rig.push<ConfirmBankTransfer>(QStringLiteral("/confirm-bank-payment/57"));
  ASSERT_NE(page, nullptr);
  auto* kinds = page->uploadBox()->findChild<QLabel*>(QStringLiteral("receiptKinds"));
  ASSERT_NE(kinds, nullptr);
  EXPECT_EQ(kinds->text(),
            QStringLiteral("A picture of the receipt (.png, .jpg, .jpeg, .gif, .webp, .bmp) max size - 10mb"));

  page->browseButton()->click();
  ASSERT_TRUE(eventually([&] { return qobject_cast<PhotoModal*>(rig.top()) != nullptr; }));
  auto* gallery = rig.top()->findChild<QWidget*>(QStringLiteral("galleryRow"));
  ASSERT_NE(gallery, nullptr);
  QTest::mouseClick(gallery, Qt::LeftButton);
  // The handler runs some time after the click, so the comparison waits until it has filled the
  // list.
  ASSERT_TRUE(eventually([&] { return !filters.isEmpty(); }));
  // One entry holds all six patterns. The same six endings and the same size stand in the box's
  // text above, so a new picture kind has to be added to both.
  EXPECT_EQ(filters,
            QStringList{QStringLiteral("Receipt pictures, max size - 10mb (*.png *.jpg *.jpeg *.gif *.webp *.bmp)")});
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_FALSE(page->picture().has_value());
}

// The pixels of `shot` near `colour`.
int pixelsNear(const QImage& shot, QColor colour) {
  // A pixel counts when its three channel differences add up to less than 40, which leaves room
  // for blending when the picture is scaled. Against red (200, 0, 0), a pixel (210, 10, 15)
  // differs by 35 and counts, white by 565 and pure band blue by 400, so neither background nor
  // the other band is mistaken for it.
  int found = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      found +=
          std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) <
                  40
              ? 1
              : 0;
    }
  return found;
}

// The preview shows the whole receipt, scaled to fit its box: a tall screenshot keeps its top and
// its foot, a wide one its two sides, each a band of its own colour at the picture's edge.
TEST(ConfirmBankTransfer, ThePreviewShowsTheWholeReceipt) {
  struct Row {
    const char* name;
    QSize size;
  };
  for (const Row row : {Row{"tall", QSize(120, 600)}, Row{"wide", QSize(1600, 120)}}) {
    SCOPED_TRACE(row.name);
    BankTransferRig rig;
    rig.signIn();
    auto* page = rig.push<ConfirmBankTransfer>(QStringLiteral("/confirm-bank-payment/57"));
    ASSERT_NE(page, nullptr);
    const bool tall = row.size.height() > row.size.width();
    QImage receipt(row.size, QImage::Format_RGB32);
    receipt.fill(Qt::white);
    // A tenth of the long side: 60 rows of the tall picture, 160 columns of the wide one.
    const int band = (tall ? row.size.height() : row.size.width()) / 10;
    for (int y = 0; y < receipt.height(); ++y)
      for (int x = 0; x < receipt.width(); ++x) {
        // Measures along the long side, so one loop paints both shapes. In the tall picture rows 0
        // to 59 turn red and rows 540 to 599 blue; in the wide one columns 0 to 159 and 1440 to
        // 1599.
        const int along = tall ? y : x;
        const int length = tall ? receipt.height() : receipt.width();
        if (along < band) receipt.setPixelColor(x, y, QColor(200, 0, 0));
        if (along >= length - band) receipt.setPixelColor(x, y, QColor(0, 0, 200));
      }
    const QString file = rig.dir.filePath(QStringLiteral("%1-receipt.png").arg(QLatin1String(row.name)));
    // PNG is lossless, so the band colours reach the preview exact and only the scaling can alter
    // them.
    ASSERT_TRUE(receipt.save(file));
    page->setPicture(file);
    ASSERT_TRUE(settled(rig.window.get()));
    ASSERT_TRUE(page->pictureBox()->isVisible());
    // Renders the box as drawn. A preview that filled its box by cropping would lose one or both
    // bands, and the counts below would be zero.
    const QImage shown = page->pictureBox()->grab().toImage();
    EXPECT_GT(pixelsNear(shown, QColor(200, 0, 0)), 0) << "the first edge is cut off";
    EXPECT_GT(pixelsNear(shown, QColor(0, 0, 200)), 0) << "the last edge is cut off";
  }
}

TEST(ConfirmBankTransfer, SendsThePictureAsThePartImageThenLeaves) {
  BankTransferRig rig;
  rig.signIn();
  auto* page = rig.push<ConfirmBankTransfer>(QStringLiteral("/confirm-bank-payment/57"));
  ASSERT_NE(page, nullptr);
  const QString file = rig.receiptFile(QStringLiteral("bank-receipt.png"));
  page->setPicture(file);
  page->sendButton()->click();
  // Loading is set within the click itself, before any reply. Tests that wait for the button to
  // stop loading rely on this, since their wait would otherwise end at once.
  EXPECT_TRUE(page->sendButton()->isLoading());
  ASSERT_TRUE(eventually([&] { return rig.router->currentLocation() == QStringLiteral("/home"); }));
  const std::vector<ReceiptRoutes::Receipt> receipts = rig.receipts.receipts();
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0].orderId, "57");
  EXPECT_EQ(receipts[0].fileName, "bank-receipt.png");
  QFile sent(file);
  ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
  // The file is compared byte for byte, so a picture that was scaled or encoded again on its way
  // would fail.
  EXPECT_EQ(receipts[0].content, sent.readAll().toStdString());
  EXPECT_EQ(rig.snack(), QStringLiteral("Your receipt has been sent. Our official working hours are from 9 AM to 5 PM, "
                                        "Monday to Friday."));
}

TEST(ConfirmBankTransfer, AFailureShowsItsMessageAndKeepsThePicture) {
  const struct {
    const char* what;
    std::optional<std::string> refusal;  // none: offline
    // This flag alone picks the branch below. The refusal is empty in two rows: offline, where it
    // is not used, and the last one, where the service refuses without a message and the page
    // falls back to its general text.
    bool offline;
    const char* shown;
  } cases[] = {{"offline", std::nullopt, true, "No internet connection"},
               {"refused with a message", "Order already paid", false, "Order already paid"},
               {"refused without one", std::nullopt, false, "Something went wrong"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    BankTransferRig rig;
    rig.signIn();
    if (row.offline)
      rig.goOffline();
    else
      rig.receipts.refuse(row.refusal);
    auto* page = rig.push<ConfirmBankTransfer>(QStringLiteral("/confirm-bank-payment/57"));
    ASSERT_NE(page, nullptr);
    page->setPicture(rig.receiptFile());
    page->sendButton()->click();
    ASSERT_TRUE(eventually([&] { return !page->sendButton()->isLoading(); }));
    EXPECT_EQ(rig.snack(), QString::fromUtf8(row.shown));
    // The picture, the page and its route stay, so the member can send again without choosing the
    // file anew.
    EXPECT_TRUE(page->picture().has_value());
    EXPECT_EQ(rig.router->currentPage(), page);
    EXPECT_TRUE(rig.receipts.receipts().empty());
  }
}

TEST(ConfirmBankTransfer, ARefusalInAnOkReplyIsNoReceipt) {
  const struct {
    const char* what;
    const char* body;
    const char* shown;
  } cases[] = {
      {"with a message", R"({"status":0,"message":"This order is already closed"})", "This order is already closed"},
      {"without one", R"({"status":0})", "Unexpected Error"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    BankTransferRig rig;
    rig.signIn();
    // Overrides the route for order 57 with HTTP 200, so the failure shows only in the body's
    // status of 0. Without a message the text is "Unexpected Error", not the one used for a
    // refusal by HTTP status.
    rig.service.on("POST", ReceiptRoutes::kAttachmentPrefix + "57", FakeReply::json(200, row.body));
    auto* page = rig.push<ConfirmBankTransfer>(QStringLiteral("/confirm-bank-payment/57"));
    ASSERT_NE(page, nullptr);
    page->setPicture(rig.receiptFile());
    page->sendButton()->click();
    ASSERT_TRUE(eventually([&] { return !page->sendButton()->isLoading(); }));
    // Exactly one request: the refusal did reach the service and is not retried.
    EXPECT_EQ(requestsTo(rig.service, "POST", ReceiptRoutes::kAttachmentPrefix).size(), 1u);
    EXPECT_EQ(rig.snack(), QString::fromUtf8(row.shown));
    EXPECT_TRUE(page->picture().has_value());
    EXPECT_EQ(rig.router->currentPage(), page);
  }
}

// The failure's text of a receipt upload, none when it went through.
QCoro::Task<std::optional<QString>> uploadFailure(QString path) {
  // Only a ServerException becomes text; any other exception leaves through the task and fails the
  // test. The path is taken by value because a coroutine may outlive a caller's temporary.
  try {
    QuickApi api;
    co_await api.sendScreenshot(QStringLiteral("57"), std::move(path));
  } catch (const ServerException& error) {
    co_return error.message;
  }
  co_return std::nullopt;
}

// The page says "max size - 10mb": a larger file is refused at the picture sheet by the size of
// the opened file, before the preview or the upload reads a byte of it.
TEST(ConfirmBankTransfer, AFileOverTenMegabytesIsRefusedUnread) {
  BankTransferRig rig;
  rig.signIn();
  const QString large = rig.dir.filePath(QStringLiteral("huge-receipt.png"));
  {
    // The inner block closes the file before it is picked, so its size is final by then.
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sparse: it takes no room on the disk.
    ASSERT_TRUE(file.resize(qint64(150) * 1024 * 1024));
  }
  // A real receipt padded to exactly the limit: the reader stops at the picture's end.
  const QString limit = rig.receiptFile(QStringLiteral("limit-receipt.png"));
  {
    QFile file(limit);
    // ReadWrite keeps the picture already in the file, whereas WriteOnly alone would truncate it
    // and leave only padding.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(QuickApi::kMaxScreenshotBytes));
  }
  FakeFileSelector selector;
  auto* page = rig.push<ConfirmBankTransfer>(QStringLiteral("/confirm-bank-payment/57"));
  ASSERT_NE(page, nullptr);
  // Opens the photo sheet only when it is not already on top, so it works both after a refusal and
  // after an accepted file. An ASSERT in here ends the lambda and not the test, which then goes on
  // to its next wait.
  const auto pick = [&](const QString& file) {
    selector.file = file;
    if (!qobject_cast<PhotoModal*>(rig.top())) {
      page->browseButton()->click();
      ASSERT_TRUE(eventually([&] { return qobject_cast<PhotoModal*>(rig.top()) != nullptr; }));
    }
    auto* gallery = rig.top()->findChild<QWidget*>(QStringLiteral("galleryRow"));
    ASSERT_NE(gallery, nullptr);
    QTest::mouseClick(gallery, Qt::LeftButton);
  };
  pick(large);
  ASSERT_TRUE(eventually([&] { return rig.snack() == QuickApi::kScreenshotTooLarge; })) << rig.snack().toStdString();
  EXPECT_FALSE(page->picture().has_value());
  EXPECT_TRUE(page->uploadBox()->isVisible());
  // A picture chosen before stays when a larger one is refused.
  const QString small = rig.receiptFile();
  pick(small);
  ASSERT_TRUE(eventually([&] { return page->picture() == small; }));
  // The earlier refusal may still be on screen with the same text, and the wait below would then
  // end before the second refusal has happened.
  if (SnackBar::current()) SnackBar::current()->dismiss();
  pick(large);
  ASSERT_TRUE(eventually([&] { return rig.snack() == QuickApi::kScreenshotTooLarge; })) << rig.snack().toStdString();
  EXPECT_EQ(page->picture(), small);
  // Exactly the limit is taken.
  pick(limit);
  ASSERT_TRUE(eventually([&] { return page->picture() == limit; }));

  // The upload refuses a larger one too, whoever calls it, and sends nothing.
  const std::optional<QString> failure = awaitTask(uploadFailure(large));
  // Called past the page and the photo sheet, so the limit is shown to hold in QuickApi itself.
  EXPECT_EQ(failure, QuickApi::kScreenshotTooLarge);
  // Covers the whole test: neither the picks above nor this direct call produced a request.
  EXPECT_TRUE(requestsTo(rig.service, "POST", ReceiptRoutes::kAttachmentPrefix).empty());
}

TEST(ConfirmBankTransfer, InTheOrderListsSideSheetCancelClosesTheSheetOnly) {
  BankTransferRig rig;
  auto* page = new ConfirmBankTransfer(QStringLiteral("57"));
  rig.host()->showSideSheet(page);
  ASSERT_TRUE(eventually([&] { return rig.top() == page; }));
  // In the other tests this page is a route of its own; here it lies in a sheet, so cancelling
  // must close the sheet and leave the router's location alone.
  page->cancelButton()->click();
  EXPECT_TRUE(eventually([&] { return rig.top() == nullptr; }));
  EXPECT_EQ(rig.router->currentLocation(), QStringLiteral("/home"));
}

}  // namespace bank_transfer_test
