/*
 * Keeps the cart in memory and writes it to the preferences after each change. The constructor
 * starts loadInit, which publishes the stored lines and then has dropPaidLines remove those whose
 * order is paid. Adding, removing, recording an order and dropping paid lines all build a new list
 * and hand it to change(), which derives count and total, starts the save and publishes. Lines are
 * shared, unchangeable objects compared by pointer, so an edited line is a new object.
 */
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

// Copies the lines out of their shared pointers, so the save does not depend on later changes to
// the cart.
CartModal saved(const CartInitial& cart) {
  CartModal modal;
  for (const CartLine& line : cart.items) modal.items.push_back(*line);
  modal.count = cart.count;
  modal.total = cart.total;
  return modal;
}

}  // namespace

CartCubit::CartCubit(std::shared_ptr<PreferenceStore> preferences, PaidOrders paidOrders)
    : Cubit(CartInitial::initial()),
      local_(std::make_shared<CartLocalDataSourceImpl>(std::move(preferences))),
      paidOrders_(std::move(paidOrders)) {
  startDetached(loadInit(), this, QStringLiteral("restoring the cart"));
}

QCoro::Task<> CartCubit::loadInit() {
  // The cubit may be destroyed during a wait, so after each co_await `self` is tested before any
  // member is used.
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
  // The saved total is taken over as it stands; the next change adds it up anew from the lines.
  self->publish(self->cart().copyWith(count, std::move(items), stored->total));
  co_await self->dropPaidLines();
}

QCoro::Task<> CartCubit::dropPaidLines() {
  // `checking_` keeps two checks from overlapping, and an empty cart needs no request.
  if (!paidOrders_ || checking_ || cart().items.isEmpty()) co_return;
  QPointer<CartCubit> self(this);
  // Only the lines there when the check began: one added meanwhile is a new purchase.
  const QList<CartLine> before = cart().items;
  // A copy in the coroutine keeps the callable alive until its task ends, even if the cubit is
  // gone.
  const PaidOrders paidOrders = paidOrders_;
  checking_ = true;
  std::optional<QSet<qint64>> paid;
  try {
    paid = co_await paidOrders();
  } catch (const std::exception& error) {
    qWarning("CartCubit: the paid orders could not be read: %s", error.what());
  }
  if (!self) co_return;
  // Cleared ahead of the early return below; left set, it would block later checks.
  self->checking_ = false;
  if (!paid || paid->isEmpty()) co_return;
  QList<CartLine> kept;
  bool dropped = false;
  for (const CartLine& line : self->cart().items) {
    // One paid order is enough: a line with orders 5 and 9 goes when only 9 is paid. contains()
    // compares pointers, so a line added during the wait stays, even for the same product.
    const bool wasPaid = before.contains(line) && std::any_of(line->orders.begin(), line->orders.end(),
                                                              [&](qint64 order) { return paid->contains(order); });
    dropped = dropped || wasPaid;
    if (!wasPaid) kept.push_back(line);
  }
  if (dropped) self->change(std::move(kept));
}

// Gives false and neither publishes nor saves when a line with this id is already there, so a
// product is held once.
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
  // Matches the very object the cart holds; a line that recordOrder has since replaced is no
  // longer found, and the call does nothing.
  const auto found = std::find(items.begin(), items.end(), line);
  if (found == items.end()) return;
  items.erase(found);
  change(std::move(items));
}

void CartCubit::clear() {
  publish(CartInitial::initial());
  startDetached(local_->clearCart(), this, QStringLiteral("clearing the cart"));
}

// Notes the order on the given lines that are still in the cart, so that dropPaidLines can match
// them once it is paid.
void CartCubit::recordOrder(const QList<CartLine>& lines, qint64 orderId) {
  QList<CartLine> items = cart().items;
  bool recorded = false;
  for (CartLine& line : items) {
    // Skipping lines that already name the order makes a repeated call harmless: nothing is
    // changed or saved again.
    if (!lines.contains(line) || line->orders.contains(orderId)) continue;
    // The shared line is const and other holders may still show it, so a copy is edited and put in
    // its place.
    CartItemModel copy = *line;
    copy.orders.push_back(orderId);
    line = std::make_shared<const CartItemModel>(std::move(copy));
    recorded = true;
  }
  if (recorded) change(std::move(items));
}

void CartCubit::change(QList<CartLine> items) {
  const double total = sumOf(items);
  // Read before the list is moved, because the arguments of the call below have no fixed order of
  // evaluation.
  const qint64 count = items.size();
  CartInitial next = cart().copyWith(count, std::move(items), total);
  // Started in the order of the changes, and not awaited: the last change is what stays stored.
  startDetached(local_->saveCart(saved(next)), this, QStringLiteral("saving the cart"));
  // Comes last because it gives `next` away, and saved(next) above has to read it first.
  publish(std::move(next));
}
