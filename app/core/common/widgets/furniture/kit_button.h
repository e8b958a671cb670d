#pragma once

#include "core/common/widgets/rounded_button.h"

// A fully rounded button of the shared views: primary (red fill, white text) or secondary
// (white or surface fill, red or primary text, grey border). The shared rounded button hugging
// its label, in the theme's colours for its kind; a tap emits clicked.
class KitButton : public RoundedButton {
  Q_OBJECT

 public:
  enum class Kind { primary, secondary, secondarySurface };

  KitButton(const QString& text, Kind kind, int height = 48, QWidget* parent = nullptr);
  Kind kind() const { return kind_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void restyle();
  Kind kind_;
};
