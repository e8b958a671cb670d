/*
 * Shows or hides itself according to the list of switched-off features. The public constructors
 * all lead to the private one, which sets either feature_ or section_, finds the customisation
 * holder, subscribes to its changes and refreshes once. From then on each change signal runs
 * refresh(), which touches visibility only when the answer differs from open_.
 */
#include "core/common/widgets/gates/feature_gate.h"

#include <QVBoxLayout>

#include "core/customization/customization_view.h"
#include "core/di/provider_scope.h"
#include "core/state/state_notifier.h"

FeatureGate::FeatureGate(MobileAppFeatured feature, QWidget* child, QWidget* parent)
    : FeatureGate(std::optional<MobileAppFeatured>(feature), QString(), child, parent, nullptr) {}

FeatureGate::FeatureGate(MobileAppFeatured feature, QWidget* child, QWidget* parent,
                         std::shared_ptr<CustomizationView> customization)
    : FeatureGate(std::optional<MobileAppFeatured>(feature), QString(), child, parent, std::move(customization)) {}

FeatureGate::FeatureGate(const QString& section, QWidget* child, QWidget* parent)
    : FeatureGate(std::nullopt, section, child, parent, nullptr) {}

FeatureGate::FeatureGate(std::optional<MobileAppFeatured> feature, QString section, QWidget* child, QWidget* parent,
                         std::shared_ptr<CustomizationView> customization)
    : QWidget(parent), feature_(feature), section_(std::move(section)) {
  setObjectName(QStringLiteral("featureGate"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  setChild(child);
  // A holder given by the caller wins; the lookup starts from this gate, so the gate needs its
  // parent by now.
  customization_ = customization ? std::move(customization) : read<CustomizationView>(this);
  connect(&customization_->customizationChanges(), &StateNotifier::changed, this, &FeatureGate::refresh);
  refresh();
}

FeatureGate::~FeatureGate() = default;

void FeatureGate::setChild(QWidget* child) {
  // The first child stays for good: a null or a second one is ignored.
  if (!child || child_) return;
  child_ = child;
  layout()->addWidget(child_);
  // The gate takes the room its view asks for, no more.
  setSizePolicy(child_->sizePolicy());
}

void FeatureGate::refresh() {
  const std::optional<QList<int>> disabled = customization_->switchedOffFeatures();
  const bool open =
      feature_ ? !isFeatureDisabled(disabled, *feature_) : !hasNoChild(section_, disabled.value_or(QList<int>()));
  // open_ starts true, so a gate that is open at first never calls setVisible() and appears along
  // with its parent instead of by itself.
  if (open == open_) return;
  open_ = open;
  // A hidden gate leaves no gap in its layout; it is shown again only after it hid itself.
  setVisible(open_);
}
