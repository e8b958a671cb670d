#pragma once

// Hands the app-wide state holders to the views below the root: each provider builds its holder
// on first read, by looking it up in the service locator, so views and locator share one object.

#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

// One lazily built object, keyed by its type.
struct Provider {
  std::type_index type;
  std::function<std::shared_ptr<void>()> create;

  template <class T>
  static Provider of(std::function<std::shared_ptr<T>()> create) {
    return Provider{typeid(T), [create = std::move(create)]() -> std::shared_ptr<void> { return create(); }};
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

  // The object of that type, built at the first call.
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
