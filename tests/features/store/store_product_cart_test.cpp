// The product page, the cart and the checkout page against the demo store: the tab texts cut at
// 300 and 250 characters with their sheet, the two looks, a product missing from the copy, "Add
// to Cart" twice, the bar's colour as the page scrolls, "Buy Now"; the cart's empty view, its
// lines and pictures, the account box, "Proceed"; the cart buttons and the checkout page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/simple_flexible.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/state/start_detached.h"
#include "core/theme/app_theme.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/domain/usecases/account_lists.h"
#include "features/store/paid_cart_items.h"
#include "features/store/presentation/pages/cart_page.h"
#include "features/store/presentation/pages/checkout_page.h"
#include "features/store/presentation/pages/product_details_page.h"
#include "features/store/presentation/widgets/account_box.h"
#include "features/store/presentation/widgets/cart_btn.h"
#include "features/store/presentation/widgets/cart_card.h"
#include "features/store/presentation/widgets/cart_card_action.h"
#include "features/store/presentation/widgets/product_description_modal.h"
#include "features/store/presentation/widgets/product_details_banner.h"
#include "features/store/presentation/widgets/quick_card.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"
#include "features/store/presentation/widgets/terms_box.h"
#include "features/test/presentation/widgets/math_text/math_text_link.h"
#include "store_rig.h"
#include "support/app_palette_guard.h"

namespace store_product_cart_test {

// Builds a catalogue item whose id and itemId carry the same number, so a lookup by either one
// meets it. The title is derived from that number too: 7001 gives "Revision pack 7001". Callers
// vary the two texts and, if need be, the price; slug, type and picture are fixed.
ShopItem product(qint64 id, QString description, QString features, double price = 2500) {
  ShopItem item;
  item.id = id;
  item.itemId = id;
  item.title = QStringLiteral("Revision pack ") + QString::number(id);
  item.slug = QStringLiteral("revision-pack");
  item.price = price;
  item.description = std::move(description);
  item.features = std::move(features);
  item.itemType = QStringLiteral("materials");
  item.image = QStringLiteral("shop/revision-pack.png");
  return item;
}

// Pushes the product route and waits twice: first for the page's own lookup, then for the window
// to settle. It returns null if the push or either wait fails, so callers assert on the pointer
// before using it. The lookup also counts as done when nothing was found, as ProductMissing relies
// on, so a page returned here may still have an empty item().
ProductDetailsPage* openProduct(StoreRig& rig, const QString& id, const QString& category) {
  auto* page = rig.push<ProductDetailsPage>(QStringLiteral("/store/%1/%2").arg(id, category));
  if (!page || !eventually([page] { return page->lookupDone(); })) return nullptr;
  return settled(rig.window.get()) ? page : nullptr;
}

// One argument fills both type and typeAsset, which is why it is copied into each and not moved
// like the title. An empty string leaves the line without a kind.
CartItemModel cartLine(qint64 id, QString title, QString typeAsset, double price) {
  CartItemModel line;
  line.id = id;
  line.title = std::move(title);
  line.typeAsset = typeAsset;
  line.type = typeAsset;
  line.price = price;
  return line;
}

TEST(ProductTabs, CutTheTextsAtTheirLimitsAndShowTheWholeInTheSheet) {
  // The first row puts both texts exactly at their limits and the second one character over, so a
  // comparison that is off by one in either text fails in one of the rows.
  const struct {
    int description;
    int features;
  } cases[] = {{300, 250}, {301, 251}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.description);
    StoreRig rig;
    // Each text repeats a letter of its own, so a tab or sheet that showed the other text would
    // not compare equal.
    const QString description(row.description, QLatin1Char('d'));
    const QString features(row.features, QLatin1Char('f'));
    // The item has to be stored before the page opens: no catalogue is loaded in this test, so
    // this saved copy is the one the page finds.
    awaitTask(rig.local->saveItems({product(7001, description, features)}));
    ProductDetailsPage* page = openProduct(rig, QStringLiteral("7001"), QStringLiteral("default"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->item().has_value());
    // One flag serves both texts because the rows cross both limits together. A row with only one
    // text over its limit would need a flag for each.
    const bool cut = row.description > ProductDetailsPage::kDescriptionLimit;
    // The dots come on top of the limit: 301 characters are shown as the first 300 and three dots,
    // 303 in all.
    EXPECT_EQ(page->descriptionText()->toPlainText(),
              cut ? description.left(300) + QStringLiteral("...") : description);
    EXPECT_EQ(page->featuresText()->toPlainText(), cut ? features.left(250) + QStringLiteral("...") : features);
    EXPECT_EQ(page->descriptionMore() != nullptr, cut);
    EXPECT_EQ(page->featuresMore() != nullptr, cut);
    EXPECT_EQ(page->tabBox()->height(), ProductDetailsPage::kTabBoxHeight);
    // Uncut texts have no "Show More" buttons, both pointers being null, so the clicks below are
    // for the cut row alone.
    if (!cut) continue;

    // The features tab's "Show More": the whole 251 characters under "Features".
    page->tabs()->setCurrentIndex(1);
    EXPECT_EQ(page->tabBox()->currentIndex(), 1);
    page->featuresMore()->click();
    // The cast gives null both when no sheet is open and when something else is on top, so the one
    // assertion covers both.
    auto* sheet = qobject_cast<ProductDescriptionModal*>(rig.top());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), QStringLiteral("Features"));
    EXPECT_EQ(sheet->body()->text(), features);
    EXPECT_EQ(sheet->width(), ProductDescriptionModal::kWidth);
    EXPECT_EQ(sheet->height(), qRound(rig.window->height() * 0.9));
    QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("productDescriptionClose")), Qt::LeftButton);
    // The first sheet must be gone before the next one is opened. Otherwise top() could still
    // return it, and the cast would succeed on the sheet with the wrong text.
    ASSERT_TRUE(eventually([&] { return rig.top() == nullptr; }));
    page->descriptionMore()->click();
    sheet = qobject_cast<ProductDescriptionModal*>(rig.top());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), QStringLiteral("Description"));
    EXPECT_EQ(sheet->body()->text(), description);
  }
}

