// The store front and its cards against the demo store: the WhatsApp card's price and its order
// button for a guest and a member, the loading form of every order button, the offline front, the
// quick links by category, and the one order listener of the program.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/state/start_detached.h"
#include "features/home/presentation/widgets/material_feeds.h"
#include "features/store/presentation/pages/cart_page.h"
#include "features/store/presentation/pages/product_details_page.h"
#include "features/store/presentation/pages/store_page_desktop.h"
#include "features/store/presentation/widgets/quick_card.h"
#include "features/store/presentation/widgets/store_box_card.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_order_listener.h"
#include "features/store/presentation/widgets/store_picture.h"
#include "store_rig.h"

namespace store_cards_test {

// Polled inside eventually and then clicked, so it answers null rather than failing while the
// retry is not shown. findChildren also returns hidden widgets, hence the visibility check before
// the text is compared.
KitButton* tryAgain(QWidget* root) {
  for (KitButton* button : root->findChildren<KitButton*>())
    if (button->isVisible() && button->text() == QStringLiteral("Try Again")) return button;
  return nullptr;
}

// The fraction is cut off, not rounded: 1999.99 shows as 1999 and 0.5 as 0. A zero price and a
// missing one therefore look different, since only the missing one gives dashes.
TEST(StorePrice, ShowsTheWholeNairaOrDashes) {
  const struct {
    std::optional<double> price;
    const char* shown;
  } cases[] = {{1999.99, "\u20A61999"}, {1000.0, "\u20A61000"}, {0.5, "\u20A60"}, {std::nullopt, "\u20A6--"}};
  for (const auto& row : cases) {
    // storePrice takes a pointer, so the number needs a variable that outlives the call. The
    // fallback 0 is never shown: for the empty row a null pointer is passed instead.
    const double value = row.price.value_or(0);
    EXPECT_EQ(storePrice(row.price ? &value : nullptr), QString::fromUtf8(row.shown));
  }
}

TEST(StoreFront, OpensWithAFreshFeedAndTheCatalogueAndShowsTheWhatsappPrice) {
  StoreRig rig;
  auto* page = rig.push<StorePageDesktop>(QStringLiteral("/store"));
  ASSERT_NE(page, nullptr);
  StoreBoxCard* card = page->whatsappCard();
  EXPECT_EQ(card->titleLabel()->text(), QStringLiteral("Join the JAMB \nWhatsapp Group"));
  EXPECT_EQ(card->button()->text(), QStringLiteral("Join Now"));
  EXPECT_EQ(card->parentWidget()->height(), StorePageDesktop::kCardRowHeight);
  // The catalogue arrives, the card looks its item up again and shows the whole naira.
  ASSERT_TRUE(eventually([&] { return card->priceLabel()->text() == QStringLiteral("\u20A61000"); }));
  ASSERT_TRUE(eventually([&] { return page->materials()->strip() && page->pastQuestions()->strip(); }));
  // These exact counts are the baseline for the second visit below, where one of them must grow
  // and the other must not.
  EXPECT_EQ(requestsTo(rig.service, "GET", StoreRoutes::kStoreDataPath).size(), 1u);
  EXPECT_EQ(requestsTo(rig.service, "GET", home_feed_routes::kPath).size(), 1u);

  // A second visit asks for the feed again but not for the catalogue, which is loaded.
  rig.router->pop();
  // The new page is only checked for null here. The old pointer belongs to the popped visit, so
  // page is taken again from the router before it is used.
  ASSERT_NE(rig.push<StorePageDesktop>(QStringLiteral("/store")), nullptr);
  ASSERT_TRUE(eventually([&] { return requestsTo(rig.service, "GET", home_feed_routes::kPath).size() == 2u; }));
  // Checked only after the second feed request has reached the service, so the reopened page has
  // already begun its loading by then.
  EXPECT_EQ(requestsTo(rig.service, "GET", StoreRoutes::kStoreDataPath).size(), 1u);

  // "View All" leads to the lists.
  page = qobject_cast<StorePageDesktop*>(rig.router->currentPage());
  page->materialsViewAll()->click();
  EXPECT_EQ(rig.router->currentRouteName(), QStringLiteral("project-materials"));
  rig.router->pop();
  // The pop above uncovered the same store page, so its pointer still holds for the second link.
  page->pastQuestionsViewAll()->click();
  EXPECT_EQ(rig.router->currentRouteName(), QStringLiteral("store-past-questions"));
}

TEST(StoreFront, ATapOnTheCardOpensTheWhatsappDetailsInASideSheet) {
  StoreRig rig;
  rig.loadCatalogue();
  auto* page = rig.push<StorePageDesktop>(QStringLiteral("/store"));
  ASSERT_NE(page, nullptr);
  StoreBoxCard* card = page->whatsappCard();
  // The point is 20 pixels in from the right edge and 20 down from the top. It has to count as a
  // tap on the card and not on its order button, which the empty checkouts at the end confirm.
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() - 20, 20));
  ASSERT_TRUE(eventually([&] { return qobject_cast<ProductDetailsPage*>(rig.top()) != nullptr; }));
  auto* details = qobject_cast<ProductDetailsPage*>(rig.top());
  EXPECT_EQ(details->id(), QStringLiteral("5177"));
  EXPECT_EQ(details->category(), QStringLiteral("whatsapp"));
  EXPECT_EQ(rig.host()->top()->kind(), OverlaySheet::Kind::sideSheet);
  // The sheet can be up before its item is found, and the price in the button's text depends on
  // that item.
  ASSERT_TRUE(eventually([&] { return details->item().has_value(); }));
  // Unlike the card, the details button writes the price with a thousands separator and two
  // decimals: the same 1000 is ₦1000 there and ₦1,000.00 here.
  EXPECT_EQ(details->buyButton()->text(), QStringLiteral("Buy Now - \u20A61,000.00"));
  EXPECT_TRUE(rig.checkouts().empty());
}

