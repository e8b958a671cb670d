/*
 * Keeps one registered builder for the process and falls back to a zero-height widget when it is
 * unset or returns null.
 */
#include "core/common/widgets/ads_slider_slot.h"

namespace {
AdsSliderSlot::Builder& builder() {
  // Constructed on first use, so registration does not depend on static initialisation order.
  static AdsSliderSlot::Builder registered;
  return registered;
}
}  // namespace

void AdsSliderSlot::setBuilder(Builder builder_) { builder() = std::move(builder_); }

QWidget* AdsSliderSlot::build(QWidget* parent) {
  if (builder())
    if (QWidget* slider = builder()(parent)) return slider;
  auto* empty = new QWidget(parent);
  empty->setObjectName(QStringLiteral("adsSlider"));
  empty->setFixedHeight(0);
  return empty;
}
