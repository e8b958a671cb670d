// The cart against the member's paid orders, over a real preference file and the fake service: a
// line checked out with an order that the service shows as paid (the payment confirmed while the
// program was closed) goes at the next start and at sign-in. Only the order recorded with the line
// counts: another member's lines on a shared computer, a line put in again after an earlier
// purchase, a line whose order is unpaid and a line saved before orders were recorded all stay.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/storage/memory_preference_store.h"
#include "core/storage/memory_secret_store.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/domain/usecases/account_lists.h"
#include "features/store/data/models/cart_modal.h"
#include "features/store/paid_cart_items.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "store_fixture.h"

namespace cart_paid_orders_test {

const std::string kOrdersPath = "/api/orders/member/orders";

// A saved line: its item and the orders recorded with it.
struct SavedLine {
  qint64 id = 0;
  QList<qint64> orders;
};

struct PaidOrdersFixture : StoreFixture {
  std::shared_ptr<AuthUserDataLocalSourceImpl> session = std::make_shared<AuthUserDataLocalSourceImpl>(
      std::make_shared<MemoryPreferenceStore>(), std::make_shared<MemorySecretStore>());
  std::shared_ptr<GetAccountOrders> orders = std::make_shared<GetAccountOrders>(
      std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>()));

  PaidOrdersFixture() {
    // Order 8 is paid (its item 5180), order 77 paid with 5181 and 5182 among its items, and order
    // 5, unpaid, for 5186.
    const auto demo = StoreRoutes::demoOrders();
    nlohmann::ordered_json unpaid = demo.at(5);
    unpaid["item"] = StoreRoutes::items()[9];
    unpaid["item_id"] = 5186;
    answerOrders(nlohmann::ordered_json::array({demo.at(8), demo.at(77), unpaid}));
    // The cart as the program left it: four lines in the preference file, three checked out with
    // the orders that paid or are to pay for them, and 5181 saved before orders were recorded.
    save({{5180, {8}}, {5186, {5}}, {5182, {77}}, {5181, {}}});
  }

  // The member's orders as the service lists them.
  void answerOrders(const nlohmann::ordered_json& rows) {
    service.on(
        "GET", kOrdersPath,
        FakeReply::json(200, nlohmann::ordered_json{{"status", 1}, {"data", {{"orders", {{"data", rows}}}}}}.dump()));
  }

  void save(const std::vector<SavedLine>& lines) const {
    CartModal cart;
    for (const SavedLine& saved : lines) {
      CartItemModel line{saved.id, QStringLiteral("Item"), QStringLiteral("putme"), QStringLiteral("putme"), 100.0};
      line.orders = saved.orders;
      cart.items.push_back(line);
      cart.total += line.price;
    }
    cart.count = cart.items.size();
    preferences()->setString(CartLocalDataSource::kCart, QString::fromStdString(cart.toJson().dump()));
  }

  void signIn(qint64 userId = 70) {
    UserModel member;
    member.userId = userId;
    awaitTask(session->storeUserData(member, kStoreToken));
  }

  std::unique_ptr<CartCubit> start() {
    CartCubit::PaidOrders paidOrders = [this] { return paidOrderIds(session, orders); };
    return std::make_unique<CartCubit>(preferences(), std::move(paidOrders));
  }

  static std::vector<qint64> idsOf(const CartCubit& cart) {
    std::vector<qint64> ids;
    for (const CartLine& line : cart.cart().items) ids.push_back(line->id);
    return ids;
  }
  std::vector<qint64> savedIds() const {
    const auto saved = Json::parse(preferences()->getString(CartLocalDataSource::kCart).value_or("null").toStdString());
    std::vector<qint64> ids;
    for (const auto& line : saved["items"]) ids.push_back(line["id"].get<qint64>());
    return ids;
  }
};

