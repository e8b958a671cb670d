// The catalogue and its offline copy over the fake service and a real SQLite file: the reader's
// rules, the service call, the copy's order and row ids, and the two holders.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "features/store/data/models/shop_item_mapper.h"
#include "features/store/presentation/bloc/store_data_bloc.h"
#include "features/store/presentation/cubit/store_item_cubit.h"
#include "store_fixture.h"

namespace store_catalogue_test {

// Runs a table of named checks, each against a StoreFixture of its own, so replies, database file
// and connectivity switch start anew for every row. A row usually scripts the service, loads
// through the repository with fetch, and then compares the returned items with the stored rows or
// with the copy read while disconnected. The last rows put StoreItemCubit and StoreDataBloc on top
// of the same sources. A reply has to be in place before the fetch that is meant to receive it.
const QString kOccurred = QStringLiteral("An unexpected error occurred ");

// The double braces round "items" matter: they make `data` an object with one key, where single
// braces would make it a two-element array.
std::string itemsReply(const Json& items) { return Json{{"status", 1}, {"data", {{"items", items}}}}.dump(); }

// Holds just the two fields the reader insists on, so whatever else an item shows after a fetch is
// a default.
Json bareItem(qint64 id, double price = 100) { return Json{{"id", id}, {"price", price}}; }

// The fetch's outcome while connected: the ids fetched, or the failure's text.
Result<QList<ShopItem>> fetch(StoreFixture& f) { return awaitTask(f.repository->getStoreItems()); }

// Takes the place of the demo store's answer and of any earlier one for this path, so a row can
// call it again between fetches.
void serve(StoreFixture& f, const Json& items) {
  f.service.on("GET", StoreRoutes::kStoreDataPath, FakeReply::json(200, itemsReply(items)));
}

// Compares by `itemId` because `id` changes meaning between a connected and an offline read.
QList<qint64> itemIds(const QList<ShopItem>& items) {
  QList<qint64> ids;
  for (const ShopItem& item : items) ids << item.itemId;
  return ids;
}

// Switches the connection back on before checking, so the rest of the row is connected even if the
// read failed. A failure also returns an empty list, which could match an expected empty copy; the
// EXPECT_TRUE is what tells the two apart.
QList<qint64> offlineIds(StoreFixture& f) {
  f.connection->online = false;
  const Result<QList<ShopItem>> copy = fetch(f);
  f.connection->online = true;
  EXPECT_TRUE(copy.has_value());
  return copy ? itemIds(*copy) : QList<qint64>{};
}

// `name` becomes the last part of the test's name, so it must be unique in the table and made of
// letters and digits.
struct Row {
  const char* name;
  std::function<void(StoreFixture&)> check;
};

class StoreCatalogue : public ::testing::TestWithParam<Row> {};

TEST_P(StoreCatalogue, Holds) {
  StoreFixture f;
  GetParam().check(f);
}

const Row kRows[] = {
    {"AnItemWithoutQuantityOrTextsIsReadAsOneAndEmptyAndStoredWithAvailabilityOne",
     [](StoreFixture& f) {
       serve(f, Json::array({bareItem(7, 250)}));
       const Result<QList<ShopItem>> items = fetch(f);
       ASSERT_TRUE(items.has_value()) << items.error().message.toStdString();
       ASSERT_EQ(items->size(), 1);
       const ShopItem& item = items->front();
       // Fetched while connected, both ids are the service's 7; read from the copy, `id` would be
       // the row's own.
       EXPECT_EQ(item.id, 7);
       EXPECT_EQ(item.itemId, 7);
       EXPECT_EQ(item.itemQty, 1);
       EXPECT_EQ(item.price, 250.0);
       for (const QString& text :
            {item.title, item.description, item.features, item.itemType, item.metadata, item.image, item.slug})
         EXPECT_TRUE(text.isEmpty());
       // This read queues behind any write the fetch left running, since the database worker takes
       // statements in arrival order.
       const std::vector<ShopItemData> rows = awaitTask(f.database->getData());
       ASSERT_EQ(rows.size(), 1u);
       // The reply said nothing of availability, so the 1 is filled in on the way to the table.
       EXPECT_EQ(rows[0].availability, std::optional<qint64>(1));
     }},
    {"AnItemWithoutPriceOrIdFailsTheWholeFetch",
     [](StoreFixture& f) {
       // The three broken items lack a price, lack an id, and carry the id as text. A good item
       // goes first each time, to show that it is not returned on its own.
       for (const Json& broken : {Json{{"id", 3}}, Json{{"price", 10}}, Json{{"id", "3"}, {"price", 10}}}) {
         serve(f, Json::array({bareItem(1), broken}));
         const Result<QList<ShopItem>> items = fetch(f);
         ASSERT_FALSE(items.has_value()) << broken.dump();
         EXPECT_TRUE(items.error().message.startsWith(kOccurred)) << items.error().message.toStdString();
         // Longer than the fixed opening means that some detail of the cause follows it.
         EXPECT_GT(items.error().message.size(), kOccurred.size());
       }
     }},
    {"ARefusalCarriesTheServicesMessageOrTheStatusText",
     [](StoreFixture& f) {
       f.service.on("GET", StoreRoutes::kStoreDataPath, FakeReply::json(404, R"({"message":"Store closed"})"));
       EXPECT_EQ(fetch(f).error().message, "Store closed");
       // This body has no message, so the text comes from the status: 404 gives "Not found".
       f.service.on("GET", StoreRoutes::kStoreDataPath, FakeReply::json(404, R"({"status":0})"));
       EXPECT_EQ(fetch(f).error().message, "Not found");
     }},
    {"AServerErrorThatIsNoJsonFailsAsUnreadableNotAsInternalServerError",
     [](StoreFixture& f) {
       f.service.on("GET", StoreRoutes::kStoreDataPath, FakeReply::text(500, "<html>oops</html>"));
       const QString message = fetch(f).error().message;
       EXPECT_TRUE(message.startsWith(kOccurred)) << message.toStdString();
       // Unlike the 404 above, whose body could be read, this reply already fails at parsing, so
       // the text for its status must not appear.
       EXPECT_FALSE(message.contains(QStringLiteral("Internal server error")));
     }},
    {"TheCopyKeepsTheServicesOrderWithNewRowIdsAndIsReadBackOffline",
     [](StoreFixture& f) {
       // The ids are deliberately unsorted: a copy ordered by item id would come back as 3, 7, 9.
       serve(f, Json::array({bareItem(7), bareItem(3), bareItem(9)}));
       ASSERT_TRUE(fetch(f).has_value());
       // Read straight from the table, these rows supply the local ids that the offline list is
       // compared with below.
       const std::vector<ShopItemData> rows = awaitTask(f.database->getData());
       ASSERT_EQ(rows.size(), 3u);
       f.connection->online = false;
       const Result<QList<ShopItem>> copy = fetch(f);
       ASSERT_TRUE(copy.has_value());
       EXPECT_EQ(itemIds(*copy), (QList<qint64>{7, 3, 9}));
       for (int i = 0; i < 3; ++i) EXPECT_EQ((*copy)[i].id, rows[static_cast<std::size_t>(i)].id);
       // Read offline, `id` is the local row id, not the service's.
       EXPECT_NE((*copy)[0].id, 7);
     }},
    {"AFailedFetchWhileConnectedLeavesTheCopyAndOfflineAnEmptyCopyIsNoFailure",
     [](StoreFixture& f) {
       // Nothing has been fetched yet, so this reads a copy that was never filled.
       EXPECT_EQ(offlineIds(f), QList<qint64>{});
       serve(f, Json::array({bareItem(7), bareItem(3), bareItem(9)}));
       ASSERT_TRUE(fetch(f).has_value());
       f.service.on("GET", StoreRoutes::kStoreDataPath, FakeReply::json(500, R"({"message":"Down"})"));
       // While connected, a failure is reported as such; the stored items are not handed out in
       // its place.
       EXPECT_EQ(fetch(f).error().message, "Down");
       EXPECT_EQ(offlineIds(f), (QList<qint64>{7, 3, 9}));
     }},
    {"ALookupFindsNoneOneOrFailsOnTwoRowsOfOneItem",
     [](StoreFixture& f) {
       serve(f, Json::array({bareItem(7), bareItem(3)}));
       ASSERT_TRUE(fetch(f).has_value());
       EXPECT_EQ(awaitTask(f.local->getItem(42)), std::nullopt);
       const std::optional<ShopItem> found = awaitTask(f.local->getItem(3));
       ASSERT_TRUE(found.has_value());
       EXPECT_EQ(found->itemId, 3);
       // Setting `id` alone is enough: toCompanion writes it as the row's item id, so the table
       // now has two rows for item 3.
       ShopItem twin;
       twin.id = 3;
       awaitTask(f.database->insert(f.database->shopItem(), ShopItemMapper::toCompanion(twin)));
       // The data source is called directly, without the repository that turns errors into a
       // Result, so the failure arrives as an exception.
       try {
         awaitTask(f.local->getItem(3));
         ADD_FAILURE() << "two rows of one item must fail";
       } catch (const ServerException& error) {
         EXPECT_EQ(error.message, "Unexpected Error");
         EXPECT_EQ(error.statusCode, 400);
       }
     }},
    {"ALookupThatFindsNothingKeepsTheEarlierItemPublished",
     [](StoreFixture& f) {
       serve(f, Json::array({bareItem(7), bareItem(3)}));
       ASSERT_TRUE(fetch(f).has_value());
       StoreItemCubit cubit(f.local);
       EXPECT_TRUE(holds<StoreItemInitial>(cubit.state()));
       EXPECT_EQ(awaitTask(cubit.getItem(7))->itemId, 7);
       // The caller learns that 42 was not found from the returned value alone; the published
       // state stays at item 7.
       EXPECT_EQ(awaitTask(cubit.getItem(42)), std::nullopt);
       const auto& loaded = std::get<StoreItemLoaded>(cubit.state());
       ASSERT_TRUE(loaded.item.has_value());
       EXPECT_EQ(loaded.item->itemId, 7);
     }},
    {"TheDemoCatalogueIsPublicAndReachesTheHolderInOrder",
     [](StoreFixture& f) {
       StoreDataBloc bloc(std::make_shared<GetStoreData>(f.repository));
       // Attached before the event is added, so the spy sees both changes: to loading and to
       // loaded.
       QSignalSpy spy(&bloc, &StateNotifier::changed);
       bloc.add(FetchStoreData{});
       // Loading is already published when add returns. Without that, the wait below could end at
       // once on the initial state.
       EXPECT_TRUE(holds<StoreDataLoading>(bloc.state()));
       ASSERT_TRUE(eventually([&] { return !holds<StoreDataLoading>(bloc.state()); }));
       const auto& loaded = std::get<StoreDataLoaded>(bloc.state());
       ASSERT_EQ(loaded.items.size(), StoreRoutes::kItemCount);
       EXPECT_EQ(loaded.items[0].itemId, 5177);
       EXPECT_EQ(loaded.items[0].slug, "join-the-jamb-whatsapp-group");
       EXPECT_EQ(loaded.items[0].itemType, "whats_app_group");
       EXPECT_EQ(loaded.items[3].itemId, 5180);
       EXPECT_EQ(loaded.items[3].itemQty, 1);  // sent without a quantity
       EXPECT_EQ(spy.count(), 2);
       const RecordedRequest request = f.requestsFor(StoreRoutes::kStoreDataPath).back();
       // The fixture supplies a token, so a missing header shows that the catalogue call does not
       // use it.
       EXPECT_EQ(request.header("Authorization"), std::nullopt);
       EXPECT_EQ(request.header("Accept"), std::nullopt);
       EXPECT_EQ(offlineIds(f).size(), StoreRoutes::kItemCount);
     }},
    {"ADatabaseErrorInMidReplacementKeepsTheOldCopyAndEndsInStoreDataError",
     [](StoreFixture& f) {
       serve(f, Json::array({bareItem(7), bareItem(3), bareItem(9)}));
       ASSERT_TRUE(fetch(f).has_value());
       // The second row of the next copy cannot be written.
       awaitTask(f.database->customStatement(
           QStringLiteral("CREATE TRIGGER refuse_item BEFORE INSERT ON shop_item WHEN NEW.item_id = 5 "
                          "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END")));
       // Item 1 can be written before item 5 is refused. A replacement that was not undone as a
       // whole would leave the old rows gone or item 1 among them.
       serve(f, Json::array({bareItem(1), bareItem(5), bareItem(2)}));
       StoreDataBloc bloc(std::make_shared<GetStoreData>(f.repository));
       bloc.add(FetchStoreData{});
       ASSERT_TRUE(eventually([&] { return !holds<StoreDataLoading>(bloc.state()); }));
       // The service answered well, so this error can only come from writing the copy.
       EXPECT_TRUE(holds<StoreDataError>(bloc.state()));
       EXPECT_EQ(offlineIds(f), (QList<qint64>{7, 3, 9}));
     }},
};

// The generator puts the row's name in the test's name, which would otherwise end in an index.
INSTANTIATE_TEST_SUITE_P(Store, StoreCatalogue, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace store_catalogue_test