TEST(ProductLooks, DefaultAndWhatsappDifferInTheBannerAndThePill) {
  // The "material" row separates two decisions: it gets the low header and the pill just as
  // "whatsapp" does, yet its banner is not the WhatsApp one.
  const struct {
    const char* category;
    int expanded;
    bool pill;
    bool whatsapp;
  } cases[] = {{"default", 360, false, false}, {"whatsapp", 191, true, true}, {"material", 191, true, false}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.category);
    StoreRig rig;
    rig.loadCatalogue();
    // The same product is opened in each row, so a difference between the looks can come only from
    // the category in the route.
    ProductDetailsPage* page = openProduct(rig, QStringLiteral("5177"), QString::fromLatin1(row.category));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->header()->maxExtent(), row.expanded);
    EXPECT_EQ(page->header()->minExtent(), ProductDetailsPage::kToolbarHeight);
    EXPECT_EQ(page->toolbarPill() != nullptr, row.pill);
    EXPECT_EQ(page->banner()->isWhatsapp(), row.whatsapp);
    EXPECT_EQ(page->flexible()->title(), QStringLiteral("Join the JAMB WhatsApp group"));
    EXPECT_EQ(page->banner()->priceLabel()->text(), QStringLiteral("\u20A61,000.00"));
    EXPECT_EQ(page->tabs()->tabText(0), QStringLiteral("Description"));
    EXPECT_EQ(page->tabs()->tabText(1), QStringLiteral("Features"));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("CustomSliverPersistentHeaderDelegate"))->height(), 80);
    // Only the looks with an ordinary banner are asked for a picture. The double slash is part of
    // the expected address, and comparing the end alone leaves the host open.
    if (!row.whatsapp) {
      ASSERT_NE(page->banner()->picture(), nullptr);
      EXPECT_TRUE(page->banner()->picture()->url().toString().endsWith(
          QStringLiteral("/storage/shop//shop/join-the-jamb-whatsapp-group.png")));
    }
  }
}

