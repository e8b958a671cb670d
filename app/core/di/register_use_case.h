#pragma once

#include <memory>

#include "core/di/service_locator.h"

namespace wiring_detail {

// Stands for the repository a use case's constructor asks for: it converts to whatever
// std::shared_ptr<R> that parameter is by looking R up in the locator.
struct RepositoryLookup {
  ServiceLocator& locator;

  template <class R>
  operator std::shared_ptr<R>() const {
    return locator.get<R>();
  }
};

}  // namespace wiring_detail

// Registers the use case T as a factory: each lookup builds a new T over the repository its
// constructor names (the interface), as registered in the same locator. The locator outlives
// every lookup, so the builder keeps a reference to it.
template <class T>
void registerUseCase(ServiceLocator& locator) {
  locator.registerFactory<T>([&locator] { return std::make_shared<T>(wiring_detail::RepositoryLookup{locator}); });
}
