// The payment page over real parts: the demo orders and the card gateway of the fake service on
// loopback, the real order and cart holders; the web-view plug-ins answered by a fake channel
// that reports the addresses a page asks for as the real ones do.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "core/common/app_data/app_data_at.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/custom_radio_button.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/platform/platform_channels.h"
#include "core/state/start_detached.h"
#include "core/theme/app_theme.h"
#include "core/utils/text_utils.h"
#include "fake_service/card_gateway_routes.h"
#include "features/store/presentation/pages/payment_page.h"
#include "features/store/presentation/pages/recharge_card_page.h"
#include "features/store/presentation/widgets/card_gateway_client.h"
#include "features/store/presentation/widgets/payment_list_item.h"
#include "features/store/presentation/widgets/quick_card.h"
#include "store_rig.h"
#include "support/app_palette_guard.h"
#include "support/settle.h"

namespace payment_page_test {

// The start-up data as the service lists it: the recharge-card instructions at position 13 when
// asked for; every load counted.
class CountedAppData : public AppDataRepository {
 public:
  // Tests compare this with an earlier reading to tell a fresh load from data that was already
  // held.
  int loads = 0;
  bool withInstructions = true;
  QCoro::Task<Result<QList<AppData>>> getAppData() override {
    ++loads;
    QList<AppData> rows;
    // Fourteen rows fill positions 0 to 13. Thirteen rows end at position 12, so the instructions'
    // position does not exist at all, which differs from its being empty.
    for (int i = 0; i < (withInstructions ? 14 : 13); ++i)
      rows.append(AppData{i + 1, QStringLiteral("entry %1").arg(i), {}});
    // Indexing a QList needs an existing element, so the text is written only when the fourteenth
    // row is there. The {{order_code}} mark is left in for the recharge page to fill, as in
    // "ORD-3".
    if (withInstructions)
      rows[app_data_position::rechargeCardInstruction].value =
          QStringLiteral("Load cards worth the amount and send the PINs with {{order_code}} as the subject.");
    co_return rows;
  }
  // The rig builds its profile use case on this source as well, so the call has to answer
  // something; a default profile will do.
  QCoro::Task<Result<Profile>> getProfile(qint64, std::optional<qint64>) override { co_return Profile{}; }
};

// The web-view plug-ins: every call kept; pages get ids from 41 up.
struct FakeWebViews {
  // The handlers capture this object and the platform layer keeps the messenger's address, so a
  // FakeWebViews must stay where it was built.
  ChannelMessenger messenger;
  QList<MethodCall> windowCalls;
  QList<MethodCall> embeddedCalls;
  // Both channels draw from this one counter, so an id is never given to two pages of the same
  // rig. The first page gets 41.
  int nextId = 41;

  FakeWebViews() {
    messenger.setMethodHandler(channels::webViewWindow, [this](MethodCall call) -> QCoro::Task<MethodResult> {
      windowCalls.append(call);
      // Only "open" uses up an id and describes a window. Other calls, such as "raise" and
      // "close", are recorded and answered with true.
      if (call.method == QLatin1String("open"))
        co_return QVariant(
            QVariantMap{{QStringLiteral("id"), nextId++}, {QStringLiteral("shownIn"), QStringLiteral("window")}});
      co_return QVariant(true);
    });
    // Here every call uses up an id, whatever its method, so nextId - 1 is a page's id only while
    // its opening is the latest call. The answer carries a real QWidget for the checkout sheet to
    // hold.
    messenger.setMethodHandler(channels::embeddedWebView, [this](MethodCall call) -> QCoro::Task<MethodResult> {
      embeddedCalls.append(call);
      co_return QVariant(QVariantMap{{QStringLiteral("id"), nextId++},
                                     {QStringLiteral("shownIn"), QStringLiteral("window")},
                                     {QStringLiteral("widget"), QVariant::fromValue<QObject*>(new QWidget)}});
    });
    setPlatformMessenger(&messenger);
  }
  // The platform layer must let go of the messenger before this object's members are destroyed, or
  // it would keep a dangling pointer.
  ~FakeWebViews() { setPlatformMessenger(nullptr); }

