// The order history, the reminders page and the downloaded-materials page over real HTTP against
// the demo member-account routes: which orders show and how a card reads, the cart card, paying,
// deleting (done, refused, two at once), the offline view and its retry, the held list on a second
// visit, the empty views and the materials' pull-to-refresh. All three are saved in both looks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "core/theme/app_theme.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/order_deletion_routes.h"
#include "features/auth/auth_fixture.h"
#include "features/events/presentation/widgets/event_cards.h"
#include "features/events/presentation/widgets/event_widgets.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"
#include "features/my_account/presentation/pages/member_materials_page.h"
#include "features/my_account/presentation/pages/order_history.h"
#include "features/my_account/presentation/pages/reminder.h"
#include "features/my_account/presentation/widgets/order_card.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/widgets/cart_card_action.h"
#include "features/store/presentation/widgets/material_card.h"
#include "features/store/presentation/widgets/store_picture.h"
#include "features/study/presentation/widgets/novel_card_desktop.h"
#include "more_frame_window.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/page_rig.h"

namespace account_lists_test {

using Json = nlohmann::ordered_json;

// Opens the account pages in a window with its own router and checks what they show and which
// requests they send. AccountListsTest builds the chain from data source through repository and
// use cases to MemberAccountCubit once for a test, while open() makes a new router and window
// around it, so lists held by the cubit last from one visit to the next. Replies are set on
// `f.service` before the step that asks for them. They arrive through the event loop, so tests
// poll with eventually() and read directly only what must hold at once. The free functions build
// order JSON and find labels.
Json orderRow(int id, const std::string& code, const std::string& payment) {
  const Json item{{"id", 11},
                  {"title", "JAMB Physics booklet"},
                  {"price", 1500},
                  {"features", nullptr},
                  {"item_type", "materials"},
                  {"description", nullptr},
                  {"metadata", nullptr},
                  {"image", nullptr},
                  {"slug", "item-11"},
                  {"item_qty", 1}};
  return Json{{"items", Json::array()},
              {"payments", Json::array()},
              {"id", id},
              {"item_type", "materials"},
              {"item_id", 11},
              {"order_code", code},
              {"user_id", 70},
              {"name", "Ada Obi"},
              {"email", "ada@example.com"},
              {"phone", "080"},
              {"price", 1500},
              {"payment_status", payment},
              {"order_status", "pending"},
              {"created_at", 1733011200},
              {"created_by", 70},
              {"item", item}};
}

// The label on show inside `root` with exactly that text.
QLabel* findChildLabel(QWidget* root, const QString& text) {
  // isVisible() is also false when a parent is hidden, so text on a view that is not showing does
  // not count.
  for (QLabel* label : root->findChildren<QLabel*>())
    if (label->isVisible() && label->text() == text) return label;
  return nullptr;
}

// Looser than findChildLabel: part of the text is enough and hidden labels count too. Returns null
// if there is no match.
QLabel* labelContaining(QWidget* root, const QString& text) {
  for (QLabel* label : root->findChildren<QLabel*>())
    if (label->text().contains(text)) return label;
  return nullptr;
}

// Wraps the rows the way the orders route nests them, as data.orders.data. An empty array is still
// a successful reply, which is how a test gets the empty view and not the offline one.
FakeReply ordersReply(const Json& rows) {
  return FakeReply::json(200, Json{{"status", 1}, {"data", {{"orders", {{"data", rows}}}}}}.dump());
}

class AccountListsTest : public ::testing::Test {
 protected:
  AccountListsTest() { f.storeSignedIn(); }
  // Closes the window in the destructor's body, while the router, the cubits and the fake service
  // are all still there.
  ~AccountListsTest() override { close(); }

