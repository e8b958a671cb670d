#pragma once

#include <QString>
#include <QStringList>

#include "core/utils/enums.h"
#include "core/utils/mobile_app_featured.h"

// One exam simulator as its card and introduction show it.
struct SimulatorContent {
  int id = 0;
  QString title;
  QString summary;      // the one-line text of the card
  QString description;  // the longer text of the introduction
  QStringList tags;
  Simulator simulator = Simulator::custom;
  QString routeName;  // the set-up page's route
  MobileAppFeatured feature = MobileAppFeatured::cbtSimulator;

  bool operator==(const SimulatorContent&) const = default;
};
