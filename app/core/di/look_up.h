#pragma once

#include <QWidget>
#include <memory>
#include <stdexcept>

#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"

// The holder provided above `context`, else the registered one, else none: for views that are
// built both below the root view's scope and outside it (pages shown in sheets, tests).
template <class T>
std::shared_ptr<T> lookUp(const QWidget* context) {
  if (context) {
    try {
      return read<T>(context);
    } catch (const std::logic_error&) {
    }
  }
  if (serviceLocator().isRegistered<T>()) return serviceLocator().get<T>();
  return nullptr;
}
