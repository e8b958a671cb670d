/*
 * Downloads questions and passages page by page, counts what an update would bring and fetches the
 * starter set for an empty bank. Page fetches only return what the service sent; storing it is
 * left to the caller, while getQuestions stores its own set and then writes the download records.
 * Those records and the size of the local bank decide what the update count asks for. A
 * ServerException from the service becomes a Failure, whereas other exceptions reach the awaiting
 * caller.
 */
#include "features/test/data/repositories/question_repository_impl.h"

#include <QtGlobal>
#include <stdexcept>
#include <utility>

#include "core/error/server_exception.h"
#include "core/utils/date_utils.h"

// Each operation copies the collaborators it needs before its first wait, so a repository that
// goes away meanwhile is never touched again.

namespace {

// Number of stored questions from which the count of new ones starts after the last local id: with
// 4999 stored no id is sent, with 5000 the last id is.
constexpr qint64 kFromIdThreshold = 5000;
// Limit of the single passage request made for the starter set; getQuestions asks for no second
// page.
constexpr int kStarterPassages = 500;

// Moves the entity part out of each model, which loses nothing because QuestionModel adds no
// fields. The list is taken by value, so callers move theirs in to avoid a copy.
QList<QuestionEntity> entitiesOf(QList<QuestionModel> models) {
  QList<QuestionEntity> entities;
  entities.reserve(models.size());
  for (QuestionModel& model : models) entities.append(std::move(static_cast<QuestionEntity&>(model)));
  return entities;
}

// Does for passages what entitiesOf does for questions.
QList<QuestionRefEntity> passageRefsOf(QList<QuestionRefModel> models) {
  QList<QuestionRefEntity> passages;
  passages.reserve(models.size());
  for (QuestionRefModel& model : models) passages.append(std::move(static_cast<QuestionRefEntity&>(model)));
  return passages;
}

}  // namespace

QuestionRepositoryImpl::QuestionRepositoryImpl(std::shared_ptr<QuestionRemoteDatasource> remoteDatasource,
                                               std::shared_ptr<LocalQuestionDatasourceImpl> localDatasource,
                                               std::shared_ptr<ConnectionChecker> connectionChecker,
                                               std::shared_ptr<AppDataLocalDataSource> appData)
    : remoteDatasource_(std::move(remoteDatasource)),
      localDatasource_(std::move(localDatasource)),
      connectionChecker_(std::move(connectionChecker)),
      appData_(std::move(appData)) {}

// Fetches one page and stores nothing; the caller advances the offset and passes the same fromId
// along.
QCoro::Task<Result<QList<QuestionEntity>>> QuestionRepositoryImpl::fetchQuestionsBatchData(std::optional<qint64> fromId,
                                                                                           int offset) {
  const auto remote = remoteDatasource_;
  QList<QuestionModel> fetched;
  std::optional<Failure> failure;
  try {
    fetched = co_await remote->getBatchQuestions(fromId, kPageSize, offset);
  } catch (const ServerException& e) {
    failure = Failure{e.message};
  }
  if (failure) co_return std::unexpected(std::move(*failure));
  co_return Result<QList<QuestionEntity>>(entitiesOf(std::move(fetched)));
}

// Needs a recorded question download, since its date is the starting point for the changes.
QCoro::Task<Result<QList<QuestionEntity>>> QuestionRepositoryImpl::fetchUpdateQuestionsBatchData(int offset) {
  const auto remote = remoteDatasource_;
  const auto appData = appData_;
  // The run that asks for these pages writes the record only after its last page, so every
  // page here counts from the same stored date.
  const std::optional<QuestionLog> log = co_await appData->getQuestionData();
  // Thrown outside the try block, so a missing record reaches the caller as an exception and not
  // as a Failure. It also guards the dereference of log below.
  if (!log) throw std::runtime_error("no question download is recorded");
  QList<QuestionModel> fetched;
  std::optional<Failure> failure;
  try {
    fetched = co_await remote->getBatchQuestionsUpdates(log->lastUpdateDate, kPageSize, offset);
  } catch (const ServerException& e) {
    failure = Failure{e.message};
  }
  if (failure) co_return std::unexpected(std::move(*failure));
  co_return Result<QList<QuestionEntity>>(entitiesOf(std::move(fetched)));
}