  // Sends an event the way a plug-in would, from the platform's side to the program. It waits for
  // the program's handler, so a test can check direct effects at once; an event without an
  // address, such as "closed", carries the id alone.
  void report(const QString& channel, const QString& event, int id, const QString& url = {}) {
    QVariantMap args{{QStringLiteral("id"), id}};
    if (!url.isEmpty()) args.insert(QStringLiteral("url"), url);
    awaitTask(messenger.invokeMethod(channel, MethodCall{event, args}));
  }
  int opens(const QList<MethodCall>& calls, const char* method = "open") const {
    int n = 0;
    // The comparison adds 1 or 0. The method can be any name, so the same count serves for "raise"
    // and "close".
    for (const MethodCall& call : calls) n += call.method == QLatin1String(method);
    return n;
  }
};

// Points at the current rig's gateway. The extra indirection lets a factory registered by one rig
// serve the next one, and null says that no rig is alive.
std::shared_ptr<CardGateway>* currentGateway = nullptr;

// Serves both as the redirect address in the gateway's settings and as the start of the addresses
// the tests report. The fake web views load nothing, so no server has to listen there.
const QString kWebSite = QStringLiteral("http://127.0.0.1:8765");

// The routes are built on the base's service, which C++ constructs before these members and
// destroys after them.
struct PaymentRig : StoreRig {
  CardGatewayRoutes gateway{service};
  FakeWebViews views;
  std::shared_ptr<CountedAppData> appDataSource = std::make_shared<CountedAppData>();
  std::shared_ptr<CardGateway> card;

  // An empty key makes a gateway without a key, and any key other than the demo one makes a
  // gateway that is refused.
  explicit PaymentRig(QString publicKey = qs(CardGatewayRoutes::kDemoPublicKey)) {
    card = std::make_shared<CardGatewayClient>(
        CardGatewaySettings{qs(service.baseUrl()) + QStringLiteral("/card-gateway"), std::move(publicKey), kWebSite});
    // The base's start-up cubit is replaced before a page can be opened, so that loads are counted
    // and the instructions can be taken away.
    appData = std::make_shared<AppDataCubit>(std::make_shared<AppDataUsecase>(appDataSource),
                                             std::make_shared<UserProfileUsecase>(appDataSource));
    currentGateway = &card;
    // A registered factory is not replaced, so it must read the pointer at each call and capture
    // nothing of this rig.
    if (!serviceLocator().isRegistered<CardGateway>())
      serviceLocator().registerFactory<CardGateway>([] { return currentGateway ? *currentGateway : nullptr; });
    // Signing in comes last, once everything a page may ask for is in place.
    signIn();
  }
  ~PaymentRig() { currentGateway = nullptr; }

  PaymentPage* open(const QString& orderId) {
    // Returns without waiting, for tests whose page has no order to show.
    auto* page = push<PaymentPage>(QStringLiteral("/store/payment/") + orderId);
    return page;
  }
  // The page with its order on show.
  PaymentPage* openOrder(qint64 id) {
    PaymentPage* page = open(QString::number(id));
    EXPECT_NE(page, nullptr);
    if (!page) return nullptr;
    // The checkout button appears only along with the order, so it marks the end of the fetch. A
    // wait that fails is recorded, yet the page is still returned.
    EXPECT_TRUE(eventually([page] { return page->checkoutButton()->isVisible(); })) << "order " << id;
    return page;
  }
  static QStringList rowNames(const PaymentPage* page) {
    QStringList names;
    for (const PaymentListItem* row : page->methodRows()) names << row->objectName();
    return names;
  }
  // Clicks the row as a member would, at half its height. If the order doesn't offer the method,
  // nothing is clicked and no failure is reported, so tests must check what the choice led to.
  static void choose(PaymentPage* page, PaymentMethods method) {
    for (PaymentListItem* row : page->methodRows())
      if (row->method() == method) QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, row->height() / 2));
  }
  // Counted where the service receives them, so an attempt that never leaves the program, as when
  // it is offline, is not included.
  std::size_t verifications() const { return requestsTo(service, "POST", "/api/orders/flutterwave/callback/").size(); }
  bool refreshShown() const { return window->findChild<QWidget*>(QStringLiteral("paymentRefresh")) != nullptr; }
};

