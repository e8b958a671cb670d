/*
 * Serves topics and subjects from the service when the connection check succeeds and from the
 * local store otherwise; getTopics alone skips the check and always asks the service. An error
 * that passThrough returns is handed on as it is, without turning to the store. Fetched data is
 * then kept in one of two ways: getSubjectTopics and getTopicContent wait for the write, while
 * getTopics and getSubjects leave it to a detached task and return at once.
 */
#include <QtGlobal>
#include <utility>

#include "core/network/repository_forms.h"
#include "core/state/start_detached.h"
#include "features/test/data/repositories/question_repository_impl.h"

// Topics and subjects of QuestionRepositoryImpl. As in the bank operations, the collaborators
// are copied before the first wait.

namespace {

// Moves the Entity base part out of each model, keeping the order. The cast to Entity& makes the
// move take that part alone. The list comes by value, so callers that are done with theirs move it
// in.
template <class Model, class Entity>
QList<Entity> sliced(QList<Model> models) {
  QList<Entity> entities;
  entities.reserve(models.size());
  for (Model& model : models) entities.append(std::move(static_cast<Entity&>(model)));
  return entities;
}

}  // namespace

QCoro::Task<Result<QList<TopicEntity>>> QuestionRepositoryImpl::getSubjectTopics(qint64 subjectId) {
  // The repository may be gone when a wait resumes, so only these copies are used from here on,
  // never a member.
  const auto remote = remoteDatasource_;
  const auto local = localDatasource_;
  const auto checker = connectionChecker_;
  const bool connected = co_await checker->isConnected();
  if (connected) {
    // A named local: g++ 12 mishandles temporaries built inside a co_await expression.
    auto fetch = [remote] { return remote->getTopics(); };
    Result<QList<TopicModel>> fetched = co_await passThrough(std::move(fetch));
    if (!fetched) co_return std::unexpected(std::move(fetched.error()));
    QList<TopicEntity> topics = sliced<TopicModel, TopicEntity>(std::move(*fetched));
    // A list the table refuses leaves the stored one whole; the member still gets those topics.
    try {
      co_await local->setTopics(std::move(topics));
    } catch (const std::exception& error) {
      // Only a std::exception ends here; anything else thrown by the store reaches the caller.
      qWarning("The topic list was refused, the stored one stays: %s", error.what());
    }
  }
  // The service was asked for topics without naming a subject, so the subject's own are read back
  // from the store by id.
  QList<TopicModel> stored = co_await local->getTopics(subjectId);
  // An empty list is a failure only offline; online it is a valid answer for a subject without
  // topics.
  if (!connected && stored.isEmpty()) co_return std::unexpected(Failure{kNoInternetConnection});
  co_return Result<QList<TopicEntity>>(sliced<TopicModel, TopicEntity>(std::move(stored)));
}

QCoro::Task<Result<QList<TopicEntity>>> QuestionRepositoryImpl::getTopics() {
  const auto remote = remoteDatasource_;
  const auto local = localDatasource_;
  auto fetch = [remote] { return remote->getTopics(); };
  Result<QList<TopicModel>> fetched = co_await passThrough(std::move(fetch));
  if (!fetched) co_return std::unexpected(std::move(fetched.error()));
  QList<TopicEntity> topics = sliced<TopicModel, TopicEntity>(std::move(*fetched));
  // Passed without a move, because the same list is still returned below.
  QCoro::Task<> store = local->setTopics(topics);
  startDetached(std::move(store), nullptr, QStringLiteral("storing the topic list"));
  co_return Result<QList<TopicEntity>>(std::move(topics));
}

QCoro::Task<Result<TopicEntityData>> QuestionRepositoryImpl::getTopicContent(qint64 topicId) {
  const auto remote = remoteDatasource_;
  const auto local = localDatasource_;
  const auto checker = connectionChecker_;
  const bool connected = co_await checker->isConnected();
  if (!connected) {
    const std::optional<TopicModel> stored = co_await local->getTopic(topicId);
    if (!stored) co_return std::unexpected(Failure{kNoInternetConnection});
    // Copies only the TopicEntity part of the stored model.
    co_return Result<TopicEntityData>(TopicEntityData{*stored});
  }
  auto fetch = [remote, topicId] { return remote->getTopic(topicId); };
  Result<TopicEntityData> fetched = co_await passThrough(std::move(fetch));
  if (!fetched) co_return std::unexpected(std::move(fetched.error()));
  // Awaited, so the note's write has finished when the caller gets the topic; an error thrown by
  // it reaches the caller instead of the topic.
  co_await local->setTopic(fetched->data);
  co_return Result<TopicEntityData>(std::move(*fetched));
}

QCoro::Task<Result<QList<Subject>>> QuestionRepositoryImpl::getSubjects() {
  const auto remote = remoteDatasource_;
  const auto local = localDatasource_;
  const auto checker = connectionChecker_;
  const bool connected = co_await checker->isConnected();
  if (!connected) {
    QList<QuestionSubjectModel> stored = co_await local->getSubjects();
    if (stored.isEmpty()) co_return std::unexpected(Failure{kNoInternetConnection});
    co_return Result<QList<Subject>>(QList<Subject>(stored.begin(), stored.end()));
  }
  auto fetch = [remote] { return remote->getSubjects(); };
  Result<QList<QuestionSubjectModel>> fetched = co_await passThrough(std::move(fetch));
  if (!fetched) co_return std::unexpected(std::move(fetched.error()));
  QList<Subject> subjects(fetched->begin(), fetched->end());
  QCoro::Task<> store = local->setSubject(subjects);
  startDetached(std::move(store), nullptr, QStringLiteral("storing the subjects"));
  co_return Result<QList<Subject>>(std::move(subjects));
}
