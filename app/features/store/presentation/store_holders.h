#pragma once

#include "core/di/look_up.h"

// Kept for the order history until it includes core/di/look_up.h itself.
template <class T>
std::shared_ptr<T> storeHolder(const QWidget* view) {
  return lookUp<T>(view);
}
