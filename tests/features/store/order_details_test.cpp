// The order details page against the demo orders: the item cards without the main item, the rows
// of a paid order, the next steps by payment status and kind, the failure's message, the date's
// pattern, and the order shown only from a fetch of the page's own id.

#include <gtest/gtest.h>
#include <httplib.h>

#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "bank_transfer_rig.h"
#include "core/common/widgets/button.h"
#include "fake_service/member_account_routes.h"
#include "features/store/presentation/pages/order_history_details.h"
#include "features/store/presentation/widgets/quick_card.h"
#include "features/store/presentation/widgets/store_picture.h"
#include "shell/startup/app_startup.h"

namespace order_details_test {

// The page of the order's route once its fetch has answered.
OrderHistoryDetails* openOrder(BankTransferRig& rig, const QString& id) {
  // Null stands for both a page that was not pushed and a fetch that did not answer in time, so
  // callers assert on the result before using it.
  auto* page = rig.push<OrderHistoryDetails>(QStringLiteral("/account/order-history/") + id);
  if (!page) return nullptr;
  // A failure ends the wait as well as an order does, which lets the test of the error message use
  // this helper. Callers that need an order must therefore still check shownOrder().
  if (!eventually([&] { return page->shownOrder().has_value() || page->errorLabel()->isVisible(); })) return nullptr;
  settleLayouts();  // the layout places the steps
  return page;
}

QStringList factNames(const OrderHistoryDetails* page) {
  QStringList names;
  // The prefix "orderFact:" is ten characters long, so mid(10) turns "orderFact:Total" into
  // "Total". The names keep the order in which findChildren gives them, and the tests compare that
  // order too.
  for (const QLabel* label : page->orderView()->findChildren<QLabel*>())
    if (label->objectName().startsWith(QStringLiteral("orderFact:"))) names << label->objectName().mid(10);
  return names;
}

QString fact(const OrderHistoryDetails* page, const QString& name) {
  // A missing row and a row with no text both give an empty string, so two absent facts would
  // compare as equal. Check that the row exists before comparing one fact with another.
  const auto* label = page->orderView()->findChild<QLabel*>(QStringLiteral("orderFact:") + name);
  return label ? label->text() : QString();
}

// The object names of the next steps, top to bottom.
QStringList nextSteps(const OrderHistoryDetails* page) {
  QStringList names;
  // The names are collected in this fixed order first, which says nothing about the screen; the
  // sort below puts them in the order shown.
  for (const char* name : {"goToMaterials", "whatsappNote", "makePayment"})
    if (auto* step = page->orderView()->findChild<QWidget*>(QString::fromLatin1(name))) names << step->objectName();
  // Positions are valid only after the layouts have run, which openOrder sees to. The lookups
  // cannot give null, since only names that were found are in the list.
  std::sort(names.begin(), names.end(), [page](const QString& a, const QString& b) {
    return page->orderView()->findChild<QWidget*>(a)->y() < page->orderView()->findChild<QWidget*>(b)->y();
  });
  return names;
}

TEST(OrderHistoryDetails, ShowsTheDateInTheDayMonthYearPattern) {
  // A default-constructed QLocale copies the current default, which is shared by the whole process
  // and so has to be put back at the end.
  const QLocale saved;
  QLocale::setDefault(QLocale::c());
  // Day and hour are padded to two digits: 5 March at 9:07 becomes "05 Mar 2024 09:07".
  EXPECT_EQ(OrderHistoryDetails::orderDate(QDateTime(QDate(2024, 3, 5), QTime(9, 7))),
            QStringLiteral("05 Mar 2024 09:07"));
  EXPECT_EQ(OrderHistoryDetails::orderDate(QDateTime(QDate(2023, 12, 31), QTime(23, 59))),
            QStringLiteral("31 Dec 2023 23:59"));
  QLocale::setDefault(saved);
}

// On a computer in another language the start-up's locale still gives English month names, on
// the page as in its pattern.
TEST(OrderHistoryDetails, DatesAreAmericanEnglishOnAComputerInAnotherLanguage) {
  const QLocale saved;
  // French is made the default first, so that the check cannot pass merely because the computer
  // running it is set to English already.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  useAppLocale();
  EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
  EXPECT_EQ(OrderHistoryDetails::orderDate(QDateTime(QDate(2024, 3, 5), QTime(9, 7))),
            QStringLiteral("05 Mar 2024 09:07"));
  {
    // The inner block destroys the rig and its window before the saved locale returns, so the page
    // lives wholly under the start-up's locale.
    BankTransferRig rig;
    rig.signIn();
    OrderHistoryDetails* page = openOrder(rig, QStringLiteral("77"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->shownOrder().has_value());
    const QString ordered = fact(page, QStringLiteral("Ordered"));
    // The expected text names its locale explicitly, so it doesn't depend on the default under
    // test.
    EXPECT_EQ(ordered, QLocale(QLocale::English, QLocale::UnitedStates)
                           .toString(page->shownOrder()->createdAt, QStringLiteral("dd MMM yyyy HH:mm")));
    // The pattern adds what the equality can't show: an invalid date would give an empty text on
    // both sides and still compare as equal.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                                  "\\d{4} \\d\\d:\\d\\d$"))
                    .match(ordered)
                    .hasMatch())
        << ordered.toStdString();
  }
  QLocale::setDefault(saved);
}

TEST(OrderHistoryDetails, ShowsTheStepsThatTheOrdersStatusAndKindAllow) {
  // Each row holds an order's id, the number of cards beside the main item, and the facts and
  // steps in the order shown. Order 58 has neither "Purchased" nor a payment button, so the
  // absence of the one does not imply the presence of the other.
  const struct {
    const char* id;
    int cards;
    QStringList facts;
    QStringList steps;
  } cases[] = {
      // Unpaid, its items the main one and two others.
      {"6", 2, {"Order Code", "Ordered", "Total"}, {"makePayment"}},
      // Paid, of kind "materials".
      {"77", 1, {"Order Code", "Ordered", "Purchased", "Total"}, {"goToMaterials"}},
      // Paid, of another kind.
      {"8", 0, {"Order Code", "Ordered", "Purchased", "Total"}, {}},
      {"57", 1, {"Order Code", "Ordered", "Total"}, {"makePayment"}},
      {"58", 0, {"Order Code", "Ordered", "Total"}, {}},
      {"59", 1, {"Order Code", "Ordered", "Purchased", "Total"}, {"goToMaterials", "whatsappNote"}},
      // The slug holds the words further on only.
      {"60", 0, {"Order Code", "Ordered", "Purchased", "Total"}, {"goToMaterials"}},
  };
  BankTransferRig rig;
  rig.signIn();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.id);
    OrderHistoryDetails* page = openOrder(rig, QString::fromLatin1(row.id));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->shownOrder().has_value());
    // The main item gets no card: order 6 has three items and so two cards.
    EXPECT_EQ(page->orderView()->findChildren<ItemCard1*>().size(), row.cards);
    EXPECT_EQ(factNames(page), row.facts);
    EXPECT_EQ(nextSteps(page), row.steps);
    EXPECT_EQ(fact(page, QStringLiteral("Order Code")), QStringLiteral("ORD-") + QString::fromLatin1(row.id));
    // The guard matters because fact() gives an empty text for a row that isn't there.
    if (row.facts.contains(QStringLiteral("Purchased"))) {
      EXPECT_EQ(fact(page, QStringLiteral("Purchased")), fact(page, QStringLiteral("Ordered")));
    }
    // Popping brings the router back to where it was, so each case opens its page from the same
    // place.
    rig.router->pop();
  }
}

