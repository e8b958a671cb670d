#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>

#include "core/common/cubits/get_subjects.h"
#include "core/error/failure.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/network/connection_checker.h"
#include "features/test/data/datasources/question_remote_datasource.h"
#include "features/test/data/models/question_update_info.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"

// The question bank as the use cases see it: downloads and updates, topics and subjects from
// the service with the local copy as fallback, the exam draws and the saved questions.
//
// Its operations are grouped by concern; each group is implemented in a source file of its own.
class QuestionRepositoryImpl : public SubjectSource {
 public:
  // BEGIN members
  // The service, the local bank, the connectivity checker (asked by the operations that have an
  // offline path) and the store of the download records ("QUESTION_LOG", "QUESTION_REF_LOG").
  QuestionRepositoryImpl(std::shared_ptr<QuestionRemoteDatasource> remoteDatasource,
                         std::shared_ptr<LocalQuestionDatasourceImpl> localDatasource,
                         std::shared_ptr<ConnectionChecker> connectionChecker,
                         std::shared_ptr<AppDataLocalDataSource> appData);

 private:
  std::shared_ptr<QuestionRemoteDatasource> remoteDatasource_;
  std::shared_ptr<LocalQuestionDatasourceImpl> localDatasource_;
  std::shared_ptr<ConnectionChecker> connectionChecker_;
  std::shared_ptr<AppDataLocalDataSource> appData_;

 public:
  // END members

  // --- Download, update and the starter set (question_repository_impl.cpp) ---
  // BEGIN bank
  // The page size of every download request.
  static constexpr int kPageSize = 1000;

  // The page operations only fetch: the download stores each page itself, so that a page is
  // kept while the next one is on its way, and records the run once after its last page. A
  // ServerException becomes its Failure; any other error reaches the caller.

  // New questions from `offset`, after `fromId` when given.
  QCoro::Task<Result<QList<QuestionEntity>>> fetchQuestionsBatchData(std::optional<qint64> fromId, int offset);
  // Questions changed since the date of "QUESTION_LOG"; a missing record is an error.
  QCoro::Task<Result<QList<QuestionEntity>>> fetchUpdateQuestionsBatchData(int offset);
  // Passages from `offset`.
  QCoro::Task<Result<QList<QuestionRefEntity>>> fetchQuestionsRefBatchData(int offset);
  // The counts of the update check; a bank of 5000 questions or more asks for those after its
  // largest id. Without "QUESTION_LOG" no question was ever downloaded, so none counts as changed.
  QCoro::Task<Result<QuestionUpdateInfo>> getQuestionsUpdateCount();
  // The starter set for an empty bank, stored (passages first) with its download records; a
  // bank that holds questions answers at once with no question, without reading it.
  QCoro::Task<Result<QList<QuestionEntity>>> getQuestions();
  // END bank

  // --- Topics and subjects (question_repository_topics.cpp) ---
  // BEGIN topics
  // Online: the fresh topic list, stored, then the subject's topics as stored (the old ones when
  // the store refused the list). Offline: the stored topics, "No internet connection" when none.
  QCoro::Task<Result<QList<TopicEntity>>> getSubjectTopics(qint64 subjectId);
  // The fresh topic list; it is stored without waiting.
  QCoro::Task<Result<QList<TopicEntity>>> getTopics();
  // Online: the topic with its note, which is kept for offline reading. Offline: the stored topic
  // (its note none when never fetched), "No internet connection" when it is not stored.
  QCoro::Task<Result<TopicEntityData>> getTopicContent(qint64 topicId);
  // Online: the service's subjects, stored without waiting. Offline: the stored ones,
  // "No internet connection" when none. A failed request never falls back to the table.
  QCoro::Task<Result<QList<Subject>>> getSubjects() override;
  // END topics

  // --- Exam draws (question_repository_selection.cpp) ---
  // BEGIN selection
  // A JAMB, challenge or custom draw; any error of the store becomes the Failure "err".
  QCoro::Task<Result<QuestionsBySubject>> getJambRandomQuestions(GetJambQuestionsParams params);
  // A WAEC or NECO draw; any error of the store becomes the Failure "err".
  QCoro::Task<Result<QuestionsBySubject>> getWaecNecoRandomQuestions(ExamMode mode, QList<Subject> subjects,
                                                                     Simulator simulator);
  // The exam years of the local bank, newest first; an error of the store becomes a Failure with its text.
  QCoro::Task<Result<QList<int>>> getExamYear();
  // END selection

  // --- Saved questions (question_repository_saved.cpp) ---
  // BEGIN saved
  // The store's texts as successes; a ServerException below becomes its Failure. No connectivity check.
  QCoro::Task<Result<QString>> saveQuestions(qint64 questionId, std::optional<qint64> systemUserId);
  QCoro::Task<Result<QList<QuestionEntity>>> getSavedQuestions(std::optional<qint64> systemUserId);
  QCoro::Task<Result<QString>> clearSaveQuestions(std::optional<qint64> systemUserId);
  QCoro::Task<Result<QString>> deleteSaveQuestions(qint64 questionId);
  // END saved
};