TEST(CartPaidOrders, AtStartTheLinesOfPaidOrdersGoAndTheOthersStay) {
  PaidOrdersFixture f;
  ASSERT_EQ(StoreRoutes::items()[9]["id"], 5186);
  ASSERT_EQ(f.savedIds(), (std::vector<qint64>{5180, 5186, 5182, 5181}));
  f.signIn();
  auto cart = f.start();
  ASSERT_TRUE(eventually([&] { return f.requestsFor(kOrdersPath).size() == 1 && !cart->checking(); }));
  // 5180 and 5182 were checked out with orders 8 and 77, both paid; 5186's order is unpaid, and
  // 5181 has no order recorded (though a paid order holds its item).
  EXPECT_EQ(PaidOrdersFixture::idsOf(*cart), (std::vector<qint64>{5186, 5181}));
  EXPECT_EQ(cart->cart().total, 200.0);
  EXPECT_EQ(f.savedIds(), (std::vector<qint64>{5186, 5181}));
  // What stays keeps its record.
  EXPECT_EQ(cart->cart().items.front()->orders, QList<qint64>{5});
}

TEST(CartPaidOrders, AGuestsCartIsCheckedAtSignIn) {
  PaidOrdersFixture f;
  auto cart = f.start();
  ASSERT_EQ(cart->cart().count, 4);
  // A guest has no orders to ask for.
  awaitTask(cart->dropPaidLines());
  EXPECT_TRUE(f.requestsFor(kOrdersPath).empty());
  EXPECT_EQ(cart->cart().count, 4);

  f.signIn();
  awaitTask(cart->dropPaidLines());
  EXPECT_EQ(f.requestsFor(kOrdersPath).size(), 1u);
  EXPECT_EQ(PaidOrdersFixture::idsOf(*cart), (std::vector<qint64>{5186, 5181}));
  EXPECT_EQ(f.savedIds(), (std::vector<qint64>{5186, 5181}));
}

TEST(CartPaidOrders, OrdersThatCannotBeHadLeaveTheCartAsItIs) {
  PaidOrdersFixture f;
  f.service.on("GET", kOrdersPath, FakeReply::json(500, R"({"message":"Server Error"})"));
  auto cart = f.start();
  ASSERT_EQ(cart->cart().count, 4);
  f.signIn();
  awaitTask(cart->dropPaidLines());
  EXPECT_EQ(f.requestsFor(kOrdersPath).size(), 1u);
  EXPECT_EQ(PaidOrdersFixture::idsOf(*cart), (std::vector<qint64>{5180, 5186, 5182, 5181}));
  EXPECT_EQ(f.savedIds(), (std::vector<qint64>{5180, 5186, 5182, 5181}));
}

// On a shared computer: member A checked out 5180 with order 9001, unpaid yet; member B, whose own
// paid order 8 holds the same item, signs in. A's line is not B's purchase.
TEST(CartPaidOrders, AnotherMembersSignInKeepsTheFirstMembersLine) {
  PaidOrdersFixture f;
  f.save({{5180, {9001}}, {5177, {}}});
  auto cart = f.start();
  ASSERT_EQ(cart->cart().count, 2);
  f.signIn(71);
  awaitTask(cart->dropPaidLines());
  EXPECT_EQ(f.requestsFor(kOrdersPath).size(), 1u);
  EXPECT_EQ(PaidOrdersFixture::idsOf(*cart), (std::vector<qint64>{5180, 5177}));
  EXPECT_EQ(f.savedIds(), (std::vector<qint64>{5180, 5177}));
}

// The member bought 5180 with order 8 long ago and puts it in the cart again to buy it once more.
TEST(CartPaidOrders, ALinePutInAgainAfterAnEarlierPurchaseStays) {
  PaidOrdersFixture f;
  f.save({});
  f.signIn();
  auto cart = f.start();
  ASSERT_EQ(cart->cart().count, 0);
  ASSERT_TRUE(cart->addItem(
      CartItemModel{5180, QStringLiteral("Item"), QStringLiteral("putme"), QStringLiteral("putme"), 100.0}));
  awaitTask(cart->dropPaidLines());
  EXPECT_EQ(f.requestsFor(kOrdersPath).size(), 1u);
  EXPECT_EQ(PaidOrdersFixture::idsOf(*cart), (std::vector<qint64>{5180}));
  // And at the next start.
  cart.reset();
  auto next = f.start();
  ASSERT_TRUE(eventually([&] { return f.requestsFor(kOrdersPath).size() == 2u && !next->checking(); }));
  EXPECT_EQ(PaidOrdersFixture::idsOf(*next), (std::vector<qint64>{5180}));
}

}  // namespace cart_paid_orders_test
