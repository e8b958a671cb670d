// The cart against the member's paid orders, over a real preference file and the fake service: a
// line whose payment the service confirmed while the program was closed goes at the next start
// and at sign-in; a line still unpaid, or with no order, stays.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/storage/memory_preference_store.h"
#include "core/storage/memory_secret_store.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/domain/usecases/account_lists.h"
#include "features/store/paid_cart_items.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "store_fixture.h"

namespace cart_paid_orders_test {

const std::string kOrdersPath = "/api/orders/member/orders";

struct PaidOrdersFixture : StoreFixture {
  std::shared_ptr<AuthUserDataLocalSourceImpl> session = std::make_shared<AuthUserDataLocalSourceImpl>(
      std::make_shared<MemoryPreferenceStore>(), std::make_shared<MemorySecretStore>());
  std::shared_ptr<GetAccountOrders> orders = std::make_shared<GetAccountOrders>(
      std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>()));

  PaidOrdersFixture() {
    // Order 8 is paid (its item 5180), order 77 paid with 5181 and 5182 among its items, and an
    // unpaid order for 5186.
    const auto demo = StoreRoutes::demoOrders();
    nlohmann::ordered_json unpaid = demo.at(5);
    unpaid["item"] = StoreRoutes::items()[9];
    unpaid["item_id"] = 5186;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array({demo.at(8), demo.at(77), unpaid});
    service.on(
        "GET", kOrdersPath,
        FakeReply::json(200, nlohmann::ordered_json{{"status", 1}, {"data", {{"orders", {{"data", rows}}}}}}.dump()));
    // The cart as the program left it: three lines in the preference file.
    CartCubit before(preferences());
    for (const qint64 id : {qint64(5180), qint64(5186), qint64(5182)})
      before.addItem(
          CartItemModel{id, QStringLiteral("Item"), QStringLiteral("putme"), QStringLiteral("putme"), 100.0});
  }

  void signIn() {
    UserModel member;
    member.userId = 70;
    awaitTask(session->storeUserData(member, kStoreToken));
  }

  std::unique_ptr<CartCubit> start() {
    CartCubit::PaidItems paidItems = [this] { return paidCartItemIds(session, orders); };
    return std::make_unique<CartCubit>(preferences(), std::move(paidItems));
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

TEST(CartPaidOrders, AtStartAPaidLineGoesAndTheOthersStay) {
  PaidOrdersFixture f;
  ASSERT_EQ(StoreRoutes::items()[9]["id"], 5186);
  ASSERT_EQ(f.savedIds(), (std::vector<qint64>{5180, 5186, 5182}));
  f.signIn();
  auto cart = f.start();
  ASSERT_TRUE(eventually([&] { return f.requestsFor(kOrdersPath).size() == 1 && cart->cart().count < 3; }));
  // 5180 is a paid order's item, 5182 among a paid order's items; 5186's order is unpaid.
  EXPECT_EQ(PaidOrdersFixture::idsOf(*cart), (std::vector<qint64>{5186}));
  EXPECT_EQ(cart->cart().count, 1);
  EXPECT_EQ(cart->cart().total, 100.0);
  EXPECT_EQ(f.savedIds(), (std::vector<qint64>{5186}));
}

TEST(CartPaidOrders, AGuestsCartIsCheckedAtSignIn) {
  PaidOrdersFixture f;
  auto cart = f.start();
  // A guest has no orders to ask for.
  ASSERT_EQ(cart->cart().count, 3);
  awaitTask(cart->dropPaidLines());
  EXPECT_TRUE(f.requestsFor(kOrdersPath).empty());
  EXPECT_EQ(cart->cart().count, 3);

  f.signIn();
  awaitTask(cart->dropPaidLines());
  EXPECT_EQ(f.requestsFor(kOrdersPath).size(), 1u);
  EXPECT_EQ(PaidOrdersFixture::idsOf(*cart), (std::vector<qint64>{5186}));
  EXPECT_EQ(f.savedIds(), (std::vector<qint64>{5186}));
}

TEST(CartPaidOrders, OrdersThatCannotBeHadLeaveTheCartAsItIs) {
  PaidOrdersFixture f;
  f.service.on("GET", kOrdersPath, FakeReply::json(500, R"({"message":"Server Error"})"));
  auto cart = f.start();
  f.signIn();
  awaitTask(cart->dropPaidLines());
  EXPECT_EQ(f.requestsFor(kOrdersPath).size(), 1u);
  EXPECT_EQ(PaidOrdersFixture::idsOf(*cart), (std::vector<qint64>{5180, 5186, 5182}));
  EXPECT_EQ(f.savedIds(), (std::vector<qint64>{5180, 5186, 5182}));
}

}  // namespace cart_paid_orders_test
