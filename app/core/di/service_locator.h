#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

// A misuse of the service locator: a key registered twice, an unknown key, a cycle, a builder
// that returned nothing. The message names the type.
class ServiceLocatorError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Composition root's registry: one builder and lifetime per type, looked up by that type.
// Registration builds nothing. Meant for the UI thread; it takes no locks.
class ServiceLocator {
 public:
  ServiceLocator();
  ~ServiceLocator();
  ServiceLocator(const ServiceLocator&) = delete;
  ServiceLocator& operator=(const ServiceLocator&) = delete;

  // Every lookup of T runs the builder and returns a new object.
  template <class T>
  void registerFactory(std::function<std::shared_ptr<T>()> builder) {
    add(typeid(T), Lifetime::Factory, erase(std::move(builder)));
  }

  // The first lookup of T runs the builder; the object is kept and every later lookup returns it.
  template <class T>
  void registerLazySingleton(std::function<std::shared_ptr<T>()> builder) {
    add(typeid(T), Lifetime::LazySingleton, erase(std::move(builder)));
  }

  // The object registered under T exactly (a derived or base type is a different key).
  template <class T>
  std::shared_ptr<T> get() {
    // The stored pointer was converted from a shared_ptr<T>, so this cast restores it.
    return std::static_pointer_cast<T>(resolve(typeid(T)));
  }

  template <class T>
  bool isRegistered() const {
    return entries_.contains(typeid(T));
  }

 private:
  enum class Lifetime { Factory, LazySingleton };
  using Builder = std::function<std::shared_ptr<void>()>;

  struct Entry {
    Lifetime lifetime;
    Builder build;
    std::shared_ptr<void> instance;
    bool building = false;
  };

  template <class T>
  static Builder erase(std::function<std::shared_ptr<T>()> builder) {
    if (!builder) throw ServiceLocatorError("ServiceLocator: empty builder for " + typeName(typeid(T)));
    return [builder = std::move(builder)]() -> std::shared_ptr<void> { return builder(); };
  }

  static std::string typeName(std::type_index key);
  void add(std::type_index key, Lifetime lifetime, Builder builder);
  std::shared_ptr<void> resolve(std::type_index key);

  std::unordered_map<std::type_index, Entry> entries_;
  // Keys whose builders are running, outermost first: tells a cycle from a legal nested lookup.
  std::vector<std::type_index> buildPath_;
};

// The one locator of the process, created at first use and never destroyed, so registered
// objects live until the process ends.
ServiceLocator& serviceLocator();
