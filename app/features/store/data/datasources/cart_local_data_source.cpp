/*
 * Keeps the cart as one JSON text in the preference store: a save overwrites the whole text, and a
 * read after a clear gives none.
 */
#include "features/store/data/datasources/cart_local_data_source.h"

#include "core/storage/preference_store.h"

QCoro::Task<std::optional<CartModal>> CartLocalDataSourceImpl::getCart() {
  const std::optional<QString> text = store_->getString(kCart);
  if (!text) co_return std::nullopt;
  co_return CartModal::fromJson(json::parseReply(text->toUtf8()));
}

QCoro::Task<> CartLocalDataSourceImpl::saveCart(CartModal cart) {
  store_->setString(kCart, QString::fromStdString(cart.toJson().dump()));
  co_return;
}

QCoro::Task<> CartLocalDataSourceImpl::clearCart() {
  store_->remove(kCart);
  co_return;
}
