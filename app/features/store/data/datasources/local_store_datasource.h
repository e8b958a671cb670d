#pragma once

#include <QCoroTask>
#include <QList>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "features/store/domain/entities/shop_item.h"

class Database;

// The offline copy of the catalogue in the local database.
class LocalStoreDatasource {
 public:
  virtual ~LocalStoreDatasource() = default;
  // Replaces the whole copy with `items`, in their order.
  virtual QCoro::Task<> saveItems(QList<ShopItem> items) = 0;
  // Every item in the order written; `id` is the local row id. Raises ServerException
  // "Unexpected Error" when the read fails.
  virtual QCoro::Task<QList<ShopItem>> getItems() = 0;
  // The item with this service id, or none; raises ServerException "Unexpected Error" when the
  // read fails or finds more than one.
  virtual QCoro::Task<std::optional<ShopItem>> getItem(qint64 itemId) = 0;
};

// Over the shop_item table. A replacement is one transaction, so a reader never sees a half
// copy, two overlapping replacements never mix their rows, and a failed one keeps the old copy;
// it then raises ServerException "Unexpected Error".
class LocalStoreDatasourceImpl : public LocalStoreDatasource {
 public:
  explicit LocalStoreDatasourceImpl(std::shared_ptr<Database> database) : database_(std::move(database)) {}

  QCoro::Task<> saveItems(QList<ShopItem> items) override;
  QCoro::Task<QList<ShopItem>> getItems() override;
  QCoro::Task<std::optional<ShopItem>> getItem(qint64 itemId) override;

 private:
  std::shared_ptr<Database> database_;
};