TEST(PaymentPage, OffersTheMethodsEachOrderMayUse) {
  // Orders 1042 and 10 mark the two sides of the recharge card's limit: 1000 is still accepted and
  // 1000.01 is not. The rows are compared in the order shown.
  const struct {
    qint64 order;
    QStringList rows;
  } cases[] = {
      {7, {QStringLiteral("payment-transfer")}},  // "transfer" at 1200: no recharge card
      {3,
       {QStringLiteral("payment-paystack"), QStringLiteral("payment-flutterwave"), QStringLiteral("payment-transfer"),
        QStringLiteral("payment-rechargeCard")}},
      {1042, {QStringLiteral("payment-rechargeCard")}},  // exactly 1000, no methods listed
      {10, {QStringLiteral("payment-paystack")}},        // 1000.01
      {11, {}},                                          // only methods this program never offers
  };
  PaymentRig rig;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    PaymentPage* page = rig.openOrder(c.order);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PaymentRig::rowNames(page), c.rows);
    // No method is chosen at the start, so checkout stays disabled, including for order 11, which
    // has nothing to choose.
    EXPECT_TRUE(page->checkoutButton()->isDisabled());
    // The online panel is expected for every case, even where no online method is offered.
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("paymentOnlinePanel")), nullptr);
    for (const PaymentListItem* row : page->methodRows()) EXPECT_EQ(row->label()->text(), label(row->method()));
    rig.router->pop();
  }
}

TEST(PaymentPage, SumsUpEveryItemAndKeepsTheChoiceAcrossRefetches) {
  PaymentRig rig;
  PaymentPage* page = rig.openOrder(6);
  ASSERT_NE(page, nullptr);
  // All three items of order 6 get a card here, the main one included, whereas the order's details
  // page shows two.
  EXPECT_EQ(page->findChildren<ItemCard1*>().size(), 3);
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("summaryCode"))->text(), QStringLiteral("ORD-6"));
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("summaryEmail"))->text(), QStringLiteral("ada@example.com"));
  rig.router->pop();

  // The pointer is assigned anew because the page it held has just been popped.
  page = rig.openOrder(5);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->findChildren<ItemCard1*>().size(), 1);
  PaymentRig::choose(page, PaymentMethods::transfer);
  EXPECT_EQ(page->selected(), PaymentMethods::transfer);
  EXPECT_FALSE(page->checkoutButton()->isDisabled());
  // Fetching the same order again through the shared cubit takes the page through loading and
  // back. The choice has to survive this, or a refetch would silently undo what the member picked.
  awaitTask(rig.orders->getOrder(5));
  ASSERT_TRUE(eventually([&] { return page->checkoutButton()->isVisible(); }));
  EXPECT_EQ(page->selected(), PaymentMethods::transfer);
  EXPECT_FALSE(page->checkoutButton()->isDisabled());
  // The rows are checked besides selected(), because a rebuilt list could keep the value and still
  // lose its highlight.
  for (const PaymentListItem* row : page->methodRows())
    EXPECT_EQ(row->isSelected(), row->method() == PaymentMethods::transfer);

  // A verification on its way leaves the order on show.
  rig.routes.hold("verify");
  // The task is started without being awaited: the route is held, so waiting here would block
  // before the release below could be reached.
  startDetached(
      rig.orders->verifyOrder(QStringLiteral("ORD-5"), QStringLiteral("FLW-OK-1"), QStringLiteral("flutterwave")), page,
      QStringLiteral("test"));
  // This can be checked straight away because the cubit enters the loading state before its task
  // first waits.
  ASSERT_TRUE(std::holds_alternative<StoreOrderVerifyLoading>(rig.orders->state()));
  // The page has taken the verification's start in by the time its request reaches the service.
  ASSERT_TRUE(eventually([&] { return rig.routes.heldCount("verify") == 1u; }));
  EXPECT_EQ(PaymentRig::rowNames(page).size(), 2);
  EXPECT_TRUE(page->checkoutButton()->isVisible());
  rig.routes.release("verify");
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<StoreOrderVerified>(rig.orders->state()); }));
  // Not this page's verification: it neither moves nor speaks.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.router->currentRouteName(), QStringLiteral("store-payment"));
}

