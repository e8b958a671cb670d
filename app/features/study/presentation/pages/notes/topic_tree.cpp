/*
 * Nests a flat topic list by scanning the whole list again for each node it expands, and derives a
 * tile's indents, font and colour strength from its depth.
 */
#include "features/study/presentation/pages/notes/topic_tree.h"

#include <QSet>
#include <algorithm>

#include "core/common/widgets/furniture/kit_theme.h"

namespace {

QList<TopicEntityWithChildren> grow(const QList<TopicEntity>& topics, qint64 parentId, QSet<qint64>& path) {
  QList<TopicEntityWithChildren> nodes;
  for (const TopicEntity& topic : topics) {
    if (topic.parentId != parentId) continue;
    TopicEntityWithChildren node;
    static_cast<TopicEntity&>(node) = topic;
    if (!path.contains(topic.id)) {
      // The id stays in `path` only while its own subtree grows, so just a loop back to an
      // ancestor is cut: that repeated topic is still listed, but without children.
      path.insert(topic.id);
      node.children = grow(topics, topic.id, path);
      path.remove(topic.id);
    }
    nodes.append(std::move(node));
  }
  return nodes;
}

}  // namespace

QList<TopicEntityWithChildren> generateTopics(const QList<TopicEntity>& topics, qint64 parentId) {
  QSet<qint64> path{parentId};
  return grow(topics, parentId, path);
}

TopicTileStyle topicTileStyle(int depth) {
  TopicTileStyle style;
  style.marginLeft = 4 * depth;
  style.paddingLeft = 8 * depth + 12;
  // Half a unit smaller per level down to 12: depth 1 gives 13.5, depth 4 and deeper give 12.
  style.fontSize = std::clamp(14.0 - 0.5 * depth, 12.0, 16.0);
  style.fontWeight = depth == 0 ? 600 : 500;
  style.strong = depth == 0;
  return style;
}

QColor topicTileColour(int depth, const QWidget* context) {
  const ThemeData& theme = kitTheme(context);
  if (topicTileStyle(depth).strong) {
    QColor colour = theme.textTheme.bodyLarge.color;
    colour.setAlpha(255);
    return colour;
  }
  QColor colour = theme.textTheme.bodyMedium.color;
  colour.setAlphaF(colour.alphaF() * 0.8);
  return colour;
}