TEST(StoreBoxCardOrders, AGuestGetsTheSignInAndAMemberOrdersAtOnce) {
  // Each pass builds its own rig, so the member's run starts with no sign-in page and no requests
  // left from the guest's.
  for (const bool member : {false, true}) {
    SCOPED_TRACE(member ? "member" : "guest");
    StoreRig rig;
    if (member) rig.signIn();
    auto* page = rig.push<StorePageDesktop>(QStringLiteral("/store"));
    ASSERT_NE(page, nullptr);
    // Clicked without waiting for the catalogue: the order has to work from the card's id alone.
    page->whatsappCard()->button()->click();
    if (!member) {
      ASSERT_TRUE(eventually([&] { return rig.loginShown(); }));
      // An absence is about to be checked, so the window is first given time to come to rest with
      // the sign-in open.
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_TRUE(rig.checkouts().empty());
      continue;
    }
    EXPECT_FALSE(rig.loginShown());
    // The service records the order's body as it answers, after the request itself was recorded.
    ASSERT_TRUE(eventually([&] { return rig.checkouts().size() == 1u && rig.routes.checkouts().size() == 1u; }));
    // Two records are used: rig.routes.checkouts() holds the order bodies, read here as a JSON
    // array with one entry, while rig.checkouts() holds the requests, read below for the member's
    // token.
    const Json items = Json::parse(rig.routes.checkouts().front());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["id"], 5177);
    EXPECT_EQ(items[0]["type"], "shop");
    EXPECT_EQ(rig.checkouts().front().header("Authorization"), "Bearer tok-ada-123");
  }
}

// The three buttons sit on different pages but follow one shared order state, so an order that
// none of them started must still switch all of them.
TEST(StoreOrderButtons, EveryOrderButtonShowsItsLoadingFormWhileAnyOrderIsCreated) {
  StoreRig rig;
  rig.signIn();
  rig.loadCatalogue();
  CartItemModel line;
  line.id = 5181;
  line.title = QStringLiteral("JAMB Mathematics booklet");
  line.type = line.typeAsset = QStringLiteral("materials");
  line.price = 1200;
  rig.cart->addItem(line);
  auto* front = rig.push<StorePageDesktop>(QStringLiteral("/store"));
  auto* details = rig.push<ProductDetailsPage>(QStringLiteral("/store/5181/default"));
  auto* cart = rig.push<CartPage>(QStringLiteral("/store/cart"));
  ASSERT_TRUE(front && details && cart);
  // Reads the buttons afresh at each call, in the order front, details, cart, so the same
  // comparison serves before, during and after the order.
  const auto loading = [&] {
    return std::vector<bool>{front->whatsappCard()->button()->isLoading(), details->buyButton()->isLoading(),
                             cart->proceedButton()->isLoading()};
  };
  EXPECT_EQ(loading(), (std::vector<bool>{false, false, false}));

  // An order started elsewhere, held by the service: every button waits with it.
  rig.routes.hold("checkout");
  startDetached(rig.orders->createOrder(CreateOrderParam{{line}}), rig.orders.get(), QStringLiteral("test order"));
  // Once the service holds the request, the order is surely under way and cannot be answered, so
  // the loading form can be checked without racing the reply.
  ASSERT_TRUE(eventually([&] { return rig.routes.heldCount("checkout") == 1u; }));
  EXPECT_EQ(loading(), (std::vector<bool>{true, true, true}));
  rig.routes.release("checkout");
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<StoreOrderCreated>(rig.orders->state()); }));
  EXPECT_EQ(loading(), (std::vector<bool>{false, false, false}));
}

