/*
 * Keeps a local copy of the catalogue in a database table, converting rows through ShopItemMapper.
 * saveItems swaps the full contents in one batch, while getItems and getItem query the table and
 * convert what comes back. Each method holds its own reference to the database across its wait,
 * logs the database's error, and reports it to the caller as a ServerException with one fixed
 * text.
 */
#include "features/store/data/datasources/local_store_datasource.h"

#include <QLoggingCategory>
#include <functional>
#include <vector>

#include "core/data/datasources/database/database.h"
#include "core/error/server_exception.h"
#include "features/store/data/models/shop_item_mapper.h"

namespace {

const QString kUnexpectedError = QStringLiteral("Unexpected Error");

}  // namespace

QCoro::Task<> LocalStoreDatasourceImpl::saveItems(QList<ShopItem> items) {
  // The rows are made before the first wait; the database outlives the call through the copy.
  auto rows = std::make_shared<std::vector<ShopItemCompanion>>();
  // The rows sit behind a shared pointer, so copying the filler below copies a pointer and not the
  // catalogue.
  rows->reserve(static_cast<std::size_t>(items.size()));
  for (const ShopItem& item : items) rows->push_back(ShopItemMapper::toCompanion(item));
  const std::shared_ptr<Database> database = database_;
  // A named filler: g++ 12 destroys twice a temporary converted inside a co_await expression.
  std::function<void(Batch&)> fill = [rows, table = database->shopItem()](Batch& batch) {
    // No condition means every row goes. This has to come before the inserts, or it would delete
    // the new rows too; with an empty `items` the table ends up empty.
    batch.deleteWhere(table, std::nullopt);
    for (const ShopItemCompanion& row : *rows) batch.insertOnConflictUpdate(table, row);
  };
  bool failed = false;
  try {
    co_await database->batch(std::move(fill));
  } catch (const std::exception& error) {
    qWarning("LocalStoreDatasource: the catalogue copy was not replaced: %s", error.what());
    failed = true;
  }
  if (failed) throw ServerException(kUnexpectedError, 400);
}

QCoro::Task<QList<ShopItem>> LocalStoreDatasourceImpl::getItems() {
  const std::shared_ptr<Database> database = database_;
  // Row ids grow with every insert, so their order is the order written.
  // Named locals, not temporaries inside the co_await: g++ 12 destroys those twice.
  Select<ShopItemTable> select = database->select(database->shopItem());
  select.orderBy({OrderingTerm{database->shopItem().id().expression()}});
  // Stays unset only when the read throws, which keeps a failure apart from an empty table: the
  // first raises, the second returns an empty list.
  std::optional<std::vector<ShopItemData>> rows;
  try {
    QCoro::Task<std::vector<ShopItemData>> read = select.get();
    rows = co_await std::move(read);
  } catch (const std::exception& error) {
    qWarning("LocalStoreDatasource: the catalogue copy could not be read: %s", error.what());
  }
  if (!rows) throw ServerException(kUnexpectedError, 400);
  QList<ShopItem> items;
  items.reserve(static_cast<qsizetype>(rows->size()));
  for (const ShopItemData& row : *rows) items.push_back(ShopItemMapper::toShopItem(row));
  co_return items;
}

QCoro::Task<std::optional<ShopItem>> LocalStoreDatasourceImpl::getItem(qint64 itemId) {
  const std::shared_ptr<Database> database = database_;
  std::optional<std::vector<ShopItemData>> rows;
  Select<ShopItemTable> select = database->select(database->shopItem());
  // Matches the service's item id, not the local row id that getItems sorts by.
  select.where(database->shopItem().itemId().equals(itemId));
  try {
    QCoro::Task<std::vector<ShopItemData>> read = select.get();
    rows = co_await std::move(read);
  } catch (const std::exception& error) {
    qWarning("LocalStoreDatasource: an item could not be read: %s", error.what());
  }
  // The unset case is tested first, so size() is never asked of a missing result. Two rows for one
  // id raise as well, since neither can be preferred; no rows give none, and one row gives the
  // item.
  if (!rows || rows->size() > 1) throw ServerException(kUnexpectedError, 400);
  if (rows->empty()) co_return std::nullopt;
  co_return ShopItemMapper::toShopItem(rows->front());
}
