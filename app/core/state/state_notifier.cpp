/*
 * Defines the notifier's constructor and destructor, and turns compiler type names into readable
 * ones.
 */
#include "core/state/state_notifier.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

StateNotifier::StateNotifier(QObject* parent) : QObject(parent) {}

StateNotifier::~StateNotifier() = default;

QByteArray StateNotifier::typeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so std::free must release it.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? QByteArray(name.get()) : QByteArray(type.name());
}
