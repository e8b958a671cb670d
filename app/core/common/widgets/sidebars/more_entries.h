#pragma once

#include <QList>
#include <QString>

#include "core/utils/mobile_app_featured.h"

// One destination of the account area, as the More sidebar and the frame's account panel list
// it. `route` is the route opened in place of the current page; `name` and `title` are what the
// entry reports as the active route, and the entry is active while the active name equals
// `name`. "Logout" signs the member out; "Rate App" opens the rating sheet and "Delete Account"
// the service's deletion page in the system's browser (its address in `route`).
struct MoreEntry {
  enum class Action { replaceRoute, pushRoute, signOut, rate, webPage };

  QString label;
  MobileAppFeatured feature = MobileAppFeatured::home;
  QString icon;  // inline SVG, 24 x 24; the item tints it
  QString route;
  QString name;
  QString title;
  // The group the entry stands in; a thin rule separates groups.
  int group = 0;
  Action action = Action::replaceRoute;

  bool signsOut() const { return action == Action::signOut; }
  bool operator==(const MoreEntry&) const = default;
};

// The fourteen entries in four groups, in order.
const QList<MoreEntry>& moreEntries();
