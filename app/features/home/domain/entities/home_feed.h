#pragma once

#include <QList>

#include "features/groups/domain/entities/group.h"
#include "features/store/domain/entities/material.h"
#include "features/store/domain/entities/shop_item.h"

// The service's recommendations for the home page, each list in the reply's order.
struct HomeFeed {
  QList<Material> materials;      // project materials
  QList<Group> groups;            // suggested groups
  QList<Material> pastQuestions;  // post-UTME booklets
  QList<ShopItem> videoLessons;   // read and carried; no page shows them yet

  bool operator==(const HomeFeed&) const = default;
};
