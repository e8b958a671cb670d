#pragma once

#include <QString>
#include <functional>

#include "core/common/widgets/rounded_button.h"

// The app's rounded action button: the shared rounded button, filling its width, in the brand
// red with a white bold label; a tap runs onPressed.
class Button : public RoundedButton {
  Q_OBJECT

 public:
  Button(QString text, std::function<void()> onPressed, QWidget* parent = nullptr);
};