TEST(StoreFront, OfflineWithAnEmptyCopyShowsDashesAndTheStripsRetryTheFeed) {
  StoreRig rig;
  rig.line->online = false;
  rig.goOffline();
  auto* page = rig.push<StorePageDesktop>(QStringLiteral("/store"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<HomePageFeedError>(rig.feed->state()); }));
  ASSERT_TRUE(eventually([&] { return tryAgain(page->materials()) && tryAgain(page->pastQuestions()); }));
  // Dashes also stand for a price that is not there yet, so the catalogue must have left its
  // loading state before they say anything about the offline result.
  ASSERT_TRUE(eventually([&] { return !std::holds_alternative<StoreDataLoading>(rig.catalogue->state()); }));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(page->whatsappCard()->priceLabel()->text(), QStringLiteral("\u20A6--"));
  // The button still orders by id: it is not disabled.
  EXPECT_FALSE(page->whatsappCard()->button()->isDisabled());

  // Back online, the offline view's retry asks the service for the feed.
  rig.address.reset();
  rig.address.emplace(qs(rig.service.baseUrl()));
  tryAgain(page->materials())->click();
  // The count is exactly one because the attempts made offline never reached the service; this
  // request is the retry's.
  ASSERT_TRUE(eventually([&] { return requestsTo(rig.service, "GET", home_feed_routes::kPath).size() == 1u; }));
  ASSERT_TRUE(eventually([&] { return page->materials()->strip() != nullptr; }));
}

// A category drops the card that would lead back to its own list: "material" leaves out materials
// and "past_question" leaves out post_utme. Other categories get both, with post_utme first, and
// the vector comparison checks that order too.
TEST(StoreItemsSectionCases, ListsTheQuickCardsThePageDoesNotShow) {
  const struct {
    const char* category;
    std::vector<QuickType> kinds;
  } cases[] = {
      {"material", {QuickType::post_utme}},
      {"past_question", {QuickType::materials}},
      {"default", {QuickType::post_utme, QuickType::materials}},
      {"whatsapp", {QuickType::post_utme, QuickType::materials}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.category);
    StoreItemsSection section(QString::fromLatin1(row.category));
    std::vector<QuickType> kinds;
    for (QuickCard* card : section.cards()) kinds.push_back(card->type());
    EXPECT_EQ(kinds, row.kinds);
  }
}

TEST(QuickCards, TakeTheirKindsPicturesAndLeadToTheirLists) {
  StoreRig rig;
  // The current page is the parent and so deletes the section. A child added to a parent that is
  // already visible stays hidden until show() is called, and the click below needs a visible card.
  auto* section = new StoreItemsSection(QStringLiteral("default"), rig.router->currentPage());
  section->show();
  ASSERT_EQ(section->cards().size(), 2);
  QuickCard* postUtme = section->cards()[0];
  QuickCard* materials = section->cards()[1];
  EXPECT_EQ(postUtme->titleLabel()->text(), QStringLiteral("Post UTME Past Questions"));
  EXPECT_EQ(postUtme->subtitleLabel()->text(), QStringLiteral("View past Questions"));
  // The asset path is kept as a dynamic property on the picture widget, so the choice of picture
  // can be checked without comparing pixels.
  EXPECT_EQ(postUtme->picture()->property("picture").toString(), QStringLiteral("assets/images/post-utme.png"));
  EXPECT_EQ(materials->titleLabel()->text(), QStringLiteral("Project Materials"));
  EXPECT_EQ(materials->subtitleLabel()->text(), QStringLiteral("Explore Resources"));
  EXPECT_EQ(materials->picture()->property("picture").toString(), QStringLiteral("assets/images/project.png"));
  EXPECT_EQ(postUtme->height(), QuickCard::kHeight);
  // A kind without a card in this section falls back on the same picture as post_utme.
  EXPECT_EQ(QuickCard::pictureFor(QuickType::video_lessons), QStringLiteral("assets/images/post-utme.png"));
  QTest::mouseClick(materials, Qt::LeftButton);
  EXPECT_EQ(rig.router->currentRouteName(), QStringLiteral("project-materials"));
}

