#pragma once

#include <QList>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "features/test/domain/entities/topic_entity.h"

class QLabel;
class Loader;

// Pushes the note page of a topic: its id as decimal text and its title.
void openTopicNote(QWidget* context, qint64 topicId, const QString& title);

// One row of the topic tree: a card with the title and a forward arrow, looked by its depth.
// A tap emits tapped().
class TopicTileRow : public QWidget {
  Q_OBJECT

 public:
  TopicTileRow(QString title, int depth, QWidget* parent = nullptr);

  QString title() const;
  int depth() const { return depth_; }

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();
  QLabel* title_;
  int depth_;
};

// The tile of a tree node with its children's tiles beneath it (indented by 8). `path` holds
// the ids that lead to the node. A tap closes the sheet holding the tile first when `shouldPop`,
// then opens the node's note.
QWidget* buildRTopicTile(const TopicEntityWithChildren& node, QList<qint64> path, int depth, QWidget* context,
                         bool shouldPop = true);

// Shows the table-of-contents sheet over the context's window with the tree of the topics
// TopicCubit holds now.
void openTopicMenu(QWidget* context);

// The sheet's content: the heading, a divider and the tree, on a card with rounded top corners.
class TopicMenuSheet : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 450;
  static constexpr int kRadius = 20;
  static constexpr qreal kMinHeight = 0.7;
  static constexpr qreal kMaxHeight = 0.9;

  // How far below its shortest a drag lets the sheet go before letting it close.
  static constexpr int kCloseDrag = 120;

  TopicMenuSheet(const QList<TopicEntityWithChildren>& tree, int windowHeight, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Dragged by its heading: up grows it to the tallest, down shrinks it to the shortest, and a
  // drag well past the shortest closes it, as a sheet pulled down does.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int shortest_ = 0;
  int tallest_ = 0;
  std::optional<qreal> dragFromY_;
  int dragFromHeight_ = 0;
};

// A tile of a topic's note without its subtree: the title at 16 px, weight 600, and a forward
// arrow (the subject page's top-level topics, the note page's subtopics).
class TopicLinkTile : public QWidget {
  Q_OBJECT

 public:
  explicit TopicLinkTile(QString title, QWidget* parent = nullptr);

  QString title() const;

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* title_;
};

// The table-of-contents button of the note pages' title bar: a spinner while `loading`, during
// which a press does nothing, else the contents icon.
class TopicMenuButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TopicMenuButton(QWidget* parent = nullptr);

  void setLoading(bool loading);
  bool isLoading() const { return loading_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Loader* loader_;
  bool loading_ = false;
};
