#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/utils/mobile_app_featured.h"

class CustomizationView;

// Holds one view that the service may switch off: shown while its feature (or, for a group, at
// least one feature of the named menu section) is on in the customisation, hidden (leaving no
// gap) while it is off, and following every change of the customisation. Built below the
// provider scope, whose customisation holder it reads; no customisation means nothing is off.
class FeatureGate : public QWidget {
  Q_OBJECT
 public:
  // Gates `child` on one feature.
  FeatureGate(MobileAppFeatured feature, QWidget* child, QWidget* parent);
  // Gates `child` on one feature of a customisation holder given by the caller: for views built
  // where no provider scope is above them (sheets shown over the window).
  FeatureGate(MobileAppFeatured feature, QWidget* child, QWidget* parent,
              std::shared_ptr<CustomizationView> customization);
  // Gates `child` on a menu section ("test", "study", "more", ...): hidden only when every
  // feature of the section is off.
  FeatureGate(const QString& section, QWidget* child, QWidget* parent);
  ~FeatureGate() override;

  QWidget* child() const { return child_; }
  // Gates the view built inside the gate (given no child at first): a view moved into the gate
  // once built would be restyled again.
  void setChild(QWidget* child);
  // Whether the customisation leaves the gated view on now.
  bool isOpen() const { return open_; }

 private:
  FeatureGate(std::optional<MobileAppFeatured> feature, QString section, QWidget* child, QWidget* parent,
              std::shared_ptr<CustomizationView> customization);
  void refresh();

  std::optional<MobileAppFeatured> feature_;
  QString section_;
  QWidget* child_ = nullptr;
  std::shared_ptr<CustomizationView> customization_;
  bool open_ = true;
};
