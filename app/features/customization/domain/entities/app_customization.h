#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The service's customisation of the app's names, texts, contacts and switched-off features.
// It has no value equality on purpose: readers hold it through a shared pointer to a const
// object, so two customisations are the same only when they are the same object.
struct AppCustomization {
  QString appName;
  QString companyName;
  QString about;
  // Ids of the switched-off features (MobileAppFeatured values), in the service's order.
  QList<int> disabledFeatures;
  QStringList emails;
  QStringList phones;
  QString website;
  // The logo's storage path on the service.
  QString appLogo;
};
