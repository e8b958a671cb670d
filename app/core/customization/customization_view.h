#pragma once

#include <QList>
#include <QString>
#include <optional>

class StateNotifier;

// The service's customisation as shared views read it: the switched-off features and the logo.
// The customisation feature's holder implements it, so gates and the sidebar follow it without
// depending on that feature.
class CustomizationView {
 public:
  virtual ~CustomizationView() = default;
  // The switched-off feature ids for isFeatureDisabled; none while no customisation is held.
  virtual std::optional<QList<int>> switchedOffFeatures() const = 0;
  // The customisation's logo path (possibly empty) while one is held; none without one.
  virtual std::optional<QString> customLogo() const = 0;
  // Emits changed() after every change of the customisation.
  virtual StateNotifier& customizationChanges() = 0;
};