  // A fresh router each time, as the program has one for its window.
  void open(const char* route) {
    // The old window was built on *router_, so it has to go before the next line replaces that
    // router.
    close();
    router_ = moreFrameRouter({"HomePage", "StorePageDesktop", "PaymentPage"});
    // The pages are registered before the window is made, because the window starts on `route`.
    registerAccountListPages(*router_);
    window_ = windowOnRoute(*router_,
                            {Provider::of<MemberAccountCubit>([this] { return account; }),
                             Provider::of<CartCubit>([this] { return cart; })},
                            route);
  }
  void close() { closeFrame(window_); }
  template <class Page>
  Page* page() const {
    // Null when the page on show is of another type. The looks test relies on this to find out
    // which of the three pages is open.
    return shownPage<Page>(window_.get());
  }
  QString snack() const { return snackMessage(); }
  std::size_t sent(const std::string& method, const std::string& path) const {
    return requestsAt(f.service, method, path).size();
  }
  static QList<qint64> ids(const OrderHistory* history) {
    QList<qint64> found;
    for (OrderCard* card : history->cards())
      if (!card->isHidden()) found << card->orderId();
    // Sorted so that comparisons do not depend on the order in which the page lays out its cards.
    std::sort(found.begin(), found.end());
    return found;
  }
  static OrderCard* cardOf(const OrderHistory* history, qint64 id) {
    for (OrderCard* card : history->cards())
      if (!card->isHidden() && card->orderId() == id) return card;
    return nullptr;
  }
  // Opens the page and waits until at least one card is there. Returns null if the page is missing
  // or the cards do not come in time, so callers check the result with ASSERT_NE before using it.
  OrderHistory* loadedHistory() {
    open("account-order-history");
    OrderHistory* history = page<OrderHistory>();
    if (history && eventually([&] { return history->showsList() && !history->cards().isEmpty(); })) return history;
    return nullptr;
  }

  AuthFixture f;
  std::shared_ptr<MemberAccountRepositoryImpl> repository =
      std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>());
  std::shared_ptr<MemberAccountCubit> account = std::make_shared<MemberAccountCubit>(
      std::make_shared<GetAccountGroups>(repository), std::make_shared<GetAccountMaterials>(repository),
      std::make_shared<GetAccountOrders>(repository), std::make_shared<GetAccountReminders>(repository));
  // Kept in memory, so the cart starts empty in each test and leaves nothing on disk.
  std::shared_ptr<CartCubit> cart = std::make_shared<CartCubit>(std::make_shared<MemoryPreferenceStore>());
  std::unique_ptr<AppRouter> router_;
  // The last member, so it would be destroyed before the router and the cubits it uses; new
  // members that a window depends on belong above it.
  std::unique_ptr<QWidget> window_;
};

// --- Orders ---

TEST_F(AccountListsTest, WhichOrdersShowAndHowACardReads) {
  struct Codes {
    const char* code;
    bool shown;
  };
  // Passes a list of one order, so a size of 0 means left out and 1 means shown. The codes
  // beginning with C- and PAY-C- are left out.
  for (const Codes c : {Codes{"C-1042", false}, Codes{"PAY-C-7", false}, Codes{"ORD-77", true}}) {
    OrderEntity order;
    order.orderCode = QString::fromLatin1(c.code);
    EXPECT_EQ(OrderHistory::shownOrders({order}).size(), c.shown ? 1 : 0) << c.code;
  }

  struct Card {
    const char* payment;
    int items;
    QString more;  // empty: no line
  };
  const QDateTime created(QDate(2024, 12, 1), QTime(9, 5));
  // The extra line counts the items beyond the first: 3 items read "+ 2 Items", 2 read "+ 1 Item"
  // in the singular, and 1 or 0 give no label at all.
  for (const Card& c :
       {Card{"paid", 3, "+ 2 Items"}, Card{"paid", 1, ""}, Card{"unpaid", 0, ""}, Card{"unpaid", 2, "+ 1 Item"}}) {
    SCOPED_TRACE(std::string(c.payment) + " " + std::to_string(c.items));
    OrderCard card(
        5, QStringLiteral("Booklet"), ShopItemType::videoSubscription, 1500, OrderCard::dateText(created),
        QString::fromLatin1(c.payment), c.items, QStringLiteral("pENDING"), [] {}, false, std::nullopt);
    // The status goes in as "pENDING", which shows that the case is set for the whole word and not
    // just for its first letter.
    EXPECT_EQ(card.statusLabel()->text(), "Pending");
    EXPECT_EQ(card.priceLabel()->text(), QStringLiteral("\u20A61,500.00"));
    EXPECT_EQ(card.picture()->asset(), "assets/images/video.png");
    // A missing label is read as an empty text, so one comparison covers both cases.
    EXPECT_EQ(card.moreItemsLabel() ? card.moreItemsLabel()->text() : QString(), c.more);
    const bool paid = QLatin1String(c.payment) == QLatin1String("paid");
    // Payment splits the card in two: a paid order has the purchase date and no buttons, an unpaid
    // one has the pay, receipt and delete buttons and no date. The accessors return null for the
    // parts left out.
    EXPECT_EQ(card.purchasedLabel() != nullptr, paid);
    if (paid) {
      EXPECT_EQ(card.purchasedLabel()->text(), "Purchased: 01 Dec 2024 09:05");
    }
    EXPECT_EQ(card.payButton() != nullptr, !paid);
    EXPECT_EQ(card.receiptButton() != nullptr, !paid);
    EXPECT_EQ(card.deleteButton() != nullptr, !paid);
    if (!paid) {
      EXPECT_EQ(card.payButton()->text(), "Make Payment");
      EXPECT_EQ(card.receiptButton()->text(), "Send Receipt");
      EXPECT_EQ(card.payButton()->size(), QSize(120, 34));
      EXPECT_TRUE(card.deletingRing()->isHidden());
    }
  }
  // Only the card of the order being deleted turns; the bin stays pressable.
  OrderCard busy(
      6, QStringLiteral("T"), ShopItemType::materials, 1, QString(), QStringLiteral("unpaid"), 1, QString(), [] {},
      true, 6);
  // The last two constructor arguments are the deleting flag and the id being deleted. The ring
  // turns only if the flag is set and the id is the card's own: here 6 matches 6, while the next
  // card has id 7 and stays still under the same flag.
  EXPECT_FALSE(busy.deletingRing()->isHidden());
  EXPECT_EQ(busy.deletingRing()->size(), QSize(12, 12));
  EXPECT_TRUE(busy.deleteButton()->isEnabled());
  OrderCard other(
      7, QStringLiteral("T"), ShopItemType::materials, 1, QString(), QStringLiteral("unpaid"), 1, QString(), [] {},
      true, 6);
  EXPECT_TRUE(other.deletingRing()->isHidden());
}

