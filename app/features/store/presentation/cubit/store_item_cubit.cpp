/*
 * Reads one item from the offline store, publishes it and returns it to the caller.
 */
#include "features/store/presentation/cubit/store_item_cubit.h"

#include <QPointer>
#include <utility>

StoreItemCubit::StoreItemCubit(std::shared_ptr<LocalStoreDatasource> local)
    : Cubit(StoreItemInitial{}), local_(std::move(local)) {}

QCoro::Task<std::optional<ShopItem>> StoreItemCubit::getItem(qint64 itemId) {
  QPointer<StoreItemCubit> self(this);
  const std::shared_ptr<LocalStoreDatasource> local = local_;
  std::optional<ShopItem> found = co_await local->getItem(itemId);
  // The cubit may be destroyed during the read; only publishing depends on it, so the caller still
  // gets its item.
  if (self) {
    if (const auto* loaded = std::get_if<StoreItemLoaded>(&self->state()))
      self->publish(loaded->copyWith(found));
    else
      self->publish(StoreItemLoaded{found});
  }
  co_return found;
}
