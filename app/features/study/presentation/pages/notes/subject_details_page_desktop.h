#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/common/entities/subject.h"

class NoteStatusView;
class NoteTitleBar;
class QLabel;
class QVBoxLayout;
class TopicCubit;
struct TopicEntity;

// A subject's page of the lesson notes: its description and topics, with the whole topic tree
// in a table-of-contents pane on the left.
class SubjectDetailsPageDesktop : public QWidget {
  Q_OBJECT

 public:
  SubjectDetailsPageDesktop(QString subjectId, std::optional<Subject> subject, QWidget* parent = nullptr);

  NoteTitleBar* titleBar() const { return titleBar_; }
  NoteStatusView* treeView() const { return tree_; }
  NoteStatusView* listView() const { return list_; }

 private:
  void load();
  // Picks the views for the topic state and fills the tree and the list.
  void render();

  qint64 subjectId_;
  std::optional<Subject> subjectDetails_;
  std::shared_ptr<TopicCubit> topics_;
  NoteTitleBar* titleBar_;
  NoteStatusView* tree_;
  NoteStatusView* list_;
  QVBoxLayout* treeColumn_;
  QVBoxLayout* listColumn_;
  QLabel* heading_;
  std::optional<QList<TopicEntity>> shown_;
};