TEST_F(AccountListsTest, TheDemoOrdersTheCartCardAndPaying) {
  member_account_routes::install(f.service);
  OrderHistory* history = loadedHistory();
  ASSERT_NE(history, nullptr);
  // C-1042 and PAY-C-7 are left out, ORD-78 has lost its item.
  EXPECT_EQ(ids(history), (QList<qint64>{77, 79, 80}));
  EXPECT_EQ(history->heading()->text(), "My Orders ");
  // Opening the page reads the orders once; later tests count further reads from this 1.
  EXPECT_EQ(sent("GET", "/api/orders/member/orders"), 1u);
  EXPECT_TRUE(cardOf(history, 77)->isPaid());
  EXPECT_EQ(cardOf(history, 79)->moreItemsLabel()->text(), "+ 2 Items");
  EXPECT_EQ(cardOf(history, 79)->titleLabel()->fullText(), "Video lessons: a month of SSCE Mathematics");

  // The cart card follows the cart by itself: it is hidden while the cart is empty and appears as
  // soon as addItem returns, with no reload and no waiting.
  EXPECT_TRUE(history->cartCard()->isHidden());
  CartItemModel line;
  line.id = 11;
  line.title = QStringLiteral("JAMB Physics booklet");
  ASSERT_TRUE(cart->addItem(line));
  EXPECT_FALSE(history->cartCard()->isHidden());

  // A tap on the card opens its details, "Send Receipt" the receipt form, each in the side sheet
  // through the router's page for its route.
  struct Sheet {
    // The taps look their card up when they run, not when the table is built, so they act on the
    // card on show at that moment.
    std::function<void()> tap;
    const char* pageClass;
    const char* location;
  };
  const Sheet sheets[] = {
      {[&] { QTest::mouseClick(cardOf(history, 77), Qt::LeftButton, {}, QPoint(cardOf(history, 77)->width() / 2, 8)); },
       "OrderHistoryDetails", "/account/order-history/77"},
      {[&] {
         Button* receipt = cardOf(history, 79)->receiptButton();
         QTest::mouseClick(receipt, Qt::LeftButton, {}, receipt->rect().center());
       },
       "ConfirmBankTransfer", "/confirm-bank-payment/79"},
  };
  OverlayHost* host = OverlayHost::of(window_.get());
  for (const Sheet& sheet : sheets) {
    SCOPED_TRACE(sheet.pageClass);
    sheet.tap();
    // Checks isClosed() as well, so a sheet that is already on its way out is not taken for the
    // new one.
    ASSERT_TRUE(eventually([&] { return host->top() && !host->top()->isClosed(); }));
    EXPECT_EQ(host->top()->kind(), OverlaySheet::Kind::sideSheet);
    EXPECT_EQ(host->top()->content()->property("pageClass").toString(), sheet.pageClass);
    EXPECT_NE(labelContaining(host->top()->content(), QLatin1String(sheet.location)), nullptr);
    host->closeTop();
    // The sheet has to be gone before the next tap, or the next wait could be met by this one.
    ASSERT_TRUE(eventually([&] { return !host->top(); }));
  }
  // The sheets lie over the page without changing the current route; "Make Payment" below does
  // change it, with the order's id in the location.
  EXPECT_EQ(router_->currentRouteName(), std::optional<QString>("account-order-history"));

  QTest::mouseClick(cardOf(history, 79)->payButton(), Qt::LeftButton, {},
                    cardOf(history, 79)->payButton()->rect().center());
  ASSERT_TRUE(eventually([&] { return router_->currentRouteName() == std::optional<QString>("store-payment"); }));
  EXPECT_EQ(router_->currentLocation(), "/store/payment/79");
}