TEST(ProductMissing, ShowsDashesAndOrdersOnlyADecimalId) {
  // "99999" is a well-formed id that no product has, and it can still be ordered. "12x" is there
  // because a parser that stops at the first non-digit would read it as 12; the whole text has to
  // be a number.
  const struct {
    const char* id;
    bool orders;
  } cases[] = {{"99999", true}, {"abc", false}, {"12x", false}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.id);
    StoreRig rig;
    // Signed in, so that a missing order in the last two rows is due to the id: a guest's click
    // would end at the sign-in and send nothing either.
    rig.signIn();
    ProductDetailsPage* page = openProduct(rig, QString::fromLatin1(row.id), QStringLiteral("default"));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->item().has_value());
    EXPECT_EQ(page->flexible()->title(), QStringLiteral("--"));
    EXPECT_EQ(page->banner()->priceLabel()->text(), QStringLiteral("\u20A60.00"));
    EXPECT_EQ(page->buyButton()->text(), QStringLiteral("Buy Now - -"));
    EXPECT_TRUE(page->addToCartButton()->isDisabled());
    // click() does nothing on a disabled button, so the method is called directly to show that it
    // adds nothing by itself when there is no item.
    page->addToCart();
    EXPECT_EQ(rig.cart->cart().count, 0);
    page->buyButton()->click();
    if (row.orders) {
      ASSERT_TRUE(eventually([&] { return rig.routes.checkouts().size() == 1u; }));
      const Json items = Json::parse(rig.routes.checkouts().front());
      // With no item to read from, the order takes its id from the route and a price of zero.
      EXPECT_EQ(items[0]["id"], 99999);
      EXPECT_EQ(items[0]["type"], "shop");
      EXPECT_EQ(items[0]["price"], 0.0);
    } else {
      // Settling first gives a wrongly sent order time to turn up before its absence is checked.
      // The initial state shows in addition that no order was even begun.
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_TRUE(rig.checkouts().empty());
      EXPECT_TRUE(std::holds_alternative<StoreOrderInitial>(rig.orders->state()));
    }
  }
}

TEST(ProductCart, AddingTwiceSaysAddedThenExistsAndCountsOnce) {
  StoreRig rig;
  rig.loadCatalogue();
  ProductDetailsPage* page = openProduct(rig, QStringLiteral("5186"), QStringLiteral("default"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->cartButton()->badge()->count(), 0);
  page->addToCartButton()->click();
  EXPECT_EQ(rig.snack(), QStringLiteral("Item Added"));
  EXPECT_EQ(SnackBar::current()->type(), MessageType::success);
  EXPECT_EQ(page->cartButton()->badge()->count(), 1);
  page->addToCartButton()->click();
  EXPECT_EQ(rig.snack(), QStringLiteral("Item exists in your cart"));
  EXPECT_EQ(SnackBar::current()->type(), MessageType::info);
  EXPECT_EQ(page->cartButton()->badge()->count(), 1);
  // Asserted, not just expected, because front() below must not be called on an empty list.
  ASSERT_EQ(rig.cart->cart().items.size(), 1);
  const CartItemModel& line = *rig.cart->cart().items.front();
  EXPECT_EQ(line.id, 5186);
  EXPECT_EQ(line.title, QStringLiteral("WAEC Economics booklet"));
  // The item's type goes into both type and typeAsset of the line, the same shape that cartLine()
  // builds by hand.
  EXPECT_EQ(line.type, QStringLiteral("materials"));
  EXPECT_EQ(line.typeAsset, QStringLiteral("materials"));
  EXPECT_DOUBLE_EQ(line.price, 900.5);
  // No sign-in is asked for.
  EXPECT_FALSE(rig.loginShown());
  // The cart button leads to the cart.
  page->cartButton()->button()->click();
  EXPECT_EQ(rig.router->currentRouteName(), QStringLiteral("cart"));
}

// The content of a details page that `cart` covers where the student sees it, at the scroll
// position of the moment: each widget's part shown in the scroll area, in the page's coordinates.
QStringList contentUnderCart(ProductDetailsBase* page) {
  QScrollArea* scroll = page->view()->scrollArea();
  QWidget* content = page->view()->content();
  // Both rectangles are brought into the page's coordinates so that they can be compared. mapTo()
  // requires the page to be an ancestor of the viewport and of the button.
  const QRect shown(scroll->viewport()->mapTo(page, QPoint(0, 0)), scroll->viewport()->size());
  const QRect cart(page->cartButton()->mapTo(page, QPoint(0, 0)), page->cartButton()->size());
  QStringList covered;
  // findChildren() searches all levels below the content but leaves out the content itself, which
  // is why it is put in front.
  QList<QWidget*> widgets = content->findChildren<QWidget*>();
  widgets.prepend(content);
  for (QWidget* widget : widgets) {
    if (!widget->isVisible()) continue;
    // A widget scrolled out of view still counts as visible in Qt, so it is clipped to the
    // viewport. With a viewport at 0..599, a label at 580..679 counts only for 580..599; one
    // wholly outside becomes an empty rectangle, which intersects nothing.
    const QRect part = QRect(widget->mapTo(page, QPoint(0, 0)), widget->size()).intersected(shown);
    if (part.intersects(cart))
      covered << QStringLiteral("%1 %2 at %3..%4")
                     .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                          QString::number(part.top()), QString::number(part.bottom()));
  }
  return covered;
}

