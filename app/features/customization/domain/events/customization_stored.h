#pragma once

#include <QObject>
#include <memory>

#include "features/customization/domain/entities/app_customization.h"

// Tells the app-wide holder that a customisation was written to the store: the start-up fetch and
// a sign-in store theirs there without anyone awaiting them, and the views should follow at once
// rather than at the next load. Its one instance lives beside the store that emits it.
class CustomizationStored : public QObject {
  Q_OBJECT

 public:
  static CustomizationStored& instance();

 Q_SIGNALS:
  void stored(std::shared_ptr<const AppCustomization> customization);
};