TEST_F(AccountListsTest, OnlyHiddenOrdersKeepTheHeadingAndNoOrdersShowTheEmptyView) {
  // The first load gets two orders that are both left out, the second gets none. What counts is
  // the list received, not the cards: orders that are all hidden still leave the heading up, and
  // only an empty list gives the empty view.
  f.service.onSequence("GET", "/api/orders/member/orders",
                       {ordersReply(Json::array({orderRow(1, "C-1", "paid"), orderRow(2, "PAY-C-2", "unpaid")})),
                        ordersReply(Json::array())});
  open("account-order-history");
  OrderHistory* history = page<OrderHistory>();
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(eventually([&] { return history->showsList(); }));
  EXPECT_TRUE(history->heading()->isVisible());
  EXPECT_TRUE(ids(history).isEmpty());

  // Called directly to use up the second reply, without opening the page again.
  history->getOrders();
  ASSERT_TRUE(eventually([&] { return history->showsEmpty(); }));
  QTest::mouseClick(history->goToStoreButton(), Qt::LeftButton, {}, history->goToStoreButton()->rect().center());
  ASSERT_TRUE(eventually([&] { return router_->currentRouteName() == std::optional<QString>("store"); }));
  // Pushed: the order history waits below.
  EXPECT_EQ(router_->depth(), 3);
}

TEST_F(AccountListsTest, AnyListFailureShowsTheOfflineViewAndTryAgainLoadsAgain) {
  f.service.onSequence("GET", "/api/orders/member/orders",
                       {FakeReply::json(500, R"({"message":"Server Error"})"),
                        ordersReply(Json::array({orderRow(5, "ORD-5", "unpaid")}))});
  open("account-order-history");
  OrderHistory* history = page<OrderHistory>();
  ASSERT_NE(history, nullptr);
  // Read without waiting, while the first reply is still to come.
  EXPECT_TRUE(history->showsSpinner());
  ASSERT_TRUE(eventually([&] { return history->showsOffline(); }));
  auto* retry = history->offlineView()->findChild<RoundedButton*>();
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->text(), "Try Again");
  QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
  ASSERT_TRUE(eventually([&] { return ids(history) == QList<qint64>{5}; }));
  // One read from opening the page and one from the retry, so the tap did not load twice.
  EXPECT_EQ(sent("GET", "/api/orders/member/orders"), 2u);
}