// The cart button has a band of its own above "Add to Cart" and "Buy Now": wherever a details page
// is scrolled, to its end too, it lies over none of the description or anything else the student
// reads, on a page of its own and in the side sheet. The end of each is saved, light and dark.
TEST(ProductBar, TheCartButtonLiesOverNoneOfTheContentWhereverThePageIsScrolled) {
  // The palette set below applies to the whole application, so the guard is held for the length of
  // the test to keep it from reaching later ones.
  const AppPaletteGuard restore;
  const struct {
    const char* name;
    QString id;
    QString category;
    bool sheet;
  } cases[] = {{"store-product-end", QStringLiteral("5192"), QStringLiteral("default"), false},
               {"store-whatsapp-details-end", QStringLiteral("5177"), QStringLiteral("whatsapp"), true}};
  for (const bool dark : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (dark ? " dark" : " light"));
      const ThemeData theme = AppTheme::theme(dark);
      // The palette is in place before the rig creates its window, so the widgets are built with
      // the colours of the look under test.
      QApplication::setPalette(theme.palette);
      StoreRig rig;
      rig.window->setStyleSheet(theme.styleSheet);
      rig.loadCatalogue();
      ProductDetailsPage* page = nullptr;
      // The side sheet is not opened through a route, so openProduct() cannot be used and its
      // waits for the lookup and for the window are repeated here.
      if (c.sheet) {
        openProductDetailsSheet(rig.window.get(), c.id, c.category);
        page = qobject_cast<ProductDetailsPage*>(rig.top());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(eventually([&] { return page->lookupDone(); }));
        ASSERT_TRUE(settled(rig.window.get()));
      } else {
        page = openProduct(rig, c.id, c.category);
        ASSERT_NE(page, nullptr);
      }
      ASSERT_TRUE(page->item().has_value());
      // The scroll range depends on finished layouts; read too early, the maximum below could be
      // that of a page not yet laid out.
      settleLayouts();
      ASSERT_TRUE(page->cartButton()->isVisible());
      QScrollBar* bar = page->view()->scrollArea()->verticalScrollBar();
      ASSERT_GT(bar->maximum(), 0) << "the page does not scroll";
      // A quarter of the viewport per step makes neighbouring positions overlap, so no part of the
      // content is passed over unseen. The lower bound of 1 keeps the walk moving even if the
      // viewport has no height.
      const int step = std::max(1, page->view()->scrollArea()->viewport()->height() / 4);
      int positions = 0;
      // The step is clamped to the maximum so that the walk lands exactly on the end: with a
      // maximum of 400 and a step of 150 it visits 0, 150, 300 and 400. The maximum is read anew
      // each time, as the range may change on the way, and the count of positions stops a walk
      // that would not reach it.
      for (int position = 0;; position = std::min(position + step, bar->maximum())) {
        bar->setValue(position);
        ASSERT_TRUE(settled(rig.window.get()));
        const QStringList covered = contentUnderCart(page);
        EXPECT_TRUE(covered.isEmpty()) << "at " << position << " of " << bar->maximum() << ": "
                                       << covered.join(QStringLiteral("; ")).toStdString();
        ++positions;
        if (position == bar->maximum() || positions > 60) break;
      }
      EXPECT_GT(positions, 1);
      // Taken after the walk because the page then stands at its end, the place the picture is
      // meant to show.
      rig.shoot(QString::fromLatin1(c.name), dark);
    }
}

