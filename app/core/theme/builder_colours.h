#pragma once

// Colours a few shared views paint with that the theme's roles do not name: a light and a dark
// value each, read through the view's look like the roles.

#include <QColor>

struct BuilderColour {
  QRgb light;
  QRgb dark;
  QColor in(bool darkLook) const { return QColor::fromRgba(darkLook ? dark : light); }
};

namespace builderColours {
// The chevron of a sidebar section's title row: the light look's muted grey, kept in the dark look.
inline constexpr BuilderColour sectionChevron{0xFF55556D, 0xFF55556D};
}  // namespace builderColours