TEST_F(AccountListsTest, ADeletionRefetchesOrTellsTheRefusalAndKeepsTheCard) {
  member_account_routes::install(f.service);
  OrderHistory* history = loadedHistory();
  ASSERT_NE(history, nullptr);

  // Refused: the service's message; the card stays and the list is not read again.
  history->deleteOrder(order_deletion_routes::kRefusedOrderId);
  // The flag goes up inside deleteOrder, before the service has answered.
  EXPECT_TRUE(history->isDeleting());
  ASSERT_TRUE(eventually([&] { return snack() == order_deletion_routes::kRefusedMessage; }));
  EXPECT_FALSE(history->isDeleting());
  // The id stays at 80 after the refusal and only the flag goes down. Code that asks whether a
  // deletion is running must therefore test isDeleting(), not whether deletingId() has a value.
  EXPECT_EQ(history->deletingId(), std::optional<qint64>(80));
  EXPECT_EQ(ids(history), (QList<qint64>{77, 79, 80}));
  EXPECT_EQ(sent("GET", "/api/orders/member/orders"), 1u);

  // Through the card's bin and the confirmation: gone, and the list read again.
  OrderCard* card = cardOf(history, 79);
  ASSERT_NE(card, nullptr);
  QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
  QWidget* confirm = nullptr;
  // The confirmation is searched for from the window, not from the card, and polled for because it
  // need not be visible right after the click.
  ASSERT_TRUE(eventually([&] {
    confirm = window_->findChild<QWidget*>(QStringLiteral("deleteOrderConfirm"));
    return confirm && confirm->isVisible();
  }));
  EXPECT_NE(findChildLabel(confirm, OrderCard::kConfirmMessage), nullptr);
  auto* yes = confirm->findChild<QWidget*>(QStringLiteral("confirmButton"));
  ASSERT_NE(yes, nullptr);
  QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
  ASSERT_TRUE(eventually([&] { return snack() == OrderHistory::kDeletedMessage; }));
  EXPECT_EQ(sent("DELETE", "/api/orders/79"), 1u);
  // The message can appear before the second read is back, so the cards are waited for separately.
  // Two reads in total then mean one refetch for the successful deletion and none for the refused
  // one.
  ASSERT_TRUE(eventually([&] { return ids(history) == QList<qint64>{77, 80}; }));
  EXPECT_EQ(sent("GET", "/api/orders/member/orders"), 2u);
}

TEST_F(AccountListsTest, ASecondDeletionMovesTheRingAndTheFirstToEndClearsIt) {
  member_account_routes::install(f.service);
  // Both deletions are refused, so no refetch changes the cards, and their delays of 500 and 1500
  // ms make them overlap. Order 80 is asked first and answered last.
  FakeReply slow = FakeReply::json(403, R"({"status":0,"message":"Not now"})");
  slow.delay = std::chrono::milliseconds(500);
  FakeReply slower = slow;
  slower.delay = std::chrono::milliseconds(1500);
  // Set after install(), so these replies take the place of the demo ones for the two orders.
  f.service.on("DELETE", "/api/orders/79", slow);
  f.service.on("DELETE", "/api/orders/80", slower);
  OrderHistory* history = loadedHistory();
  ASSERT_NE(history, nullptr);
  history->deleteOrder(80);
  ASSERT_NE(cardOf(history, 80), nullptr);
  EXPECT_FALSE(cardOf(history, 80)->deletingRing()->isHidden());
  history->deleteOrder(79);
  ASSERT_NE(cardOf(history, 79), nullptr);
  // The page keeps a single id, so starting on 79 takes the ring away from 80 although the request
  // for 80 is still running.
  EXPECT_EQ(history->deletingId(), std::optional<qint64>(79));
  EXPECT_FALSE(cardOf(history, 79)->deletingRing()->isHidden());
  EXPECT_TRUE(cardOf(history, 80)->deletingRing()->isHidden());
  // The flag is shared as well: once it is down neither card may show a ring, whichever order the
  // id still names.
  ASSERT_TRUE(eventually([&] { return !history->isDeleting(); }));
  EXPECT_TRUE(cardOf(history, 79)->deletingRing()->isHidden());
  EXPECT_TRUE(cardOf(history, 80)->deletingRing()->isHidden());
}

// --- Reminders ---

