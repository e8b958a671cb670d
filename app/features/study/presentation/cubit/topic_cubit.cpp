/*
 * Runs both lesson-note loads through one coroutine, which publishes loading, awaits a use case
 * and then publishes either an error message or the state that an apply function derives from the
 * result. Each public load supplies only its call and its apply step. Subtopics are picked from
 * the topic list already held, without a request.
 */
#include "features/study/presentation/cubit/topic_cubit.h"

#include <QPointer>
#include <exception>
#include <utility>

namespace {

const QString kUnknownError = QStringLiteral("Unknown Error");

}  // namespace

TopicInitial TopicInitial::copyWith(Changes changes) const {
  TopicInitial next = *this;
  // These two are overwritten even when the caller leaves them out, so passing only topics also
  // clears an earlier error.
  next.loading = changes.loading;
  next.error = std::move(changes.error);
  if (changes.topics) next.topics = std::move(*changes.topics);
  if (changes.topic) next.topic = std::move(*changes.topic);
  return next;
}

bool TopicInitial::operator==(const TopicInitial& other) const {
  if (!topic || !other.topic) return false;
  return loading == other.loading && topics == other.topics && topic == other.topic && error == other.error;
}

TopicCubit::TopicCubit(std::shared_ptr<GetSubjectTopics> getSubjectTopics,
                       std::shared_ptr<GetTopicContent> getTopicContent)
    : Cubit(TopicInitial{}),
      getSubjectTopics_(std::move(getSubjectTopics)),
      getTopicContent_(std::move(getTopicContent)) {}

template <class T, class Call, class Apply>
QCoro::Task<> TopicCubit::fetch(Call call, Apply apply) {
  QPointer<TopicCubit> self(this);
  // The end state is built on this snapshot from before loading began, so a failure keeps the
  // topics and the note that were held then.
  const TopicInitial start = current();
  publish(start.copyWith({.loading = true}));
  std::optional<Result<T>> result;
  try {
    // A named task: g++ 12 mishandles temporaries built inside a co_await expression.
    QCoro::Task<Result<T>> task = call();
    result = co_await std::move(task);
  } catch (const std::exception& error) {
    // A database fault while the topics or a note are stored or read: the fetch still ends.
    qWarning("TopicCubit: the fetch failed: %s", error.what());
  }
  // The holder may be destroyed during the await; from here on it is reached only through the
  // guarded pointer.
  if (!self) co_return;
  // No result means the call threw, so there is only the general message; a result holding an
  // error brings its own.
  if (!result) {
    self->publish(start.copyWith({.loading = false, .error = kUnknownError}));
  } else if (!*result) {
    self->publish(start.copyWith({.loading = false, .error = (*result).error().message}));
  } else {
    self->publish(apply(start, std::move(**result)));
  }
}

QCoro::Task<> TopicCubit::getSubjectTopics(qint64 subjectId) {
  // Captured by value, so the call owns its use case and needs nothing from the holder.
  auto usecase = getSubjectTopics_;
  auto call = [usecase, subjectId] {
    GetSubjectTopicsParams params{subjectId};
    return usecase->call(std::move(params));
  };
  auto apply = [](const TopicInitial& start, QList<TopicEntity> topics) {
    // Topics without content are dropped before they reach the state, so a subject with none of
    // them ends with an empty list, not an error.
    topics.removeIf([](const TopicEntity& topic) { return !topic.hasContent; });
    return start.copyWith({.loading = false, .topics = std::move(topics)});
  };
  return fetch<QList<TopicEntity>>(std::move(call), std::move(apply));
}

QCoro::Task<> TopicCubit::getTopicContent(qint64 topicId) {
  auto usecase = getTopicContent_;
  auto call = [usecase, topicId] {
    GetTopicContentParams params{topicId};
    return usecase->call(std::move(params));
  };
  auto apply = [](const TopicInitial& start, TopicEntityData topic) {
    return start.copyWith({.loading = false, .topic = std::move(topic)});
  };
  return fetch<TopicEntityData>(std::move(call), std::move(apply));
}

QList<TopicEntity> TopicCubit::getSubjectSubtopics(qint64 parentId) {
  // The copy keeps topics as they are, so the loop below reads the same list from the newly
  // published state.
  publish(current().copyWith({.loading = true}));
  QList<TopicEntity> subtopics;
  for (const TopicEntity& topic : current().topics)
    if (topic.parentId == parentId && topic.hasContent) subtopics.append(topic);
  return subtopics;
}
