#include "core/di/service_locator.h"

#include <cxxabi.h>

#include <cstdlib>

ServiceLocator::ServiceLocator() = default;

ServiceLocator::~ServiceLocator() = default;

std::string ServiceLocator::typeName(std::type_index key) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(key.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(key.name());
}

void ServiceLocator::add(std::type_index key, Lifetime lifetime, Builder builder) {
  if (entries_.contains(key)) throw ServiceLocatorError("ServiceLocator: " + typeName(key) + " is already registered");
  entries_.emplace(key, Entry{lifetime, std::move(builder), nullptr, false});
}

std::shared_ptr<void> ServiceLocator::resolve(std::type_index key) {
  auto found = entries_.find(key);
  if (found == entries_.end()) throw ServiceLocatorError("ServiceLocator: " + typeName(key) + " is not registered");
  // Unordered-map nodes stay put when a builder registers more keys, so the reference holds.
  Entry& entry = found->second;
  if (entry.instance) return entry.instance;

  if (entry.building) {
    std::string path;
    for (auto step : buildPath_) path += typeName(step) + " -> ";
    throw ServiceLocatorError("ServiceLocator: cycle while building " + typeName(key) + " (" + path + typeName(key) +
                              ")");
  }

  // Undone on every exit, so a builder that threw can be tried again by a later lookup.
  struct Building {
    Entry& entry;
    std::vector<std::type_index>& path;
    Building(Entry& e, std::vector<std::type_index>& p, std::type_index key) : entry(e), path(p) {
      entry.building = true;
      path.push_back(key);
    }
    ~Building() {
      entry.building = false;
      path.pop_back();
    }
  } building(entry, buildPath_, key);

  std::shared_ptr<void> object = entry.build();
  if (!object) throw ServiceLocatorError("ServiceLocator: the builder of " + typeName(key) + " returned no object");
  if (entry.lifetime == Lifetime::LazySingleton) entry.instance = object;
  return object;
}

ServiceLocator& serviceLocator() {
  // Deliberately leaked: the objects it keeps (state holders among them) must not be torn
  // down by static destruction after the application object is gone.
  static ServiceLocator* const locator = new ServiceLocator;
  return *locator;
}
