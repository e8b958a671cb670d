#pragma once

#include <QWidget>
#include <functional>

// The place of the promotion slider in pages that show it. The slider's feature registers its
// builder at wiring; until then, and in tests that register none, the slot is an empty view.
class AdsSliderSlot {
 public:
  using Builder = std::function<QWidget*(QWidget* parent)>;

  static void setBuilder(Builder builder);
  // The slider, or an empty view of no height while none is registered.
  static QWidget* build(QWidget* parent);
};
