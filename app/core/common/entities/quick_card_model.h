#pragma once

#include <QColor>
#include <QMap>
#include <QString>
#include <optional>

#include "core/utils/mobile_app_featured.h"

// One card of the home page's quick links: a light-theme gradient, an icon on a round plate and
// the route it opens (the dark theme paints every card in its card colour).
struct QuickCardModel {
  int id = 0;
  QString label;  // a line break splits the title over two lines
  QString icon;   // inline SVG, 20 x 20
  QColor iconColor;
  QColor startColor;
  QColor endColor;
  bool requiresAuth = false;  // dimmed for guests, who get the sign-in sheet instead
  QString routeName;
  std::optional<QMap<QString, QString>> pathParameters;
  MobileAppFeatured feature = MobileAppFeatured::home;

  bool operator==(const QuickCardModel&) const = default;
};
