// The cart over a real preference file: what "CART" holds after each change, the count as the
// number of lines, removal by identity, and what a restart brings back.
#include <gtest/gtest.h>

#include "features/store/presentation/cubit/cart_cubit.h"
#include "store_fixture.h"

namespace cart_test {

// Checks a cart in two places at once: the lines, count and total held by CartCubit, and the text
// it keeps under one key in a real preference file. Each entry of kRows is a named case that
// Cart.Holds runs on a fresh CartFixture. A case calls start() to load a cart from the file,
// changes it, and compares both sides; calling start() again stands for a restart, since only the
// file links the two carts.
CartItemModel line(qint64 id, const QString& type, double price, const QString& title = QStringLiteral("Item")) {
  return CartItemModel{id, title, type, type, price};
}

// The directory is declared before the store because the store's path comes from it; members are
// destroyed in reverse, so the store goes before its directory.
struct CartFixture {
  TestDir dir;
  std::shared_ptr<PreferenceStore> preferences =
      std::make_shared<SettingsPreferenceStore>(dir.filePath(QStringLiteral("preferences.ini")));

  // A new holder over the same file, as after a restart.
  std::unique_ptr<CartCubit> start() const { return std::make_unique<CartCubit>(preferences); }
  std::optional<QString> saved() const { return preferences->getString(CartLocalDataSource::kCart); }
  // A missing key is read as JSON null and so does not throw in the parser.
  Json savedJson() const { return Json::parse(saved().value_or(QStringLiteral("null")).toStdString()); }
};

struct Row {
  // Becomes part of the gtest name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(CartFixture&)> check;
};

class Cart : public ::testing::TestWithParam<Row> {};

TEST_P(Cart, Holds) {
  CartFixture f;
  // An ASSERT inside a case returns from its lambda only, which is enough because nothing follows
  // this call.
  GetParam().check(f);
}

const Row kRows[] = {
    {"TheFirstLineIsSavedWithItsPriceCountAndTotal",
     [](CartFixture& f) {
       auto cart = f.start();
       EXPECT_EQ(cart->cart(), CartInitial::initial());
       EXPECT_TRUE(cart->addItem(line(5181, QStringLiteral("materials"), 1500.0)));
       EXPECT_EQ(cart->cart().count, 1);
       EXPECT_EQ(cart->cart().total, 1500.0);
       const Json saved = f.savedJson();
       ASSERT_EQ(saved["items"].size(), 1u);
       // The type is checked apart from the value, as an integer 1500 would also compare equal to
       // 1500.0.
       EXPECT_TRUE(saved["items"][0]["price"].is_number_float());
       EXPECT_EQ(saved["items"][0]["price"], 1500.0);
       EXPECT_EQ(saved["count"], 1);
       EXPECT_TRUE(saved["total"].is_number_float());
       EXPECT_EQ(saved["total"], 1500.0);
       // Pins the exact text, including the order of the keys and the decimal point.
       EXPECT_EQ(f.saved()->toStdString(),
                 R"({"items":[{"id":5181,"type":"materials","typeAsset":"materials","title":"Item","price":1500.0}],)"
                 R"("count":1,"total":1500.0})");
     }},
    {"ASecondLineOfOneIdIsRefusedWhateverItsKind",
     [](CartFixture& f) {
       auto cart = f.start();
       ASSERT_TRUE(cart->addItem(line(12, QStringLiteral("materials"), 900.0)));
       const CartInitial before = cart->cart();
       const std::optional<QString> saved = f.saved();
       // Title and price differ here, and the kind differs below; the id alone decides, and a
       // refused line neither changes the cart nor rewrites the file.
       EXPECT_FALSE(cart->addItem(line(12, QStringLiteral("materials"), 100.0, QStringLiteral("Other"))));
       // A catalogue item that happens to share a material's id.
       EXPECT_FALSE(cart->addItem(line(12, QStringLiteral("putme"), 2500.0)));
       EXPECT_EQ(cart->cart(), before);
       EXPECT_EQ(f.saved(), saved);
     }},
    {"RemovingTheOnlyLineSavesTheEmptyCart",
     [](CartFixture& f) {
       auto cart = f.start();
       cart->addItem(line(5177, QStringLiteral("whats_app_group"), 1000.0));
       cart->removeItem(cart->cart().items.front());
       EXPECT_EQ(cart->cart().count, 0);
       EXPECT_TRUE(cart->cart().items.isEmpty());
       EXPECT_EQ(cart->cart().total, 0.0);
       // Removing the last line still writes a cart, an empty one, while clear() takes the key
       // away altogether.
       EXPECT_EQ(f.saved()->toStdString(), R"({"items":[],"count":0,"total":0.0})");
     }},
    {"ARemovedOrForeignLineChangesNothingAndTheCountIsTheNumberOfLines",
     [](CartFixture& f) {
       auto cart = f.start();
       cart->addItem(line(1, QStringLiteral("materials"), 100.0));
       cart->addItem(line(2, QStringLiteral("putme"), 250.0));
       // Holds its own pointer to the line, so the second removal passes a line that still exists
       // but is no longer in the cart. The total drops once, from 350 to 250.
       const CartLine first = cart->cart().items.front();
       cart->removeItem(first);
       cart->removeItem(first);
       // The same values in another object are not a line of this cart.
       cart->removeItem(std::make_shared<const CartItemModel>(*cart->cart().items.front()));
       EXPECT_EQ(cart->cart().count, 1);
       EXPECT_EQ(cart->cart().total, 250.0);
       EXPECT_EQ(f.savedJson()["count"], 1);
       EXPECT_EQ(f.savedJson()["items"].size(), 1u);
     }},
    {"ARestartBringsTheLinesBackWithTheirKindForTheCheckout",
     [](CartFixture& f) {
       {
         auto cart = f.start();
         cart->addItem(line(5177, QStringLiteral("whats_app_group"), 1000.0, QStringLiteral("WhatsApp group")));
         cart->addItem(line(31, QStringLiteral("materials"), 1500.5));
       }
       const std::optional<QString> saved = f.saved();
       auto cart = f.start();
       const CartInitial& restored = cart->cart();
       ASSERT_EQ(restored.count, 2);
       EXPECT_EQ(restored.total, 2500.5);
       const CartItemModel& group = *restored.items[0];
       EXPECT_EQ(group.id, 5177);
       EXPECT_EQ(group.title, "WhatsApp group");
       EXPECT_EQ(group.type, "whats_app_group");
       EXPECT_EQ(group.typeAsset, "whats_app_group");
       // Kinds such as whats_app_group are written as "shop", with the real kind kept in
       // typeAsset, from which loading restores the type; materials keeps its own name.
       EXPECT_EQ(group.toJson()["type"], "shop");
       EXPECT_EQ(group.toJson()["typeAsset"], "whats_app_group");
       EXPECT_EQ(restored.items[1]->type, "materials");
       EXPECT_EQ(f.saved(), saved);  // loading writes nothing
     }},
    {"TheLoadedCountIsTheNumberOfSavedLines",
     [](CartFixture& f) {
       // The saved count of 5 disagrees with the two lines. Loading counts the lines and gives 2,
       // so a removal leaves 1 and not 4.
       f.preferences->setString(
           CartLocalDataSource::kCart,
           QStringLiteral(R"({"items":[{"id":1,"type":"shop","typeAsset":"putme","title":"A","price":10.0},)"
                          R"({"id":2,"type":"materials","typeAsset":"materials","title":"B","price":5.0}],)"
                          R"("count":5,"total":15.0})"));
       auto cart = f.start();
       EXPECT_EQ(cart->cart().count, 2);
       EXPECT_EQ(cart->cart().items[0]->type, "putme");
       cart->removeItem(cart->cart().items[0]);
       EXPECT_EQ(cart->cart().count, 1);
     }},
    {"AnUnreadableSavedCartStartsEmptyAndStaysUntilTheNextChange",
     [](CartFixture& f) {
       // The second text is valid JSON but lacks the total, which is enough to make the whole cart
       // unreadable.
       for (const QString& broken : {QStringLiteral("not json"), QStringLiteral(R"({"items":[],"count":0})")}) {
         f.preferences->setString(CartLocalDataSource::kCart, broken);
         auto cart = f.start();
         EXPECT_EQ(cart->cart(), CartInitial::initial());
         // Starting must not overwrite text it could not read.
         EXPECT_EQ(f.saved(), broken);
       }
     }},
    {"ClearRemovesTheSavedCartForTheNextStartToo",
     [](CartFixture& f) {
       {
         auto cart = f.start();
         cart->addItem(line(1, QStringLiteral("materials"), 100.0));
         cart->clear();
         EXPECT_EQ(cart->cart(), CartInitial::initial());
       }
       EXPECT_FALSE(f.preferences->containsKey(CartLocalDataSource::kCart));
       EXPECT_EQ(f.start()->cart(), CartInitial::initial());
     }},
};

INSTANTIATE_TEST_SUITE_P(Store, Cart, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace cart_test
