#pragma once

// The lesson notes over real parts: the question bank's repository on a SQLite file in a
// temporary folder and the fake service on loopback, with TopicCubit on top.

#include <memory>
#include <string>
#include <vector>

#include "features/study/presentation/cubit/topic_cubit.h"
#include "features/test/question_bank_fixture.h"

// A topic object as the service lists it; a null note means the topic has none.
inline Json topicJson(qint64 id, qint64 subjectId, qint64 parentId, const char* note, std::string title = {}) {
  return Json{{"id", id},
              {"parent_id", parentId},
              {"slug", "topic-" + std::to_string(id)},
              {"subject_id", subjectId},
              {"title", title.empty() ? "Topic " + std::to_string(id) : title},
              {"content", note ? Json(note) : Json(nullptr)},
              {"has_content", note != nullptr},
              {"questions", Json::array()}};
}

struct TopicFixture : QuestionBankFixture {
  std::shared_ptr<TopicCubit> cubit = std::make_shared<TopicCubit>(std::make_shared<GetSubjectTopics>(repository),
                                                                   std::make_shared<GetTopicContent>(repository));

  const TopicInitial& state() const { return cubit->current(); }
  void serveTopics(std::vector<Json> topics) {
    DemoQuestionBank bank;
    bank.topics = std::move(topics);
    serve(std::move(bank));
  }
};

// Every state the holder publishes, in order.
struct TopicStateLog {
  std::vector<TopicInitial> states;
  QMetaObject::Connection connection;

  explicit TopicStateLog(const TopicCubit& cubit) {
    connection =
        QObject::connect(&cubit, &StateNotifier::changed, [this, &cubit] { states.push_back(cubit.current()); });
  }
  ~TopicStateLog() { QObject::disconnect(connection); }
};

inline QList<qint64> idsOf(const QList<TopicEntity>& topics) {
  QList<qint64> ids;
  for (const TopicEntity& topic : topics) ids.append(topic.id);
  return ids;
}
