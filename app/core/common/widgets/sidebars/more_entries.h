#pragma once

#include <QList>
#include <QString>

#include "core/utils/mobile_app_featured.h"

// One destination of the account area, as the More sidebar and the frame's account panel list
// it. `route` is the route opened in place of the current page; `name` and `title` are what the
// entry reports as the active route, and the entry is active while the active name equals
// `name`. "Logout" has neither route nor name: it signs the member out.
struct MoreEntry {
  QString label;
  MobileAppFeatured feature = MobileAppFeatured::home;
  QString icon;  // inline SVG, 24 x 24; the item tints it
  QString route;
  QString name;
  QString title;
  // The group the entry stands in; a thin rule separates groups.
  int group = 0;

  bool signsOut() const { return name.isEmpty(); }
  bool operator==(const MoreEntry&) const = default;
};

// The eleven entries in four groups, in order.
const QList<MoreEntry>& moreEntries();