TEST_F(AccountListsTest, RemindersShowAsPictureCardsAndASecondVisitShowsTheHeldListAtOnce) {
  member_account_routes::install(f.service);
  open("account-reminders");
  // my_account::Reminder is the page, while ::Reminder is the entity that pictureOf takes below;
  // the qualifiers are needed to keep the two apart.
  auto* reminders = page<my_account::Reminder>();
  ASSERT_NE(reminders, nullptr);
  EXPECT_TRUE(reminders->showsSpinner());
  ASSERT_TRUE(eventually([&] { return reminders->cards().size() == 2; }));
  EXPECT_EQ(reminders->heading()->text(), "Reminder ");
  // Each card tells the day chosen for the reminder in one form, whatever form the event's own
  // date has ("2025-01-20").
  EXPECT_EQ(reminders->cards().at(0)->dateChip()->date().toStdString(), "2 December, 2024");
  EXPECT_EQ(reminders->cards().at(1)->dateChip()->date().toStdString(), "3 December, 2024");
  // The second demo event has no news reference, so pictureOf gives an empty string for it. For
  // the first event it gives the image of its news reference.
  events::EventCard* bare = reminders->cards().at(1);
  EXPECT_EQ(bare->event().slug, "mock-examination");
  EXPECT_FALSE(bare->event().newsRef.has_value());
  EXPECT_EQ(my_account::Reminder::pictureOf(::Reminder{2, bare->event()}), QString());
  // Events listed here already have a reminder, so the card shows the pill that says so in place
  // of the button.
  EXPECT_NE(bare->reminderSetPill(), nullptr);
  EXPECT_EQ(bare->reminderButton(), nullptr);
  EXPECT_EQ(my_account::Reminder::pictureOf(::Reminder{1, reminders->cards().at(0)->event()}),
            reminders->cards().at(0)->event().newsRef->image);

  // The second visit: the held list at once, the new one when it comes.
  Json one = Json::array({Json{{"id", 9},
                               {"user_id", 70},
                               {"reminder_date", 1733011200},
                               {"status", 1},
                               {"event",
                                {{"id", 43},
                                 {"title", "Scholarship screening"},
                                 {"slug", "scholarship-screening"},
                                 {"event_date", "2025-03-01"},
                                 {"created_at", 1733011200},
                                 {"description", nullptr},
                                 {"end_date", nullptr},
                                 {"news_ref", nullptr}}}}});
  FakeReply later = FakeReply::json(200, Json{{"status", 1}, {"data", {{"reminders", {{"data", one}}}}}}.dump());
  // Long enough for the checks below to see the held list before the new reply replaces it.
  later.delay = std::chrono::milliseconds(600);
  f.service.on("GET", "/api/events/member/event/reminder", later);
  open("account-reminders");
  reminders = page<my_account::Reminder>();
  ASSERT_NE(reminders, nullptr);
  // Read straight after opening. The first visit began with the spinner; this one starts from the
  // list that the cubit kept, although page, window and router are all new.
  EXPECT_TRUE(reminders->showsList());
  EXPECT_EQ(reminders->cards().size(), 2);
  // Going from two cards to one shows that the new list replaces the held one and is not added to
  // it.
  ASSERT_TRUE(eventually([&] { return reminders->cards().size() == 1; }));
  EXPECT_EQ(reminders->cards().at(0)->event().slug, "scholarship-screening");
  // The date comes from reminder_date, 1733011200 in the reply, and not from the event's own
  // "2025-03-01".
  EXPECT_EQ(reminders->cards().at(0)->dateChip()->date().toStdString(), "1 December, 2024");
}

TEST_F(AccountListsTest, RemindersFailOfflineRetryAndMayBeNone) {
  // Opening the page takes the failure and the retry takes the empty list, so one visit passes
  // through both views.
  f.service.onSequence(
      "GET", "/api/events/member/event/reminder",
      {FakeReply::json(500, "{}"),
       FakeReply::json(200, Json{{"status", 1}, {"data", {{"reminders", {{"data", Json::array()}}}}}}.dump())});
  open("account-reminders");
  auto* reminders = page<my_account::Reminder>();
  ASSERT_NE(reminders, nullptr);
  ASSERT_TRUE(eventually([&] { return reminders->showsOffline(); }));
  auto* retry = reminders->offlineView()->findChild<RoundedButton*>();
  ASSERT_NE(retry, nullptr);
  QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
  ASSERT_TRUE(eventually([&] { return reminders->showsEmpty(); }));
  EXPECT_NE(findChildLabel(reminders, QStringLiteral("You have no reminder")), nullptr);
}

// --- Materials ---