// Every text of the order swollen to a record's length: the summary's values keep to one elided
// line each, whole (to the kit's bound) in their tooltips, and the summary to the page's width.
TEST(PaymentPage, ASummaryOfRecordLongTextsKeepsWithinThePage) {
  PaymentRig rig;
  // Set before the page opens, so that the order it fetches already carries the long texts of 250
  // KiB.
  rig.service.inflateTexts(250 * 1024);
  PaymentPage* page = rig.openOrder(5);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(settled(rig.window.get()));
  const QWidget* summary = page->findChild<QWidget*>(QStringLiteral("paymentSummary"));
  ASSERT_NE(summary, nullptr);
  // Maps the summary's right edge into the page's coordinates, since its own x is relative to its
  // parent.
  EXPECT_LE(summary->mapTo(page, QPoint(summary->width(), 0)).x(), page->width());
  for (const char* name : {"summaryCode", "summaryEmail"}) {
    SCOPED_TRACE(name);
    const auto* value = page->findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->text().endsWith(QStringLiteral("…")));
    // A label's size hint grows with its text, so a value that was not shortened would ask for far
    // more than the summary's width.
    EXPECT_LE(value->sizeHint().width(), summary->width());
    // The tooltip may exceed the cut by at most 64 characters, which still rules out the full
    // text.
    EXPECT_LE(value->toolTip().size(), kShortTextCut + 64);
  }
}

TEST(PaymentPage, ShowsOnlyTheOrderItsRouteNames) {
  PaymentRig rig;
  PaymentPage* page = rig.openOrder(5);
  ASSERT_NE(page, nullptr);
  // Another page fetches another order through the shared holder.
  awaitTask(rig.orders->getOrder(6));
  ASSERT_TRUE(eventually([&] { return rig.refreshShown(); }));
  // The rows and the button go away as well, so the member cannot pay for order 5 while the holder
  // has order 6.
  EXPECT_TRUE(page->methodRows().isEmpty());
  EXPECT_FALSE(page->checkoutButton()->isVisible());
  // "Refresh" asks for its own order again.
  QTest::mouseClick(rig.window->findChild<RoundedButton*>(QStringLiteral("paymentRefresh")), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return page->checkoutButton()->isVisible(); }));
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("summaryCode"))->text(), QStringLiteral("ORD-5"));
  rig.router->pop();

  // An id that is no number names no order: nothing is asked.
  const std::size_t asked = requestsTo(rig.service, "GET", StoreRoutes::kOrderPrefix).size();
  // Uses open() because openOrder would wait for a checkout button that never appears.
  ASSERT_NE(rig.open(QStringLiteral("5x")), nullptr);
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(rig.refreshShown());
  QTest::mouseClick(rig.window->findChild<RoundedButton*>(QStringLiteral("paymentRefresh")), Qt::LeftButton);
  ASSERT_TRUE(settled(rig.window.get()));
  // The count is unchanged since before the page opened, so neither the opening nor the press on
  // "Refresh" sent a request.
  EXPECT_EQ(requestsTo(rig.service, "GET", StoreRoutes::kOrderPrefix).size(), asked);
}

// How the card checkout ends, and what follows.
enum class Ending { Redirect, Closed, Nothing };

