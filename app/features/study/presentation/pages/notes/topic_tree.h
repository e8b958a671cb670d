#pragma once

#include <QColor>
#include <QList>
#include <QtGlobal>

#include "features/test/domain/entities/topic_entity.h"

class QWidget;

// The tree of `topics` below `parentId`: each topic whose parent is `parentId`, in list order,
// with its own subtree. A topic whose parent is not in the list is left out with its subtree,
// and a topic already on the path from the top (the starting parent included) is not expanded
// again, so a looping parent chain ends.
QList<TopicEntityWithChildren> generateTopics(const QList<TopicEntity>& topics, qint64 parentId = 0);

// How a tree tile looks at its depth (0 at the top).
struct TopicTileStyle {
  int marginLeft = 0;
  int marginBottom = 4;
  int paddingLeft = 12;
  int paddingRight = 12;
  qreal fontSize = 14;
  int fontWeight = 600;
  // Depth 0 writes its title in the large body text's colour, deeper tiles in the medium body
  // text's colour at 80 % opacity.
  bool strong = true;

  bool operator==(const TopicTileStyle&) const = default;
};

TopicTileStyle topicTileStyle(int depth);
// The title colour of a tile at `depth` in the look of `context`.
QColor topicTileColour(int depth, const QWidget* context);