TEST(ProductHeader, DarkensPastAHundredPixelsAndLightensAgain) {
  StoreRig rig;
  rig.loadCatalogue();
  ProductDetailsPage* page = openProduct(rig, QStringLiteral("5181"), QStringLiteral("default"));
  ASSERT_NE(page, nullptr);
  const QColor light(255, 255, 255, 200);
  const QColor dark(0, 0, 0, 200);
  EXPECT_EQ(page->headerColour(), light);
  // 100 is still light and 101 is dark, which fixes the comparison as strictly greater. The last
  // step goes back from 180 to 60, so the change is shown to be undone and not made once for good.
  const struct {
    int offset;
    QColor colour;
  } steps[] = {{100, light}, {101, dark}, {180, dark}, {60, light}};
  for (const auto& step : steps) {
    page->view()->setOffset(step.offset);
    ASSERT_TRUE(settled(rig.window.get()));
    // A page too short for the offset would stop before it, and the colour would then be checked
    // at another position than the row names.
    ASSERT_EQ(page->view()->offset(), step.offset);
    EXPECT_EQ(page->headerColour(), step.colour) << step.offset;
  }
}

TEST(ProductBuy, AGuestGetsTheSignInAndAMemberWaitsForTheOrder) {
  for (const bool member : {false, true}) {
    SCOPED_TRACE(member ? "member" : "guest");
    StoreRig rig;
    if (member) rig.signIn();
    rig.loadCatalogue();
    ProductDetailsPage* page = openProduct(rig, QStringLiteral("5181"), QStringLiteral("default"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->buyButton()->text(), QStringLiteral("Buy Now - \u20A61,200.00"));
    // The reply is held back before the click, so it cannot arrive and end the loading state
    // before that state is looked at.
    rig.routes.hold("checkout");
    page->buyButton()->click();
    if (!member) {
      ASSERT_TRUE(eventually([&] { return rig.loginShown(); }));
      EXPECT_FALSE(page->buyButton()->isLoading());
      EXPECT_TRUE(rig.checkouts().empty());
      // The guest's click sent no order, so there is no reply to wait for; the hold is lifted
      // before the rig goes away with this round.
      rig.routes.release("checkout");
      continue;
    }
    // Checked at once after the click and again when the request has reached the service, so the
    // button must be busy from the start and stay so while the reply is outstanding.
    EXPECT_TRUE(page->buyButton()->isLoading());
    ASSERT_TRUE(eventually([&] { return rig.routes.heldCount("checkout") == 1u; }));
    EXPECT_TRUE(page->buyButton()->isLoading());
    rig.routes.release("checkout");
    ASSERT_TRUE(eventually([&] { return !page->buyButton()->isLoading(); }));
    EXPECT_TRUE(std::holds_alternative<StoreOrderCreated>(rig.orders->state()));
  }
}

TEST(CartPageEmpty, ShowsTheWayToTheStoreAndNoBar) {
  StoreRig rig;
  auto* cart = rig.push<CartPage>(QStringLiteral("/store/cart"));
  ASSERT_NE(cart, nullptr);
  EXPECT_TRUE(cart->emptyView()->isVisible());
  EXPECT_FALSE(cart->bottomBar()->isVisible());
  EXPECT_FALSE(cart->list()->isVisible());
  EXPECT_EQ(cart->badge()->count(), 0);
  // The depth is the same after the click although the route is another one: the store takes the
  // place of the cart page and is not stacked on top of it.
  const int depth = rig.router->depth();
  cart->goToStoreButton()->click();
  EXPECT_EQ(rig.router->currentRouteName(), QStringLiteral("store"));
  EXPECT_EQ(rig.router->depth(), depth);
}

TEST(CartPageLines, ShowTheTotalTheKindsPicturesAndGoEmptyWithTheLastLine) {
  StoreRig rig;
  rig.cart->addItem(cartLine(5177, QStringLiteral("WhatsApp group"), QStringLiteral("whats_app_group"), 1000));
  rig.cart->addItem(cartLine(5181, QStringLiteral("Booklet"), QStringLiteral("shop"), 1200.5));
  // A line with no kind and no price: it falls back to the PDF picture and adds nothing to the
  // total, which is 1000 + 1200.50 + 0 = 2,200.50.
  rig.cart->addItem(cartLine(5300, QStringLiteral("From an id"), QString(), 0));
  auto* cart = rig.push<CartPage>(QStringLiteral("/store/cart"));
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->badge()->count(), 3);
  EXPECT_EQ(cart->totalLabel()->text(), QStringLiteral("\u20A62,200.50"));
  ASSERT_EQ(cart->cards().size(), 3);
  const char* pictures[] = {"assets/images/whatsApp.png", "assets/images/pdf.png", "assets/images/pdf.png"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cart->cards()[i]->picture()->asset(), QString::fromLatin1(pictures[i])) << i;
  EXPECT_EQ(cart->cards()[1]->priceLabel()->text(), QStringLiteral("\u20A61,200.50"));
  EXPECT_TRUE(cart->bottomBar()->isVisible());

  // Removing lines one by one; the last one leaves the empty view at once.
  while (!cart->cards().isEmpty()) cart->cards().first()->removeButton()->click();
  EXPECT_EQ(rig.cart->cart().count, 0);
  EXPECT_TRUE(cart->emptyView()->isVisible());
  EXPECT_FALSE(cart->bottomBar()->isVisible());
}

