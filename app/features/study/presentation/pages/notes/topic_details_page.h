#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/test/domain/entities/topic_entity.h"

class NoteStatusView;
class NoteTitleBar;
class QLabel;
class QVBoxLayout;
class TopicCubit;

// The note of one topic, rendered with its maths, and the topic's subtopics below it.
class TopicDetailsPage : public QWidget {
  Q_OBJECT

 public:
  TopicDetailsPage(QString topicId, std::optional<QString> topicTitle, QWidget* parent = nullptr);

  qint64 topicId() const { return topicId_; }
  const QString& title() const { return title_; }
  const QList<TopicEntity>& subtopics() const { return subtopics_; }
  NoteTitleBar* titleBar() const { return titleBar_; }
  NoteStatusView* statusView() const { return status_; }
  // The note's view; null while none is shown.
  QWidget* noteView() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void load();
  // Picks the view for the note state: the note only when it is this page's topic.
  void render();

  qint64 topicId_;
  QString title_;
  std::optional<QString> topicTitle_;
  QList<TopicEntity> subtopics_;
  std::shared_ptr<TopicCubit> topics_;
  NoteTitleBar* titleBar_;
  NoteStatusView* status_;
  QVBoxLayout* noteColumn_;
  QWidget* note_ = nullptr;
  std::optional<TopicEntityData> shownNote_;
  bool shownOnce_ = false;
};
