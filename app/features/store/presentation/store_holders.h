#pragma once

#include <QWidget>
#include <memory>

#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"

// The holder provided above a view, else the locator's: the store's views are also built before
// they have a place in the tree (side sheets and sheets sit on the overlay, outside the scope).
// Null when neither has one.
template <class T>
std::shared_ptr<T> storeHolder(const QWidget* view) {
  for (const QWidget* w = view; w; w = w->parentWidget()) {
    if (auto* scope = qobject_cast<ProviderScope*>(const_cast<QWidget*>(w))) {
      if (auto found = scope->find(typeid(T))) return std::static_pointer_cast<T>(found);
    }
  }
  return serviceLocator().isRegistered<T>() ? serviceLocator().get<T>() : nullptr;
}