TEST(CartPageAccount, AGuestIsNotLoggedInAndProceedAsksForTheSignIn) {
  StoreRig rig;
  rig.cart->addItem(cartLine(5181, QStringLiteral("Booklet"), QStringLiteral("materials"), 1200));
  auto* cart = rig.push<CartPage>(QStringLiteral("/store/cart"));
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->accountBox()->texts(), QStringList{AccountBox::kGuest});
  cart->proceedButton()->click();
  ASSERT_TRUE(eventually([&] { return rig.loginShown(); }));
  // The order is looked for only after the window has settled, so that one sent alongside the
  // sign-in would have shown itself.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(rig.checkouts().empty());
}

// A member's number is written after "+234"; a member without one is shown no "Mobile" row at all,
// never a bare "+234".
TEST(CartPageAccount, AMembersMobileIsWrittenAfterPlus234) {
  // A leading zero is dropped before the prefix: "08012345678" and "8012345678" both end as
  // "+2348012345678". "0" has nothing left after that, so it counts as no number, just like the
  // empty and the blank text.
  const struct {
    const char* phone;
    const char* shown;  // none: no "Mobile" row
  } cases[] = {{"08012345678", "+2348012345678"},
               {"8012345678", "+2348012345678"},
               {"0", nullptr},
               {"", nullptr},
               {" ", nullptr}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.phone);
    StoreRig rig;
    rig.signIn(row.phone);
    rig.cart->addItem(cartLine(5181, QStringLiteral("Booklet"), QStringLiteral("materials"), 1200));
    auto* cart = rig.push<CartPage>(QStringLiteral("/store/cart"));
    ASSERT_NE(cart, nullptr);
    QStringList expected{QStringLiteral("Confirm Account Information"), QStringLiteral("Email"),
                         QStringLiteral("ada@example.com")};
    if (row.shown) expected << QStringLiteral("Mobile") << QString::fromLatin1(row.shown);
    expected << AccountBox::kNote;
    // Joining the texts compares rows, order and absence in one go, and a failure prints the whole
    // box instead of a single entry.
    EXPECT_EQ(cart->accountBox()->texts().join(QLatin1Char('|')).toStdString(),
              expected.join(QLatin1Char('|')).toStdString());
    cart->accountBox()->editButton()->click();
    EXPECT_EQ(rig.router->currentLocation(), QStringLiteral("/account/profile-edit/1"));
  }
}