TEST(PaymentPage, ACardPaymentCountsOnlyOnceTheServiceVerifiedIt) {
  // Each case gives how the checkout ends, the address reported, and what should follow. "genuine"
  // and "forged id" look alike to the program, so only the service's answer separates them. A
  // wrong status, another order's reference or a missing transaction stops before the service is
  // asked. An empty snack makes the test wait for the window to settle instead of for a message.
  const struct {
    const char* name;
    Ending ending;
    QString url;
    bool offline;
    std::size_t verifications;
    QString snack;
    bool paid;
  } cases[] = {
      {"genuine", Ending::Redirect, kWebSite + "/?status=successful&tx_ref=ORD-5&transaction_id=FLW-OK-77", false, 1,
       "Payment Verified", true},
      {"forged id", Ending::Redirect, kWebSite + "/?status=successful&tx_ref=ORD-5&transaction_id=FORGED-77", false, 1,
       "The payment could not be verified", false},
      {"cancelled", Ending::Redirect, kWebSite + "/?status=cancelled&tx_ref=ORD-5", false, 0, "", false},
      {"error", Ending::Redirect, kWebSite + "/?status=error&tx_ref=ORD-5&transaction_id=FLW-OK-1", false, 0, "",
       false},
      {"wrong reference", Ending::Redirect, kWebSite + "/?status=successful&tx_ref=ORD-6&transaction_id=FLW-OK-1",
       false, 0, "", false},
      {"no transaction", Ending::Redirect, kWebSite + "/?status=successful&tx_ref=ORD-5", false, 0, "", false},
      {"closed first", Ending::Closed, "", false, 0, "", false},
      {"another host", Ending::Nothing, "http://127.0.0.1:9/?status=successful&tx_ref=ORD-5&transaction_id=FLW-OK-1",
       false, 0, "", false},
      {"offline", Ending::Redirect, kWebSite + "/?status=successful&tx_ref=ORD-5&transaction_id=FLW-OK-77", true, 0,
       "No internet connection", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new rig, so request counts, web-view ids and the cart start afresh.
    PaymentRig rig;
    // The item is there to be removed: a verified payment empties the cart, and every other ending
    // must leave it alone.
    ASSERT_TRUE(rig.cart->addItem(
        CartItemModel{5181, QStringLiteral("Maths"), QStringLiteral("shop"), QStringLiteral("shop"), 1200}));
    PaymentPage* page = rig.openOrder(5);
    ASSERT_NE(page, nullptr);
    PaymentRig::choose(page, PaymentMethods::flutterwave);
    page->checkoutButton()->click();
    ASSERT_TRUE(eventually([&] { return rig.views.opens(rig.views.embeddedCalls) == 1; }));
    // The counter moved on when the page was opened, so the page's own id is one less: 42 - 1 =
    // 41.
    const int id = rig.views.nextId - 1;
    const QString link = rig.views.embeddedCalls.first().arguments.toMap().value(QStringLiteral("url")).toString();
    EXPECT_TRUE(link.startsWith(qs(rig.service.baseUrl()) + QStringLiteral("/card-gateway/checkout/ORD-5")))
        << link.toStdString();
    ASSERT_TRUE(eventually([&] { return rig.window->findChild<QWidget*>(QStringLiteral("cardCheckoutSheet")); }));
    // The connection goes only after the checkout has opened, so the charge was made and it is the
    // verification that cannot be sent.
    if (c.offline) rig.goOffline();
    if (c.ending == Ending::Closed) {
      rig.views.report(channels::embeddedWebViewEvents, QStringLiteral("closed"), id);
    } else {
      rig.views.report(channels::embeddedWebViewEvents, QStringLiteral("urlRequested"), id, c.url);
    }
    // The address on another port carries all the right parameters, yet it is not the redirect
    // address, so the checkout must stay open.
    if (c.ending == Ending::Nothing) {
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_NE(rig.window->findChild<QWidget*>(QStringLiteral("cardCheckoutSheet")), nullptr)
          << "the page is still paying";
    } else if (!c.snack.isEmpty()) {
      ASSERT_TRUE(eventually([&] { return rig.snack() == c.snack; })) << rig.snack().toStdString();
    } else {
      ASSERT_TRUE(settled(rig.window.get()));
    }
    if (c.paid) {
      // The move to the order history is a separate step from the message, so it is waited for as
      // well.
      ASSERT_TRUE(
          eventually([&] { return rig.router->currentRouteName() == QStringLiteral("account-order-history"); }));
    }
    // Checked after the waits above, so a verification sent too many would have had time to
    // arrive.
    EXPECT_EQ(rig.verifications(), c.verifications);
    EXPECT_EQ(rig.cart->cart().items.isEmpty(), c.paid);
    EXPECT_EQ(rig.router->currentRouteName(),
              c.paid ? QStringLiteral("account-order-history") : QStringLiteral("store-payment"));
    if (c.paid) {
      // In place of the payment page, not above it.
      EXPECT_EQ(rig.router->depth(), 2);
      // The charge as the gateway received it.
      const auto charges = rig.gateway.checkouts();
      // Asserted before front() is used, which is undefined on an empty list; it also rules out a
      // double charge.
      ASSERT_EQ(charges.size(), 1u);
      const Json& charge = charges.front();
      EXPECT_EQ(charge["tx_ref"], "ORD-5");
      // The amount travels as text with a decimal part, so a price of 1200 is sent as "1200.0".
      EXPECT_EQ(charge["amount"], "1200.0");
      EXPECT_EQ(charge["currency"], "NGN");
      EXPECT_EQ(charge["redirect_url"], kWebSite.toStdString());
      EXPECT_EQ(charge["payment_options"], "ussd, card, barter, payattitude");
      EXPECT_EQ(charge["customer"]["email"], "ada@example.com");
      EXPECT_EQ(charge["customer"]["name"], "Ada Obi");
      EXPECT_EQ(charge["customer"]["phonenumber"], "08030000000");
      EXPECT_EQ(charge["meta"]["orderId"], "ORD-5");
      const std::string title = charge["customizations"]["title"].get<std::string>();
      EXPECT_TRUE(title.starts_with("Payment for ")) << title;
      // A brace left in the title would mean that a placeholder was sent to the gateway unfilled.
      EXPECT_EQ(title.find_first_of("{}"), std::string::npos) << title;
      const auto requests = requestsTo(rig.service, "POST", CardGatewayRoutes::kCheckoutPath);
      EXPECT_EQ(requests.front().header("Authorization").value_or(""), "Bearer " + CardGatewayRoutes::kDemoPublicKey);
    }
  }
}

TEST(PaymentPage, ACardGatewayWithoutKeyOrThatRefusesTellsTheMember) {
  {
    PaymentRig rig{QString()};
    PaymentPage* page = rig.openOrder(5);
    ASSERT_NE(page, nullptr);
    PaymentRig::choose(page, PaymentMethods::flutterwave);
    page->checkoutButton()->click();
    // Checked without waiting: with no key the refusal comes within the click itself, and no
    // request is made.
    EXPECT_EQ(rig.snack(), QStringLiteral("Unsupported payment method"));
    EXPECT_TRUE(requestsTo(rig.service, "POST", CardGatewayRoutes::kCheckoutPath).empty());
  }
  {
    PaymentRig rig{QStringLiteral("FLWPUBK_TEST-ffffffffffffffffffffffffffffffff-X")};
    PaymentPage* page = rig.openOrder(5);
    ASSERT_NE(page, nullptr);
    PaymentRig::choose(page, PaymentMethods::flutterwave);
    page->checkoutButton()->click();
    // Here the refusal needs a round trip to the gateway, so the message is waited for. No page
    // opens afterwards, as there is no checkout address to show.
    ASSERT_TRUE(eventually([&] { return rig.snack() == QStringLiteral("Invalid authorization key"); }));
    EXPECT_EQ(rig.views.opens(rig.views.embeddedCalls), 0);
    EXPECT_EQ(rig.verifications(), 0u);
  }
}

TEST(PaymentPage, TheHostedPageEndsAtTheServicesFeedbackAddress) {
  PaymentRig rig;
  PaymentPage* page = rig.openOrder(3);
  ASSERT_NE(page, nullptr);
  PaymentRig::choose(page, PaymentMethods::paystack);
  page->checkoutButton()->click();
  // The window's id comes back asynchronously from the plug-in, and later events are matched
  // against it.
  ASSERT_TRUE(eventually([&] { return page->hostedWindow().has_value(); }));
  const int id = *page->hostedWindow();
  EXPECT_EQ(rig.views.windowCalls.first().arguments.toMap().value(QStringLiteral("url")).toString(),
            kWebSite + QStringLiteral("/orders/make-payment-desktop/ORD-3"));
  // A second press brings the window forward: no second payment window.
  page->checkoutButton()->click();
  // Waiting for the "raise" call shows that the second press was handled, which gives the
  // unchanged count of one opening its meaning.
  ASSERT_TRUE(eventually([&] { return rig.views.opens(rig.views.windowCalls, "raise") == 1; }));
  EXPECT_EQ(rig.views.opens(rig.views.windowCalls), 1);

  // The word in a query, or elsewhere than the path, does not end it.
  rig.views.report(channels::webViewWindowEvents, QStringLiteral("urlRequested"), id,
                   kWebSite + QStringLiteral("/orders/make-payment-desktop/ORD-3?next=/orders/payment-feedback/ORD-3"));
  // Another window's feedback is not this one's.
  rig.views.report(channels::webViewWindowEvents, QStringLiteral("urlRequested"), id + 100,
                   kWebSite + QStringLiteral("/orders/payment-feedback/ORD-3"));
  // Nothing is expected to happen, so the test lets all pending work finish before it checks that
  // nothing did.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.router->currentRouteName(), QStringLiteral("store-payment"));
  EXPECT_EQ(rig.views.opens(rig.views.windowCalls, "close"), 0);

  // Closing the window first changes nothing; the next press opens a new one.
  rig.views.report(channels::webViewWindowEvents, QStringLiteral("closed"), id);
  // No wait is needed, because report() returns after the page has handled the event.
  EXPECT_FALSE(page->hostedWindow().has_value());
  EXPECT_EQ(rig.router->currentRouteName(), QStringLiteral("store-payment"));
  page->checkoutButton()->click();
  ASSERT_TRUE(eventually([&] { return page->hostedWindow().has_value(); }));
  EXPECT_EQ(rig.views.opens(rig.views.windowCalls), 2);

  // The path names ORD-1 although the page pays for ORD-3, and it ends the payment all the same.
  // The id has to be read again, as the new window has another one.
  rig.views.report(channels::webViewWindowEvents, QStringLiteral("urlRequested"), *page->hostedWindow(),
                   kWebSite + QStringLiteral("/orders/payment-feedback/ORD-1"));
  ASSERT_TRUE(eventually([&] { return rig.router->currentRouteName() == QStringLiteral("account-order-history"); }));
  // Just one "close" is sent, for the second window; the first had already reported itself closed.
  EXPECT_EQ(rig.views.opens(rig.views.windowCalls, "close"), 1);
  // The order history takes the payment page's place, so going back does not lead to a finished
  // payment.
  EXPECT_EQ(rig.router->depth(), 2);
}

TEST(PaymentPage, OtherMethodsHandOverToTheirPages) {
  PaymentRig rig;
  PaymentPage* page = rig.openOrder(3);
  ASSERT_NE(page, nullptr);
  PaymentRig::choose(page, PaymentMethods::transfer);
  page->checkoutButton()->click();
  // The bank transfer page opens above the router's page and not as a route, so it is looked up
  // through top() and closed through the host.
  ASSERT_TRUE(eventually([&] { return rig.top() != nullptr; }));
  EXPECT_EQ(rig.top()->objectName(), QStringLiteral("BankTransferPage"));
  rig.host()->closeTop();
  ASSERT_TRUE(settled(rig.window.get()));

  // The recharge card: its page loads the start-up data again at every opening.
  PaymentRig::choose(page, PaymentMethods::rechargeCard);
  // Taken as a baseline, because the start-up data may have been loaded before this point.
  const int loads = rig.appDataSource->loads;
  for (int opening = 1; opening <= 2; ++opening) {
    page->checkoutButton()->click();
    ASSERT_TRUE(eventually([&] { return qobject_cast<RechargeCardPage*>(rig.router->currentPage()) != nullptr; }));
    auto* recharge = qobject_cast<RechargeCardPage*>(rig.router->currentPage());
    // The recharge page is pushed without a named route, so it has to be recognised by its type.
    EXPECT_FALSE(rig.router->currentRouteName().has_value());
    ASSERT_TRUE(eventually([&] { return !recharge->instructions().isEmpty(); }));
    // The order's code has replaced the {{order_code}} mark of the source text.
    EXPECT_EQ(recharge->instructions(),
              QStringLiteral("Load cards worth the amount and send the PINs with ORD-3 as the subject."));
    EXPECT_EQ(recharge->findChild<QLabel*>(QStringLiteral("rechargeAmount"))->text(), formatCurrency(800));
    // Two openings must give two loads, so a page that reused the data it already had would fail
    // on the second round.
    EXPECT_EQ(rig.appDataSource->loads, loads + opening);
    rig.router->pop();
  }

  // Without position 13 the page shows no instructions.
  rig.appDataSource->withInstructions = false;
  // The payment page stayed below the recharge page all along and kept its choice, so the button
  // can be pressed again at once.
  page->checkoutButton()->click();
  ASSERT_TRUE(eventually([&] { return qobject_cast<RechargeCardPage*>(rig.router->currentPage()) != nullptr; }));
  auto* recharge = qobject_cast<RechargeCardPage*>(rig.router->currentPage());
  // This is the third opening, hence loads + 3. The wait is for the load and its state, because
  // the instructions are empty before an answer too and would prove nothing by themselves.
  ASSERT_TRUE(eventually([&] {
    return rig.appDataSource->loads == loads + 3 && std::holds_alternative<AppDataLoaded>(rig.appData->state());
  }));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(recharge->instructions().isEmpty());
}

TEST(PaymentPage, ReadsLightAndDark) {
  // The palette belongs to the whole application, so the guard puts it back for the tests that
  // follow.
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // Set before the rig is built, so that its widgets are created with the theme's colours.
    QApplication::setPalette(theme.palette);
    PaymentRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    PaymentPage* page = rig.openOrder(3);
    ASSERT_NE(page, nullptr);
    PaymentRig::choose(page, PaymentMethods::paystack);
    rig.shoot(QStringLiteral("store-payment"), dark);
    PaymentRig::choose(page, PaymentMethods::rechargeCard);
    page->checkoutButton()->click();
    ASSERT_TRUE(eventually([&] { return qobject_cast<RechargeCardPage*>(rig.router->currentPage()) != nullptr; }));
    auto* recharge = qobject_cast<RechargeCardPage*>(rig.router->currentPage());
    // Without this wait the picture could show the page before its instructions arrived.
    ASSERT_TRUE(eventually([&] { return !recharge->instructions().isEmpty(); }));
    rig.shoot(QStringLiteral("store-recharge-card"), dark);
  }
}

