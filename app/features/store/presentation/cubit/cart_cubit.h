#pragma once

#include <QList>
#include <QSet>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/cubit.h"
#include "features/store/data/datasources/cart_local_data_source.h"

class PreferenceStore;

// One line of the cart as the state holds it: lines are told apart by identity, never by value.
using CartLine = std::shared_ptr<const CartItemModel>;

// The cart: its lines in the order added, their number and the sum of their prices.
struct CartInitial {
  qint64 count = 0;
  QList<CartLine> items;
  double total = 0;

  static CartInitial initial() { return {}; }
  CartInitial copyWith(qint64 newCount, QList<CartLine> newItems, double newTotal) const {
    return {newCount, std::move(newItems), newTotal};
  }
  bool operator==(const CartInitial&) const = default;
};
using CartState = std::variant<CartInitial>;

// The app-wide cart of this installation, kept under "CART" across restarts and sign-outs. Every
// change is published at once and written right after, in the order the changes were made.
class CartCubit : public Cubit<CartState> {
 public:
  // The ids of the member's paid orders; none for a guest or when they cannot be had.
  using PaidOrders = std::function<QCoro::Task<std::optional<QSet<qint64>>>()>;

  // Builds its own store over `preferences` and starts restoring the saved cart, then checks it
  // against `paidOrders` when given.
  explicit CartCubit(std::shared_ptr<PreferenceStore> preferences, PaidOrders paidOrders = {});

  const CartInitial& cart() const { return std::get<CartInitial>(state()); }

  // False, changing nothing, when a line with the same `id` is already in the cart.
  bool addItem(CartItemModel line);
  // Removes this very line; a line that is not in the cart changes nothing.
  void removeItem(const CartLine& line);
  void clear();
  // Records with each of these lines still in the cart that the order `orderId` was started to pay
  // for it.
  void recordOrder(const QList<CartLine>& lines, qint64 orderId);
  // Restores the saved cart; nothing when none is saved or it cannot be read.
  QCoro::Task<> loadInit();
  // Removes the lines checked out with an order that the member's orders show as paid: a payment
  // confirmed at the service whose answer never came back (the program was closed) leaves them
  // behind. Only the order recorded with a line counts, so another member's lines and a line put
  // in again after an earlier purchase stay, as do lines with no order recorded. Lines added or
  // changed while it asks stay; nothing happens without the paid orders or while a check runs.
  QCoro::Task<> dropPaidLines();
  // Whether a check against the paid orders runs now.
  bool checking() const { return checking_; }

 private:
  void change(QList<CartLine> items);

  std::shared_ptr<CartLocalDataSource> local_;
  PaidOrders paidOrders_;
  bool checking_ = false;
};
