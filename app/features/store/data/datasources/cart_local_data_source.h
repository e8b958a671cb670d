#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "features/store/data/models/cart_modal.h"

class PreferenceStore;

// The saved cart under the preference "CART".
class CartLocalDataSource {
 public:
  static inline const QString kCart = QStringLiteral("CART");

  virtual ~CartLocalDataSource() = default;
  // None when nothing is saved; a saved text that is not a cart fails.
  virtual QCoro::Task<std::optional<CartModal>> getCart() = 0;
  virtual QCoro::Task<> saveCart(CartModal cart) = 0;
  virtual QCoro::Task<> clearCart() = 0;
};

// Holds nothing but the preference store, so every instance sees the same cart.
class CartLocalDataSourceImpl : public CartLocalDataSource {
 public:
  explicit CartLocalDataSourceImpl(std::shared_ptr<PreferenceStore> store) : store_(std::move(store)) {}

  QCoro::Task<std::optional<CartModal>> getCart() override;
  QCoro::Task<> saveCart(CartModal cart) override;
  QCoro::Task<> clearCart() override;

 private:
  std::shared_ptr<PreferenceStore> store_;
};