TEST(CardGatewayClient, SendsPricesAsRealsAndKnowsItsRedirect) {
  // A whole number gains ".0", while a price that has a fraction keeps its digits as they are.
  EXPECT_EQ(CardGatewayClient::realText(2500), QStringLiteral("2500.0"));
  EXPECT_EQ(CardGatewayClient::realText(1000.01), QStringLiteral("1000.01"));
  const QUrl site(QStringLiteral("http://127.0.0.1:8765"));
  // The query plays no part in the match, but the next two checks show that the port and the
  // scheme do.
  EXPECT_TRUE(CardGatewayClient::reachesRedirect(QUrl(QStringLiteral("http://127.0.0.1:8765/?status=x")), site));
  EXPECT_FALSE(CardGatewayClient::reachesRedirect(QUrl(QStringLiteral("http://127.0.0.1:8766/?status=x")), site));
  EXPECT_FALSE(CardGatewayClient::reachesRedirect(QUrl(QStringLiteral("https://127.0.0.1:8765/")), site));
  // The checkout's own page on the same host is not the way back.
  EXPECT_FALSE(
      CardGatewayClient::reachesRedirect(QUrl(QStringLiteral("http://127.0.0.1:8765/card-gateway/checkout/A")), site));
  // The site's address appears only inside the query of another host, so searching the whole text
  // for it would wrongly match.
  EXPECT_FALSE(CardGatewayClient::reachesRedirect(QUrl(QStringLiteral("http://evil.example/?u=127.0.0.1:8765")), site));
}

}  // namespace payment_page_test
