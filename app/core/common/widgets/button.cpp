/*
 * Passes its arguments on to the rounded button and sets an object name.
 */
#include "core/common/widgets/button.h"

Button::Button(QString text, std::function<void()> onPressed, QWidget* parent)
    : RoundedButton(std::move(text), std::move(onPressed), parent) {
  setObjectName(QStringLiteral("button"));
}
