#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/cubit.h"
#include "features/test/domain/entities/topic_entity.h"
#include "features/test/domain/usecases/get_subject_topics.h"
#include "features/test/domain/usecases/get_topic_content.h"

// The lesson notes' state: the noted topics of the subject opened last, the note fetched last,
// whether a fetch runs and the last failure's message.
struct TopicInitial {
  QList<TopicEntity> topics;
  std::optional<TopicEntityData> topic;
  bool loading = false;
  QString error;

  // `loading` and `error` always take the new values; `topics` and `topic` only when given.
  struct Changes {
    bool loading = false;
    QString error;
    std::optional<QList<TopicEntity>> topics;
    std::optional<TopicEntityData> topic;
  };
  TopicInitial copyWith(Changes changes) const;

  // A state without a note equals no other state, so each one is published.
  bool operator==(const TopicInitial& other) const;
};

using TopicState = std::variant<TopicInitial>;

// The app-wide holder of the lesson notes: a subject's topic list and one note at a time.
// Each fetch starts from the state it found and ends with loading false, whatever happens.
class TopicCubit : public Cubit<TopicState> {
 public:
  TopicCubit(std::shared_ptr<GetSubjectTopics> getSubjectTopics, std::shared_ptr<GetTopicContent> getTopicContent);

  const TopicInitial& current() const { return std::get<TopicInitial>(state()); }

  // Fills `topics` with the subject's topics that have a note, in ascending id.
  QCoro::Task<> getSubjectTopics(qint64 subjectId);
  // Fills `topic` with the topic and its note.
  QCoro::Task<> getTopicContent(qint64 topicId);
  // The noted topics of `topics` directly below `parentId`, in their order; publishes loading,
  // which the note fetch that always precedes this call clears.
  QList<TopicEntity> getSubjectSubtopics(qint64 parentId);

 private:
  template <class T, class Call, class Apply>
  QCoro::Task<> fetch(Call call, Apply apply);

  std::shared_ptr<GetSubjectTopics> getSubjectTopics_;
  std::shared_ptr<GetTopicContent> getTopicContent_;
};
