// Checkout, one order's fetch and a card payment's verification over the demo store: what goes
// out, what a reply is read as, and which states the app-wide holder publishes.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QObject>
#include <QTimeZone>

#include "features/store/data/store_apis.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "store_fixture.h"
#include "support/captured_messages.h"

namespace store_order_test {

// The holder with every state it publishes, in order.
struct OrderHolder {
  // Copies the state at every change, so rows can check the whole sequence and not just where it
  // ended. The connection is tied to `context`, which is declared after the cubit and therefore
  // goes before it, ending the recording first. Create the holder before the call whose states are
  // to be seen.
  explicit OrderHolder(StoreFixture& f)
      : cubit(std::make_shared<CreateOrder>(f.repository), std::make_shared<GetOrder>(f.repository),
              std::make_shared<VerifyOrder>(f.repository)) {
    QObject::connect(&cubit, &StateNotifier::changed, &context, [this] { published.push_back(cubit.state()); });
  }
  StoreOrderCubit cubit;
  QObject context;
  std::vector<StoreOrderState> published;
};

// Puts the same text in the line's type and its asset type, so a difference between the two in the
// sent request was made by the sending code.
CartItemModel line(qint64 id, const QString& type, double price) {
  return CartItemModel{id, QStringLiteral("Line %1").arg(id), type, type, price};
}

std::string orderReply(const Json& order) { return Json{{"status", 1}, {"data", {{"order", order}}}}.dump(); }

// Order 5 of the demo store, as the service sends it; rows change or drop keys of it.
Json demoOrder() {
  // Built anew on each call, so a row can drop or change keys without affecting later uses.
  Json order{{"items", Json::array()},
             {"payments", Json::array({"flutterwave"})},
             {"id", 5},
             {"item_type", "materials"},
             {"item_id", 5181},
             {"order_code", "ORD-5"},
             {"user_id", 70},
             {"name", "Ada Obi"},
             {"email", "ada@example.com"},
             {"phone", "08030000000"},
             {"price", 1200.5},
             {"payment_status", "unpaid"},
             {"order_status", "pending"},
             {"created_at", 1733000000},
             {"created_by", 70},
             {"item", {{"id", 5181}, {"price", 1200.5}}}};
  return order;
}

// The path is fixed to order 5, and the reply replaces the demo store's; a row can call this
// repeatedly with changed orders.
Result<OrderEntity> fetchOrder(StoreFixture& f, const Json& order) {
  f.service.on("GET", "/api/orders/multi/5", FakeReply::json(200, orderReply(order)));
  return awaitTask(f.repository->getOrder(5));
}

// Returns once the verification has run to its end, so its states are already in `published`.
void verify(OrderHolder& holder, const QString& code, const QString& transaction) {
  awaitTask(holder.cubit.verifyOrder(code, transaction, QStringLiteral("flutterwave")));
}

// The fallback text matches no real message, so an unexpected success shows up as a readable
// mismatch.
QString verifyFailure(const OrderHolder& holder) {
  const auto* failed = std::get_if<StoreOrderVerifyFailed>(&holder.cubit.state());
  return failed ? failed->message : QStringLiteral("(not failed)");
}

struct Row {
  const char* name;
  std::function<void(StoreFixture&)> check;
};

class StoreOrders : public ::testing::TestWithParam<Row> {};

// A new fixture per row also resets the demo store, whose new orders start from kFirstNewOrder.
TEST_P(StoreOrders, Hold) {
  StoreFixture f;
  GetParam().check(f);
}

const Row kRows[] = {
    {"ACheckoutSendsTheLinesAsOneItemsFieldInCartOrder",
     [](StoreFixture& f) {
       OrderHolder holder(f);
       // Neither sorted by id nor grouped by type, so a reordering on the way out would show.
       CreateOrderParam param{{line(5177, QStringLiteral("whats_app_group"), 1000.0),
                               line(31, QStringLiteral("materials"), 1500.0), line(5180, QStringLiteral("shop"), 0)}};
       awaitTask(holder.cubit.createOrder(std::move(param)));
       ASSERT_EQ(holder.published.size(), 2u);
       // No product id was passed to createOrder, so the loading state carries 0.
       EXPECT_EQ(std::get<StoreOrderLoading>(holder.published[0]).id, 0);
       EXPECT_EQ(std::get<StoreOrderCreated>(holder.published[1]).orderId, StoreRoutes::kFirstNewOrder);
       const RecordedRequest request = f.requestsFor(StoreRoutes::kCheckoutPath).at(0);
       EXPECT_EQ(request.header("Authorization"), "Bearer " + kStoreToken.toStdString());
       EXPECT_EQ(request.header("Accept"), "application/json");
       EXPECT_EQ(request.body.rfind("items=", 0), 0u);
       // The body is form-encoded, so a bare & would start a second field; one inside the value
       // would be escaped.
       EXPECT_EQ(request.body.find('&'), std::string::npos);  // one field only
       ASSERT_EQ(f.routes.checkouts().size(), 1u);
       // The group's line goes out with type "shop" but keeps its own asset type, while
       // "materials" stays as it is. Whole prices keep their decimal point, as in 0.0. The text is
       // compared literally, so the order of the keys counts too.
       EXPECT_EQ(f.routes.checkouts()[0],
                 R"([{"id":5177,"type":"shop","typeAsset":"whats_app_group","title":"Line 5177","price":1000.0},)"
                 R"({"id":31,"type":"materials","typeAsset":"materials","title":"Line 31","price":1500.0},)"
                 R"({"id":5180,"type":"shop","typeAsset":"shop","title":"Line 5180","price":0.0}])");
       // The new order can be fetched at once.
       const Result<OrderEntity> order = awaitTask(f.repository->getOrder(StoreRoutes::kFirstNewOrder));
       ASSERT_TRUE(order.has_value()) << order.error().message.toStdString();
       EXPECT_EQ(order->items.size(), 3);
     }},
    {"ACheckoutStartedByAProductShowsItsIdWhileLoading",
     [](StoreFixture& f) {
       OrderHolder holder(f);
       // 42 is the product the checkout started from and is separate from the line's id 5181.
       awaitTask(holder.cubit.createOrder(CreateOrderParam{{line(5181, QStringLiteral("shop"), 0)}}, 42));
       EXPECT_EQ(std::get<StoreOrderLoading>(holder.published.at(0)).id, 42);
     }},
    {"ACheckoutAnsweredWithAnythingBut200IsRefused",
     [](StoreFixture& f) {
       OrderHolder holder(f);
       // Both replies have status 201. The first shows the service's message, the second the fixed
       // text, although it even carries an order id.
       for (const auto& [body, message] :
            {std::pair{std::string(R"({"message":"Out of stock"})"), "Out of stock"},
             std::pair{std::string(R"({"data":{"order_id":9}})"), "Something went wrong"}}) {
         f.service.on("POST", StoreRoutes::kCheckoutPath, FakeReply::json(201, body));
         awaitTask(holder.cubit.createOrder(CreateOrderParam{{line(1, QStringLiteral("materials"), 1)}}));
         EXPECT_EQ(std::get<StoreOrderError>(holder.cubit.state()).message, message);
       }
     }},
    {"AnOrderIsReadWithItsPaymentsDateAndPrice",
     [](StoreFixture& f) {
       Json order = demoOrder();
       order.erase("payments");
       // Sent without decimals to check that a whole number is accepted where the demo order has
       // 1200.5.
       order["price"] = 2500;
       // Seconds since 1970: 1700000000 is 14 November 2023, 22:13:20 UTC.
       order["created_at"] = 1700000000;
       const Result<OrderEntity> read = fetchOrder(f, order);
       ASSERT_TRUE(read.has_value()) << read.error().message.toStdString();
       EXPECT_TRUE(read->payments.isEmpty());
       EXPECT_EQ(read->price, 2500.0);
       EXPECT_EQ(read->createdAt.timeSpec(), Qt::LocalTime);
       // Converted to UTC before comparing, so the result does not depend on the time zone of the
       // machine.
       EXPECT_EQ(read->createdAt.toUTC(), QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), QTimeZone::utc()));
       // Entries may be numbers: 5 is read as the text "5" and does not fail the order.
       order["payments"] = Json::array({5, "transfer"});
       EXPECT_EQ(fetchOrder(f, order)->payments, (QList<QString>{"5", "transfer"}));
     }},
    {"AnOrderWithoutItsItemOrWithAMistypedFieldIsUnreadable",
     [](StoreFixture& f) {
       Json order = demoOrder();
       order.erase("item");
       EXPECT_EQ(fetchOrder(f, order).error().message, "Unexpected Error");
       order = demoOrder();
       // Text is not converted here: "70" in place of 70 makes the order unreadable.
       order["user_id"] = "70";
       EXPECT_EQ(fetchOrder(f, order).error().message, "Unexpected Error");
       // The demo order whose item is gone.
       EXPECT_EQ(awaitTask(f.repository->getOrder(78)).error().message, "Unexpected Error");
       // Here 404 is the id of an order the demo store does not have. The failure carries a fuller
       // text than the plain "Not found" for the status.
       EXPECT_EQ(awaitTask(f.repository->getOrder(404)).error().message, "Order not found");
     }},
    {"TheDemoOrdersReachTheHolderWithTheIdAskedFor",
     [](StoreFixture& f) {
       OrderHolder holder(f);
       awaitTask(holder.cubit.getOrder(6));
       ASSERT_EQ(holder.published.size(), 2u);
       // While loading, the id is 0 and not the 6 asked for; the id comes with the fetched state.
       EXPECT_EQ(std::get<StoreOrderLoading>(holder.published[0]).id, 0);
       const auto& fetched = std::get<StoreOrderFetched>(holder.published[1]);
       EXPECT_EQ(fetched.id, 6);
       EXPECT_EQ(fetched.order.items.size(), 3);
       EXPECT_TRUE(fetched.order.payments.isEmpty());
       awaitTask(holder.cubit.getOrder(8));
       EXPECT_EQ(std::get<StoreOrderFetched>(holder.cubit.state()).order.payments, (QList<QString>{"5", "paystack"}));
       EXPECT_EQ(std::get<StoreOrderFetched>(holder.cubit.state()).order.orderStatus, "processing");
       // Fetching an order sends the member's token, which the catalogue requests leave out.
       EXPECT_EQ(f.requestsFor("/api/orders/multi/8").at(0).header("Authorization"),
                 "Bearer " + kStoreToken.toStdString());
     }},
    {"AFetchAnsweredAfterALaterFetchIsDropped",
     [](StoreFixture& f) {
       OrderHolder holder(f);
       f.routes.hold(StoreRoutes::orderKey(5));
       // Kept as a task and not awaited, so that a second fetch can start while the first is held.
       QCoro::Task<> five = holder.cubit.getOrder(5);
       // Makes sure that the request for 5 has reached the service before 6 is asked for;
       // otherwise the order of the two would be open.
       ASSERT_TRUE(eventually([&] { return f.routes.heldCount(StoreRoutes::orderKey(5)) == 1; }));
       awaitTask(holder.cubit.getOrder(6));
       f.routes.release(StoreRoutes::orderKey(5));
       // Lets the late reply run all the way through the holder before the state is checked.
       awaitTask(std::move(five));
       EXPECT_EQ(std::get<StoreOrderFetched>(holder.cubit.state()).id, 6);
       EXPECT_EQ(std::get<StoreOrderFetched>(holder.cubit.state()).order.orderCode, "ORD-6");
       // Looks through the whole history, since order 5 must not have been published even for a
       // moment.
       for (const StoreOrderState& state : holder.published) {
         if (const auto* fetched = std::get_if<StoreOrderFetched>(&state)) {
           EXPECT_EQ(fetched->id, 6);
         }
       }
     }},
    {"AVerificationCountsOnlyWhenTheServiceDoesNotRefuseIt",
     [](StoreFixture& f) {
       OrderHolder holder(f);
       verify(holder, QStringLiteral("ORD-5"), QStringLiteral("FLW-OK-77"));
       ASSERT_EQ(holder.published.size(), 2u);
       EXPECT_TRUE(holds<StoreOrderVerifyLoading>(holder.published[0]));
       EXPECT_TRUE(holds<StoreOrderVerified>(holder.published[1]));
       // The helper tells verification states apart from the rest: true for a verified order,
       // false for an order that is loading.
       EXPECT_TRUE(isStoreOrderVerify(holder.published[1]));
       EXPECT_FALSE(isStoreOrderVerify(StoreOrderState(StoreOrderLoading{})));
       verify(holder, QStringLiteral("ORD-5"), QStringLiteral("FORGED-77"));
       EXPECT_EQ(verifyFailure(holder), "The payment could not be verified");
       const std::string callback = "/api/orders/flutterwave/callback/ORD-5";
       // Each entry is a status, a body and the failure expected, with an empty text meaning
       // success. Status 200 passes with `status` 1 or with none at all, but `status` 0 refuses
       // the payment despite the 200.
       for (const auto& [status, body, message] :
            {std::tuple{200, std::string(R"({"status":1})"), ""}, std::tuple{200, std::string("{}"), ""},
             std::tuple{200, std::string(R"({"status":0})"), "Unexpected Error"},
             std::tuple{404, std::string("{}"), "Not found"}}) {
         f.service.on("POST", callback, FakeReply::json(status, body));
         verify(holder, QStringLiteral("ORD-5"), QStringLiteral("FLW-OK-1"));
         // Tests the first character: an empty text ends right there, so those entries expect a
         // verified state.
         if (*message)
           EXPECT_EQ(verifyFailure(holder), message) << body;
         else
           EXPECT_TRUE(holds<StoreOrderVerified>(holder.cubit.state())) << body;
       }
     }},
    {"TheVerificationAddressKeepsTheCodeInOneSegmentAndTheIdOutOfTheLog",
     [](StoreFixture& f) {
       // Only the end of the address is compared, because the host and port are those of the
       // running fake service.
       EXPECT_TRUE(StoreApis::verifyOrder(QStringLiteral("ORD-1"), QStringLiteral("77"), QStringLiteral("flutterwave"))
                       .toString()
                       .endsWith(QStringLiteral("/api/orders/flutterwave/callback/ORD-1?transaction_id=77")));
       EXPECT_TRUE(StoreApis::getOrder(5).toString().endsWith(QStringLiteral("/api/orders/multi/5")));
       OrderHolder holder(f);
       {
         // The block ends this capture before the second one starts below.
         CapturedMessages quiet;
         verify(holder, QStringLiteral("ORD-1"), QStringLiteral("FLW-OK-77"));
         EXPECT_FALSE(quiet.contains(QStringLiteral("callback")));  // the trace is off by default
       }
       const RecordedRequest plain = f.service.requests().back();
       EXPECT_EQ(plain.target, "/api/orders/flutterwave/callback/ORD-1?transaction_id=FLW-OK-77");
       // The transaction id goes out twice, in the address and in the body.
       EXPECT_EQ(plain.body, "receipt_data=FLW-OK-77");
       // Filter rules apply to the whole process, so they are cleared again right after the traced
       // call, before anything is checked.
       QLoggingCategory::setFilterRules(QStringLiteral("kelvora.store.orders.debug=true"));
       CapturedMessages traced;
       // Left as they are, the slash would split the code into two path segments, the question
       // mark would start the query early, and the & would add a parameter `x`.
       verify(holder, QStringLiteral("A/B?c=1"), QStringLiteral("FLW-OK-9&x=1"));
       QLoggingCategory::setFilterRules(QString());
       const RecordedRequest odd = f.service.requests().back();
       // The code becomes A%2FB%3Fc%3D1, a single segment, and the id becomes FLW-OK-9%26x%3D1, a
       // single value.
       EXPECT_EQ(odd.target, "/api/orders/flutterwave/callback/A%2FB%3Fc%3D1?transaction_id=FLW-OK-9%26x%3D1");
       EXPECT_TRUE(traced.contains(QStringLiteral("/api/orders/flutterwave/callback/A%2FB%3Fc%3D1")));
       // The trace shows the path with the order's code, but the transaction id must not appear in
       // it in any form that keeps its opening letters.
       EXPECT_FALSE(traced.contains(QStringLiteral("FLW-OK")));
     }},
};

// As the row names end up in the test names, two rows with one name would be refused when the
// tests are registered.
INSTANTIATE_TEST_SUITE_P(Store, StoreOrders, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace store_order_test
