#include "features/store/presentation/cubit/cart_cubit.h"

#include <QPointer>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/state/start_detached.h"

namespace {

double sumOf(const QList<CartLine>& items) {
  double total = 0.0;
  for (const CartLine& line : items) total += line->price;
  return total;
}

CartModal saved(const CartInitial& cart) {
  CartModal modal;
  for (const CartLine& line : cart.items) modal.items.push_back(*line);
  modal.count = cart.count;
  modal.total = cart.total;
  return modal;
}

}  // namespace

CartCubit::CartCubit(std::shared_ptr<PreferenceStore> preferences)
    : Cubit(CartInitial::initial()), local_(std::make_shared<CartLocalDataSourceImpl>(std::move(preferences))) {
  startDetached(loadInit(), this, QStringLiteral("restoring the cart"));
}

QCoro::Task<> CartCubit::loadInit() {
  QPointer<CartCubit> self(this);
  const std::shared_ptr<CartLocalDataSource> local = local_;
  std::optional<CartModal> stored;
  try {
    stored = co_await local->getCart();
  } catch (const std::exception& error) {
    // The broken text stays until the next change overwrites it; this run starts empty.
    qWarning("CartCubit: the saved cart could not be read: %s", error.what());
  }
  if (!self || !stored) co_return;
  QList<CartLine> items;
  for (CartItemModel& line : stored->items) items.push_back(std::make_shared<const CartItemModel>(std::move(line)));
  // The count is the number of lines, whatever the saved count says.
  const qint64 count = items.size();
  self->publish(self->cart().copyWith(count, std::move(items), stored->total));
}

bool CartCubit::addItem(CartItemModel line) {
  const QList<CartLine>& current = cart().items;
  const bool present =
      std::any_of(current.begin(), current.end(), [&](const CartLine& item) { return item->id == line.id; });
  if (present) return false;
  QList<CartLine> items = current;
  items.push_back(std::make_shared<const CartItemModel>(std::move(line)));
  change(std::move(items));
  return true;
}

void CartCubit::removeItem(const CartLine& line) {
  QList<CartLine> items = cart().items;
  const auto found = std::find(items.begin(), items.end(), line);
  if (found == items.end()) return;
  items.erase(found);
  change(std::move(items));
}

void CartCubit::clear() {
  publish(CartInitial::initial());
  startDetached(local_->clearCart(), this, QStringLiteral("clearing the cart"));
}

void CartCubit::change(QList<CartLine> items) {
  const double total = sumOf(items);
  const qint64 count = items.size();
  CartInitial next = cart().copyWith(count, std::move(items), total);
  // Started in the order of the changes, and not awaited: the last change is what stays stored.
  startDetached(local_->saveCart(saved(next)), this, QStringLiteral("saving the cart"));
  publish(std::move(next));
}
