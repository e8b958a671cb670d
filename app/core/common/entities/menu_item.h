#pragma once

#include <QString>

#include "core/utils/mobile_app_featured.h"

// One entry of the account or settings menu. `route` is a route name, "#" for an action the
// menu handles itself, an address, or empty.
struct MenuItem {
  MobileAppFeatured feature = MobileAppFeatured::home;
  QString label;
  QString icon;  // inline SVG, drawn 24 x 24 in the theme's on-surface colour
  QString route;
  bool requiresAuth = false;  // shown only to a signed-in member

  bool operator==(const MenuItem&) const = default;
};
