// The topic tree of the note pages, its tiles' depth table and the tree record's reader.
#include <gtest/gtest.h>

#include <QString>

#include "features/study/presentation/pages/notes/topic_tree.h"

namespace topic_tree_test {

// Checks how a flat list of topics becomes a nested tree, how a tile looks at a given depth, and
// how a tree record is read from JSON. topic() builds a small row, generateTopics() nests the
// rows, and shape() turns the nested result back into one line of text, so a failed comparison
// prints two readable trees. The cases stand in tables, and each adds its name, depth or JSON to
// the failure message.
TopicEntity topic(qint64 id, qint64 parentId) {
  TopicEntity t;
  t.id = id;
  t.parentId = parentId;
  t.title = QStringLiteral("T%1").arg(id);
  t.hasContent = true;
  return t;
}

// The tree written out: "id(children…)" for each node, in order.
QString shape(const QList<TopicEntityWithChildren>& nodes) {
  QStringList parts;
  for (const TopicEntityWithChildren& node : nodes) {
    // A leaf is its bare id; a node with children recurses, so 2 holding 5 gives "2(5)". The id is
    // filled in first and, being a number, cannot bring in a marker that the second arg would
    // replace.
    parts.append(node.children.isEmpty() ? QString::number(node.id)
                                         : QStringLiteral("%1(%2)").arg(node.id).arg(shape(node.children)));
  }
  return parts.join(QLatin1Char(' '));
}

TEST(TopicTree, ArrangesTopicsUnderTheirParentsAndEndsOnLoops) {
  struct Row {
    const char* name;
    QList<TopicEntity> topics;
    qint64 parentId;
    QString tree;
  };
  // In the cycle row, 5 leads to 6 and 6 to the second row with id 5; that one would lead to 6
  // again, so the tree must end there as "5(6(5))".
  const Row rows[] = {
      {"top level is parent 0, siblings in list order",
       {topic(1, 0), topic(2, 1), topic(3, 0), topic(4, 1), topic(5, 2)},
       0,
       "1(2(5) 4) 3"},
      {"an orphan goes with its subtree", {topic(1, 0), topic(6, 99), topic(7, 6)}, 0, "1"},
      {"from another parent", {topic(1, 0), topic(2, 1), topic(3, 2)}, 1, "2(3)"},
      {"a topic of id 0 is not its own child", {topic(0, 0), topic(1, 0)}, 0, "0 1"},
      {"two rows sharing an id in a cycle", {topic(5, 0), topic(6, 5), topic(5, 6)}, 0, "5(6(5))"},
      {"a topic that is its own parent", {topic(8, 8)}, 8, "8"},
      {"nothing", {}, 0, ""},
  };
  for (const Row& row : rows) EXPECT_EQ(shape(generateTopics(row.topics, row.parentId)), row.tree) << row.name;
}

TEST(TopicTree, NodesCarryEveryFieldOfTheirTopic) {
  TopicEntity full = topic(3, 0);
  full.slug = QStringLiteral("slug");
  full.content = QStringLiteral("<p>x</p>");
  full.subjectId = 4;
  full.questionIds = {1, 2};
  // Called without a parent, which must select the top level: the topic has parent 0.
  const QList<TopicEntityWithChildren> tree = generateTopics({full});
  ASSERT_EQ(tree.size(), 1);
  // The cast compares the topic part alone, leaving the node's children out.
  EXPECT_EQ(static_cast<const TopicEntity&>(tree.front()), full);
}

TEST(TopicTree, TileLookByDepth) {
  struct Row {
    int depth;
    TopicTileStyle style;
  };
  // Margin grows by 4 and padding by 8 a level: depth 4 gives 16 and 12 + 32 = 44. The font stops
  // shrinking at 12, so depth 5 keeps it.
  const Row rows[] = {
      {0, {.marginLeft = 0, .paddingLeft = 12, .fontSize = 14, .fontWeight = 600, .strong = true}},
      {1, {.marginLeft = 4, .paddingLeft = 20, .fontSize = 13.5, .fontWeight = 500, .strong = false}},
      {4, {.marginLeft = 16, .paddingLeft = 44, .fontSize = 12, .fontWeight = 500, .strong = false}},
      {5, {.marginLeft = 20, .paddingLeft = 52, .fontSize = 12, .fontWeight = 500, .strong = false}},
  };
  for (const Row& row : rows) EXPECT_EQ(topicTileStyle(row.depth), row.style) << row.depth;
}

TEST(TopicTree, TheTreeRecordReadsItsMixedKeysAndNeverItsChildren) {
  struct Row {
    const char* json;
    TopicEntityWithChildren expected;
  };
  TopicEntityWithChildren empty;
  empty.content = QString();
  TopicEntityWithChildren full;
  full.id = 12;
  full.title = QStringLiteral("Vectors");
  full.parentId = 3;
  full.questionIds = {4, 5};
  full.slug = QStringLiteral("vectors");
  full.content = QStringLiteral("<p>v</p>");
  full.subjectId = 1;
  full.hasContent = true;
  // The last row gives rival spellings different values, which shows the winners: parentId 3 over
  // parent_id 9, subjectId 1 over subject_id 8, has_content over hasContent.
  const Row rows[] = {
      {"{}", empty},
      {R"({"id":null,"title":null,"parentId":null,"questionIds":null,"content":null,"has_content":null})", empty},
      {R"({"id":12,"title":"Vectors","parentId":3,"questionIds":[4,5],"slug":"vectors","content":"<p>v</p>",
          "subjectId":1,"has_content":true,"parent_id":9,"subject_id":8,"hasContent":false,
          "children":[{"id":13}]})",
       full},
  };
  for (const Row& row : rows)
    EXPECT_EQ(TopicEntityWithChildren::fromJson(Json::parse(row.json)), row.expected) << row.json;
  // Null falls back to the default, but an id of the wrong type is refused, not converted.
  EXPECT_THROW(TopicEntityWithChildren::fromJson(Json::parse(R"({"id":"12"})")), JsonError);
}

}  // namespace topic_tree_test