// The member's box without a number, in both looks.
TEST(CartPageAccount, TheBoxOfAMemberWithoutANumberReadsInBothLooks) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    StoreRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    rig.signIn("");
    rig.cart->addItem(cartLine(5181, QStringLiteral("Booklet"), QStringLiteral("materials"), 1200));
    auto* cart = rig.push<CartPage>(QStringLiteral("/store/cart"));
    ASSERT_NE(cart, nullptr);
    // The picture is the purpose here; which rows the box holds without a number is checked in the
    // test above.
    rig.shoot(QStringLiteral("cart-member-without-number"), dark);
  }
}

TEST(CartPageProceed, AMemberOrdersEveryLineInCartOrder) {
  StoreRig rig;
  rig.signIn();
  // The higher id is put in first, so an order sorted by id would differ from cart order and fail
  // below.
  rig.cart->addItem(cartLine(5186, QStringLiteral("Economics"), QStringLiteral("materials"), 900.5));
  rig.cart->addItem(cartLine(5177, QStringLiteral("WhatsApp group"), QStringLiteral("whats_app_group"), 1000));
  auto* cart = rig.push<CartPage>(QStringLiteral("/store/cart"));
  ASSERT_NE(cart, nullptr);
  cart->proceedButton()->click();
  EXPECT_TRUE(cart->proceedButton()->isLoading());
  ASSERT_TRUE(eventually([&] { return rig.routes.checkouts().size() == 1u; }));
  const Json items = Json::parse(rig.routes.checkouts().front());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]["id"], 5186);
  EXPECT_EQ(items[1]["id"], 5177);
  ASSERT_TRUE(eventually([&] { return !cart->proceedButton()->isLoading(); }));
  // The cart stays until a payment is verified.
  EXPECT_EQ(rig.cart->cart().count, 2);
}

// The order "Proceed" creates is recorded with the lines it pays for, in the saved cart too. Once the
// service shows that order paid, the next start removes those lines and keeps one put in after.
TEST(CartPageProceed, TheOrderIsRecordedWithTheLinesItPaysForAndTheirPaymentRemovesThem) {
  StoreRig rig;
  rig.signIn();
  rig.cart->addItem(cartLine(5186, QStringLiteral("Economics"), QStringLiteral("materials"), 900.5));
  rig.cart->addItem(cartLine(5177, QStringLiteral("WhatsApp group"), QStringLiteral("whats_app_group"), 1000));
  auto* cart = rig.push<CartPage>(QStringLiteral("/store/cart"));
  ASSERT_NE(cart, nullptr);
  cart->proceedButton()->click();
  const QList<qint64> created{StoreRoutes::kFirstNewOrder};
  // The size is checked first because all_of() is true for an empty list. Each line must carry
  // exactly the one new order, not merely contain it.
  auto recorded = [&](const CartCubit& holder) {
    const QList<CartLine>& lines = holder.cart().items;
    return lines.size() == 2 &&
           std::all_of(lines.begin(), lines.end(), [&](const CartLine& line) { return line->orders == created; });
  };
  ASSERT_TRUE(eventually([&] { return recorded(*rig.cart); }));
  ASSERT_EQ(rig.routes.checkouts().size(), 1u);
  // Recorded in the saved cart, not sent with the order.
  EXPECT_EQ(Json::parse(rig.routes.checkouts().front())[0].count("orders"), 0u);
  // Before anything is saved the text "null" is parsed instead. Indexing that JSON null yields an
  // entry of size 0, so the waits below simply try again and do not throw.
  auto saved = [&] {
    return Json::parse(rig.preferences->getString(CartLocalDataSource::kCart).value_or("null").toStdString());
  };
  ASSERT_TRUE(eventually([&] { return saved()["items"].size() == 2u; }));
  // Kept in a variable because the loop below refers into it; looping over saved()["items"]
  // directly would refer into a temporary that is already destroyed.
  const Json savedCart = saved();
  for (const auto& line : savedCart["items"]) EXPECT_EQ(line["orders"], Json::array({StoreRoutes::kFirstNewOrder}));
  // A line put in after the checkout is no part of that order.
  rig.cart->addItem(cartLine(5181, QStringLiteral("Booklet"), QStringLiteral("shop"), 1200.5));
  // The third line must have reached the preferences before the second cubit reads them, or that
  // one would start from the cart of two lines.
  ASSERT_TRUE(eventually([&] { return saved()["items"].size() == 3u; }));

  // The payment is confirmed at the service while the program is closed; it starts again over the
  // same preference file.
  nlohmann::ordered_json paid = StoreRoutes::demoOrders().at(5);
  paid["id"] = StoreRoutes::kFirstNewOrder;
  paid["payment_status"] = "paid";
  const std::string ordersPath = "/api/orders/member/orders";
  rig.service.on(
      "GET", ordersPath,
      FakeReply::json(200,
                      nlohmann::ordered_json{{"status", 1},
                                             {"data", {{"orders", {{"data", nlohmann::ordered_json::array({paid})}}}}}}
                          .dump()));
  auto orders = std::make_shared<GetAccountOrders>(
      std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>()));
  // A second cubit over the same preferences plays the next start of the program. Its callback
  // holds the use case by value, so that lives as long as the callback, and the rig by reference,
  // which is sound because the rig was declared earlier and outlives the cubit.
  CartCubit next(rig.preferences, [&rig, orders] { return paidOrderIds(rig.session, orders); });
  // Both conditions are needed: checking() may be false before the check has begun, and a request
  // that has been seen does not mean its reply has been applied.
  ASSERT_TRUE(eventually([&] { return !requestsTo(rig.service, "GET", ordersPath).empty() && !next.checking(); }));
  ASSERT_EQ(next.cart().count, 1);
  // 5181 stays because it was added after the checkout and carries no order, while the other two
  // name the order now paid.
  EXPECT_EQ(next.cart().items.front()->id, 5181);
  ASSERT_TRUE(eventually([&] { return saved()["items"].size() == 1u; }));
}

