/*
 * Sets the shared rounded button up once in the constructor; afterwards a palette change makes
 * restyle pick fill, text and border again by the button's kind.
 */
#include "core/common/widgets/furniture/kit_button.h"

#include <QEvent>

#include "core/common/widgets/furniture/kit_theme.h"

namespace {
constexpr int kPadding = 24;
}  // namespace

KitButton::KitButton(const QString& text, Kind kind, int height, QWidget* parent)
    : RoundedButton(text, {}, parent), kind_(kind) {
  setButtonHeight(height);
  // Half the height turns both ends into semicircles: 48 high gives a radius of 24.
  setRadius(height / 2);
  setFontWeight(QFont::DemiBold);
  setHugsLabel(kPadding);
  restyle();
}

void KitButton::changeEvent(QEvent* event) {
  RoundedButton::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) restyle();
}

void KitButton::restyle() {
  const ThemeData& theme = kitTheme(this);
  QColor fill = theme.primary(), text = theme.onPrimary(), border = theme.primary();
  if (kind_ == Kind::secondary) {
    fill = theme.roles.paleFill;
    text = theme.primary();
    border = theme.roles.buttonBorder;
  } else if (kind_ == Kind::secondarySurface) {
    fill = theme.surface();
    text = theme.brand();
    border = theme.roles.buttonBorder;
  }
  // A colour already in place is not set again, so a palette change within one look calls no
  // setter.
  if (color() != fill) setColor(fill);
  if (textColor() != text) setTextColor(text);
  if (borderColor() != border) setBorderColor(border);
}