TEST(OrderHistoryDetails, AnOrderShowsItsKindTitlePriceAndCards) {
  BankTransferRig rig;
  rig.signIn();
  OrderHistoryDetails* page = openOrder(rig, QStringLiteral("6"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->shownOrder().has_value());
  auto* picture = page->orderView()->findChild<StorePicture*>(QStringLiteral("orderKindPicture"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->asset(), QStringLiteral("assets/images/pdf.png"));
  EXPECT_EQ(picture->size(), QSize(48, 48));
  EXPECT_EQ(page->orderView()->findChild<QLabel*>(QStringLiteral("orderMainTitle"))->text(),
            QStringLiteral("JAMB Mathematics booklet"));
  // The main price is that of one item, 1,200, while the total checked below is the whole order's,
  // 3,400.
  EXPECT_EQ(page->orderView()->findChild<QLabel*>(QStringLiteral("orderMainPrice"))->text(),
            QStringLiteral("\u20A61,200.00"));
  const QList<ItemCard1*> cards = page->orderView()->findChildren<ItemCard1*>();
  ASSERT_EQ(cards.size(), 2);
  // The first card is the English booklet although the order's title is the Mathematics one, which
  // shows that the main item was the one left out.
  EXPECT_EQ(cards[0]->titleLabel()->text(), QStringLiteral("JAMB English booklet"));
  EXPECT_EQ(fact(page, QStringLiteral("Total")), QStringLiteral("\u20A63,400.00"));

  // "Make payment" opens the payment of this order.
  auto* pay = page->orderView()->findChild<Button*>(QStringLiteral("makePayment"));
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(pay->size(), QSize(120, 34));
  pay->click();
  EXPECT_EQ(rig.router->currentLocation(), QStringLiteral("/store/payment/6"));
}

TEST(OrderHistoryDetails, GoToMaterialsOpensTheMembersMaterials) {
  BankTransferRig rig;
  rig.signIn();
  OrderHistoryDetails* page = openOrder(rig, QStringLiteral("59"));
  ASSERT_NE(page, nullptr);
  auto* materials = page->orderView()->findChild<Button*>(QStringLiteral("goToMaterials"));
  ASSERT_NE(materials, nullptr);
  EXPECT_EQ(materials->height(), 56);
  // Only the start of the note is compared, so the number that follows it can change without
  // breaking this test.
  EXPECT_TRUE(page->orderView()
                  ->findChild<QLabel*>(QStringLiteral("whatsappNoteText"))
                  ->text()
                  .startsWith(QStringLiteral("If you have not yet been added to the WhatsApp group, kindly save our "
                                             "WhatsApp group's number: ")));
  materials->click();
  EXPECT_EQ(rig.router->currentRouteName(), QStringLiteral("member-materials"));
}

TEST(OrderHistoryDetails, AFailedFetchShowsItsMessageWithoutRetry) {
  BankTransferRig rig;
  rig.signIn();
  // The helper returns here because the error label appears; no order is ever shown.
  OrderHistoryDetails* page = openOrder(rig, QStringLiteral("404404"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->errorLabel()->isVisible());
  EXPECT_EQ(page->errorLabel()->text(), QStringLiteral("Order not found"));
  EXPECT_EQ(page->errorLabel()->alignment(), Qt::AlignCenter);
  // The search covers the whole page and not just the order's view, so a retry button placed
  // beside the message would be found too.
  EXPECT_EQ(page->findChildren<Button*>().size(), 0);
}

TEST(OrderHistoryDetails, ANonDecimalIdAsksNothingAndShowsNothing) {
  BankTransferRig rig;
  rig.signIn();
  // These ids catch lenient parsing: "5x" starts with a digit, "-" is a sign without digits, and
  // "1e3" is a number only to a floating-point parser.
  for (const char* id : {"abc", "5x", "-", "1e3"}) {
    SCOPED_TRACE(id);
    // The page is pushed directly because openOrder waits for an order or an error, and neither
    // comes for such an id.
    auto* page = rig.push<OrderHistoryDetails>(QStringLiteral("/account/order-history/") + QString::fromLatin1(id));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(settled(rig.window.get()));
    EXPECT_FALSE(page->shownOrder().has_value());
    EXPECT_FALSE(page->spinner()->isVisible());
    EXPECT_FALSE(page->errorLabel()->isVisible());
    rig.router->pop();
  }
  // Checked once after the loop, so a single order request made for any of the ids fails the test.
  EXPECT_TRUE(requestsTo(rig.service, "GET", StoreRoutes::kOrderPrefix).empty());
}

TEST(OrderHistoryDetails, AnotherPagesFetchOfAnotherOrderIsNotShown) {
  BankTransferRig rig;
  rig.signIn();
  OrderHistoryDetails* page = openOrder(rig, QStringLiteral("77"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->shownOrder().has_value());
  // The fetch goes through the cubit that the page listens to, so order 5 arrives at a page opened
  // for 77. The page must drop what it showed rather than present another order under its own
  // address.
  awaitTask(rig.orders->getOrder(5));
  EXPECT_FALSE(page->shownOrder().has_value());
  EXPECT_FALSE(page->orderView()->isVisible());
}

// The member's order list and an order's details answer from one table: every order the list
// gives is the order its details fetch gives, so a card and the page it opens never disagree.
TEST(OrderHistoryDetails, TheMembersOrderListAgreesWithEachOrdersDetails) {
  BankTransferRig rig;
  rig.signIn();
  // The member routes go onto the same service that answers the details, which is what makes the
  // two answers comparable.
  member_account_routes::install(rig.service);
  httplib::Client client(rig.service.baseUrl());
  const httplib::Headers token{{"Authorization", "Bearer tok-ada-123"}};
  const auto list = client.Get("/api/orders/member/orders?limit=50", token);
  // The result is false when no answer came at all, and reading its body would then be invalid.
  ASSERT_TRUE(list);
  const auto rows = nlohmann::ordered_json::parse(list->body)["data"]["orders"]["data"];
  // With an empty list the loop would check nothing and the test would still pass.
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    const std::string id = std::to_string(row["id"].get<long long>());
    SCOPED_TRACE(id);
    const auto details = client.Get(StoreRoutes::kOrderPrefix + id, token);
    ASSERT_TRUE(details);
    // The whole order is compared, not chosen fields. Because ordered_json keeps its keys as they
    // were sent, a different order of fields counts as a difference too.
    EXPECT_EQ(nlohmann::ordered_json::parse(details->body)["data"]["order"], row);
  }
  // The paid order of two booklets, as both tell it.
  auto* page = openOrder(rig, QStringLiteral("77"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->shownOrder().has_value());
  EXPECT_EQ(page->shownOrder()->price, 2400);
}

}  // namespace order_details_test