TEST(CartViews, TheTermsLinkTheHintCardAndTheCheckoutPage) {
  StoreRig rig;
  rig.cart->addItem(cartLine(5181, QStringLiteral("Booklet"), QStringLiteral("materials"), 1200));
  auto* cart = rig.push<CartPage>(QStringLiteral("/store/cart"));
  ASSERT_NE(cart, nullptr);
  auto* terms = cart->findChild<TermsBox*>();
  ASSERT_NE(terms, nullptr);
  EXPECT_TRUE(terms->text()->text().contains(QStringLiteral("privacy policy")));
  EXPECT_TRUE(terms->text()->text().contains(QStringLiteral("terms of use")));
  terms->openPrivacyPolicy();
  EXPECT_EQ(rig.router->currentLocation(), QStringLiteral("/pages/privacy-policy"));

  // The hint card counts the lines and opens the cart in a side sheet.
  auto* hint = new CartCardAction(rig.router->currentPage());
  // No layout places the card, so it gets a size by hand; the mouse click below needs an area to
  // land on.
  hint->resize(400, 90);
  hint->show();
  EXPECT_EQ(hint->badge()->count(), 1);
  QTest::mouseClick(hint, Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return qobject_cast<CartPage*>(rig.top()) != nullptr; }));
  EXPECT_EQ(rig.host()->top()->kind(), OverlaySheet::Kind::sideSheet);
  // Added while the sheet is open, so both the card's badge and the cart in the sheet have to
  // follow the change without being reopened.
  rig.cart->addItem(cartLine(5186, QStringLiteral("Economics"), QStringLiteral("materials"), 900.5));
  EXPECT_EQ(hint->badge()->count(), 2);
  EXPECT_EQ(qobject_cast<CartPage*>(rig.top())->cards().size(), 2);

  auto* checkout = rig.push<CheckoutPage>(QStringLiteral("/store/checkout"));
  ASSERT_NE(checkout, nullptr);
  // The checkout page shows sample values, not the cart: the two lines add up to 2,100.50, yet the
  // card says 1000.
  EXPECT_EQ(checkout->itemCard()->costLabel()->text(), QStringLiteral("1000"));
  EXPECT_TRUE(checkout->accountBox()->texts().contains(CheckoutPage::kSampleEmail));
  // Neither button leads anywhere on this page: after both clicks the depth is unchanged and no
  // order has been sent.
  const int depth = rig.router->depth();
  checkout->accountBox()->editButton()->click();
  checkout->proceedButton()->click();
  EXPECT_EQ(rig.router->depth(), depth);
  EXPECT_TRUE(rig.checkouts().empty());
}

}  // namespace store_product_cart_test