QCoro::Task<Result<QList<QuestionRefEntity>>> QuestionRepositoryImpl::fetchQuestionsRefBatchData(int offset) {
  const auto remote = remoteDatasource_;
  QList<QuestionRefModel> fetched;
  std::optional<Failure> failure;
  try {
    fetched = co_await remote->getQuestionsRef(kPageSize, offset);
  } catch (const ServerException& e) {
    failure = Failure{e.message};
  }
  if (failure) co_return std::unexpected(std::move(*failure));
  co_return Result<QList<QuestionRefEntity>>(passageRefsOf(std::move(fetched)));
}

// Reads the local state first, then asks the service for three counts in turn. If one request
// fails, the counts already received are dropped and only the Failure is returned.
QCoro::Task<Result<QuestionUpdateInfo>> QuestionRepositoryImpl::getQuestionsUpdateCount() {
  const auto remote = remoteDatasource_;
  const auto local = localDatasource_;
  const auto appData = appData_;
  const std::optional<QuestionLog> log = co_await appData->getQuestionData();
  const qint64 passagesSince = co_await appData->getQuestionRefData();
  const qint64 lastId = co_await local->getLastId();
  const qint64 stored = co_await local->questionLength();
  // Below the threshold the service gets no starting id, even though lastId has been read.
  const std::optional<qint64> fromId = stored >= kFromIdThreshold ? std::optional<qint64>(lastId) : std::nullopt;
  QuestionUpdateInfo info;
  std::optional<Failure> failure;
  try {
    // With no recorded download there is no date to count from, so the request is skipped and
    // updatedQuestions keeps its default.
    if (log) info.updatedQuestions = co_await remote->getQuestionsCount(log->lastUpdateDate);
    info.newQuestions = co_await remote->getNewQuestionsCount(fromId);
    info.updatedRefs = co_await remote->getUpdateQuestionsRefCount(passagesSince);
  } catch (const ServerException& e) {
    failure = Failure{e.message};
  }
  if (failure) co_return std::unexpected(std::move(*failure));
  co_return Result<QuestionUpdateInfo>(info);
}

QCoro::Task<Result<QList<QuestionEntity>>> QuestionRepositoryImpl::getQuestions() {
  const auto remote = remoteDatasource_;
  const auto local = localDatasource_;
  const auto appData = appData_;
  const bool loaded = co_await local->isLoaded();
  // A loaded bank answers with a successful empty list, not with the stored questions, and the
  // service is not called.
  if (loaded) co_return Result<QList<QuestionEntity>>(QList<QuestionEntity>());
  QList<QuestionModel> questions;
  QList<QuestionRefModel> passages;
  std::optional<Failure> failure;
  try {
    questions = co_await remote->getQuestions();
    // Both downloads finish before anything is stored, so a failure of this second one leaves the
    // local bank untouched.
    passages = co_await remote->getQuestionsRef(kStarterPassages, 0);
  } catch (const ServerException& e) {
    failure = Failure{e.message};
  }
  if (failure) co_return std::unexpected(std::move(*failure));
  QList<QuestionRefEntity> passagePage = passageRefsOf(std::move(passages));
  QList<QuestionEntity> questionPage = entitiesOf(std::move(questions));
  // Passages are stored before questions. An exception here or in the next step skips the writes
  // that follow, the download records included.
  co_await local->setQuestionsRef(passagePage);
  co_await local->setQuestions(questionPage);
  // Recorded once the set is stored: a failed store leaves no record of a download.
  co_await appData->saveQuestionData(0, 1);
  // Passage updates are later counted from this moment, which getQuestionsUpdateCount reads back
  // as passagesSince.
  co_await appData->saveQuestionRefData(currentTimestampInSeconds());
  // The list is moved out only now because setQuestions above still needed it.
  co_return Result<QList<QuestionEntity>>(std::move(questionPage));
}