TEST_F(AccountListsTest, MaterialsFailWithoutRetryAPullLoadsAgainAndNoneLeadToTheStore) {
  const std::string path = "/api/materials/downloads";
  const Json two = Json::array(
      {Json{{"id", 1}, {"created_at", 1}, {"material", {{"title", "JAMB Physics notes"}, {"file", "a.pdf"}}}},
       Json{{"id", 2}, {"created_at", 1}, {"material", {{"title", "WAEC English summary"}, {"file", "b.pdf"}}}}});
  // Three replies for three loads: opening the page fails, the first pull brings two materials and
  // the second brings none.
  f.service.onSequence("GET", path,
                       {FakeReply::json(500, "{}"), FakeReply::json(200, Json{{"status", 1}, {"data", two}}.dump()),
                        FakeReply::json(200, Json{{"status", 1}, {"data", Json::array()}}.dump())});
  open("member-materials");
  auto* materials = page<MemberMaterialsPage>();
  ASSERT_NE(materials, nullptr);
  ASSERT_TRUE(eventually([&] { return materials->showsError(); }));
  EXPECT_NE(findChildLabel(materials, MemberMaterialsPage::kError), nullptr);
  // Unlike the other two pages, this one shows its error as plain text without a retry button, so
  // pulling is how the test loads again.
  EXPECT_EQ(materials->findChild<NoInternetPage*>(), nullptr);

  materials->pull()->refresh();
  ASSERT_TRUE(eventually([&] { return materials->cards().size() == 2; }));
  EXPECT_EQ(materials->cards().at(0)->titleLabel()->text(), "JAMB Physics notes");
  // The cards can be there before the pull has finished; waiting for its end makes the next
  // refresh() a load of its own.
  ASSERT_TRUE(eventually([&] { return !materials->pull()->isRefreshing(); }));

  materials->pull()->refresh();
  ASSERT_TRUE(eventually([&] { return materials->showsEmpty(); }));
  EXPECT_NE(findChildLabel(materials, QStringLiteral("You don't have materials yet")), nullptr);
  EXPECT_EQ(materials->goToStoreButton()->text(), "Go to store");
  QTest::mouseClick(materials->goToStoreButton(), Qt::LeftButton, {}, materials->goToStoreButton()->rect().center());
  ASSERT_TRUE(eventually([&] { return router_->currentRouteName() == std::optional<QString>("store"); }));
  // The store replaces the whole stack.
  EXPECT_EQ(router_->depth(), 1);
}

// --- Looks ---

TEST_F(AccountListsTest, TheThreePagesReadWellInBothLooks) {
  // setPalette below changes the palette of the whole application, so the guard is created first;
  // later tests should not inherit the dark look.
  const AppPaletteGuard restore;
  member_account_routes::install(f.service);
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  CartItemModel line;
  line.id = 11;
  line.title = QStringLiteral("JAMB Physics booklet");
  // Gives the cart a line so that the order history is pictured with its cart card showing.
  cart->addItem(line);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData& theme = AppTheme::theme(dark);
    // Set before open(), so the pages are built under the palette they are checked in.
    QApplication::setPalette(theme.palette);
    for (const char* route : {"account-order-history", "account-reminders", "member-materials"}) {
      // Drops the lists held from the round before. Otherwise the dark round would start from the
      // light round's lists and the wait below could be met before anything was loaded.
      account->reset();
      open(route);
      // Set after open() because open() creates the window. The palette alone would leave out the
      // rules of the style sheet.
      window_->setStyleSheet(theme.styleSheet);
      // page() is null for the types not on show, so only the branch of the open page decides. The
      // counts are those of the demo routes: 3 orders, 2 reminders and 2 materials.
      ASSERT_TRUE(eventually([&] {
        if (auto* p = page<OrderHistory>()) return p->cards().size() == 3;
        if (auto* p = page<my_account::Reminder>()) return p->cards().size() == 2;
        if (auto* p = page<MemberMaterialsPage>()) return p->cards().size() == 2;
        return false;
      }));
      // Cards can exist before the window has come to rest, and both the picture and the check
      // need its final state.
      ASSERT_TRUE(settled(window_.get()));
      const QString name = QStringLiteral("%1-%2.png").arg(QLatin1String(route), dark ? "dark" : "light");
      window_->grab().save(folder + name);
      // Uses EXPECT, so a finding is reported with the picture's name, such as
      // member-materials-dark.png, and the remaining pages are still checked.
      const std::vector<LookFinding> findings = lookCheck(window_.get());
      EXPECT_TRUE(findings.empty()) << name.toStdString() << ": " << describe(findings).toStdString();
      close();
    }
  }
}

}  // namespace account_lists_test