TEST(ItemCards, ShowAGreySquareTheTitleAndTheCost) {
  ItemCard1 card(QStringLiteral("Mobile App"), QStringLiteral("1000"), QStringLiteral("shop/app.png"));
  EXPECT_EQ(card.titleLabel()->text(), QStringLiteral("Mobile App"));
  EXPECT_EQ(card.costLabel()->text(), QStringLiteral("1000"));
  QWidget* square = card.findChild<QWidget*>(QStringLiteral("itemCard1Picture"));
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->size(), QSize(48, 48));
  bool itemCost = false;
  // The caption is looked for by its text among all the labels, next to the title and the cost,
  // which have accessors.
  for (QLabel* label : card.findChildren<QLabel*>()) itemCost |= label->text() == QStringLiteral("Item Cost");
  EXPECT_TRUE(itemCost);
}

// Without a home page under the store, the program's one listener still leads on.
TEST(StoreOrderListenerCases, ACreatedOrderOpensItsPaymentOnceAndARefusalShowsOneMessage) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "created");
    StoreRig rig;
    rig.signIn();
    new StoreOrderListener(rig.orders, rig.window.get(), rig.router);
    // The sidebar's simulator entries replace the whole stack: only the store page is left.
    rig.router->go(QStringLiteral("/store"));
    settleLayouts();
    // Depth 1 is the starting point for both outcomes: a refusal must leave it at 1, and a created
    // order must raise it to exactly 2, which rules out a payment page opened twice.
    ASSERT_EQ(rig.router->depth(), 1);
    // The refusal comes with HTTP status 200 and "status":0 in the body, so it has to be
    // recognised from the body and not from the HTTP code.
    if (refused) rig.routes.fail("checkout", FakeReply::json(200, R"({"status":0,"message":"Item is out of stock"})"));
    auto* page = qobject_cast<StorePageDesktop*>(rig.router->currentPage());
    ASSERT_NE(page, nullptr);
    std::vector<QString> shown;
    // Polled often, so a message that stays up is noted once: a new entry is made only when the
    // text differs from the last one noted.
    const auto note = [&] {
      if (SnackBar::current() && (shown.empty() || shown.back() != SnackBar::current()->message()))
        shown.push_back(SnackBar::current()->message());
    };
    // Declared after shown and note, so it is destroyed before them and cannot fire into a vector
    // that is gone, even when an ASSERT leaves the test early.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, note);
    watch.start(5);
    page->whatsappCard()->button()->click();
    if (refused) {
      ASSERT_TRUE(eventually([&] { return std::holds_alternative<StoreOrderError>(rig.orders->state()); }));
      ASSERT_TRUE(settled(rig.window.get()));
      // One last look by hand, for a message that came up after the timer's latest tick.
      note();
      EXPECT_EQ(shown, std::vector<QString>{std::get<StoreOrderError>(rig.orders->state()).message});
      EXPECT_EQ(rig.router->depth(), 1);
      continue;
    }
    ASSERT_TRUE(eventually([&] { return rig.router->currentRouteName() == QStringLiteral("store-payment"); }));
    ASSERT_TRUE(settled(rig.window.get()));
    note();
    EXPECT_EQ(rig.router->depth(), 2);
    EXPECT_EQ(rig.router->currentLocation(), QStringLiteral("/store/payment/%1").arg(StoreRoutes::kFirstNewOrder));
    // A created order is answered by the payment page alone, with no message seen at any tick
    // along the way.
    EXPECT_TRUE(shown.empty());
  }
}

}  // namespace store_cards_test
