/*
 * Resolves a type to a provider's object and caches it in built_ at the provider's index.
 */
#include "core/di/provider_scope.h"

#include <QVBoxLayout>

// Sized from the member because the parameter is already moved from; providers_ must stay declared
// before built_.
ProviderScope::ProviderScope(std::vector<Provider> providers, QWidget* child, QWidget* parent)
    : QWidget(parent), providers_(std::move(providers)), built_(providers_.size()) {
  setObjectName(QStringLiteral("ProviderScope"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
}

void ProviderScope::setChild(QWidget* child) { layout()->addWidget(child); }

std::shared_ptr<void> ProviderScope::find(std::type_index type) {
  for (std::size_t i = 0; i < providers_.size(); ++i) {
    if (providers_[i].type != type) continue;
    if (!built_[i]) built_[i] = providers_[i].create();
    return built_[i];
  }
  // Runs second so an exact type beats an earlier provider's interface answer.
  for (std::size_t i = 0; i < providers_.size(); ++i) {
    for (const auto& [answered, cast] : providers_[i].answers) {
      if (answered != type) continue;
      if (!built_[i]) built_[i] = providers_[i].create();
      // The cast adjusts the address for the interface.
      return built_[i] ? cast(built_[i]) : nullptr;
    }
  }
  return nullptr;
}
