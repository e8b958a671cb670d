#pragma once

#include <QCoroTask>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/cubit.h"
#include "features/store/data/datasources/local_store_datasource.h"

struct StoreItemInitial {
  bool operator==(const StoreItemInitial&) const = default;
};
// The last item found; a lookup that finds nothing keeps the earlier one here.
struct StoreItemLoaded {
  std::optional<ShopItem> item;

  StoreItemLoaded copyWith(std::optional<ShopItem> found) const { return {found ? std::move(found) : item}; }
  bool operator==(const StoreItemLoaded&) const = default;
};

using StoreItemState = std::variant<StoreItemInitial, StoreItemLoaded>;

// Looks single catalogue items up in the offline copy. One holder serves every view, so views
// use the returned item, not the published state.
class StoreItemCubit : public Cubit<StoreItemState> {
 public:
  explicit StoreItemCubit(std::shared_ptr<LocalStoreDatasource> local);

  // The item with this service id, or none; a failed read fails the returned task.
  QCoro::Task<std::optional<ShopItem>> getItem(qint64 itemId);

 private:
  std::shared_ptr<LocalStoreDatasource> local_;
};
