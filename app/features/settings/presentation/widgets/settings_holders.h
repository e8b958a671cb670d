#pragma once

#include <QWidget>
#include <memory>
#include <stdexcept>

#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"

// The holder the views above `context` provide, else the registered one: the settings pages are
// also shown in side sheets, which sit outside the providers' scope.
template <class T>
std::shared_ptr<T> settingsHolder(const QWidget* context) {
  if (context) {
    try {
      return read<T>(context);
    } catch (const std::logic_error&) {
    }
  }
  return serviceLocator().isRegistered<T>() ? serviceLocator().get<T>() : nullptr;
}
