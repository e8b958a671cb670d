#pragma once

// Hands the app-wide state holders to the views below the root: each provider builds its holder
// on first read, by looking it up in the service locator, so views and locator share one object.

#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

// One lazily built object, keyed by its type. A holder that implements core interfaces for the
// shared views names them as `using ProvidedAs = std::tuple<Interface...>;`, and its provider
// answers for each of them too, so that core reads a feature's state without naming the feature.
struct Provider {
  using Cast = std::shared_ptr<void> (*)(const std::shared_ptr<void>& built);

  std::type_index type;
  std::function<std::shared_ptr<void>()> create;
  // The interfaces the object answers for, each with the cast from the object.
  std::vector<std::pair<std::type_index, Cast>> answers{};

  template <class T>
  static Provider of(std::function<std::shared_ptr<T>()> create) {
    Provider provider{typeid(T), [create = std::move(create)]() -> std::shared_ptr<void> { return create(); }};
    if constexpr (requires { typename T::ProvidedAs; }) {
      provider.answerFor<T>(static_cast<typename T::ProvidedAs*>(nullptr));
    }
    return provider;
  }

 private:
  template <class T, class... Interfaces>
  void answerFor(std::tuple<Interfaces...>*) {
    (answers.emplace_back(typeid(Interfaces),
                          [](const std::shared_ptr<void>& built) -> std::shared_ptr<void> {
                            return std::shared_ptr<Interfaces>(std::static_pointer_cast<T>(built));
                          }),
     ...);
  }
};

// The widget at the root of the view tree that holds the providers, in their fixed order.
class ProviderScope : public QWidget {
  Q_OBJECT
 public:
  ProviderScope(std::vector<Provider> providers, QWidget* child = nullptr, QWidget* parent = nullptr);

  // Puts the view tree below the scope; a child built with the scope as its parent can read
  // the providers in its constructor.
  void setChild(QWidget* child);

  // The object of that type, built at the first call; else the first object that answers for
  // that interface.
  std::shared_ptr<void> find(std::type_index type);

 private:
  std::vector<Provider> providers_;
  std::vector<std::shared_ptr<void>> built_;
};

// The provided object of type T for a view; throws when no scope above the view provides it.
template <class T>
std::shared_ptr<T> read(const QWidget* view) {
  for (const QWidget* w = view; w; w = w->parentWidget()) {
    if (auto* scope = qobject_cast<ProviderScope*>(const_cast<QWidget*>(w))) {
      if (auto found = scope->find(typeid(T))) return std::static_pointer_cast<T>(found);
    }
  }
  throw std::logic_error(std::string("No provider above this view for ") + typeid(T).name());
}
