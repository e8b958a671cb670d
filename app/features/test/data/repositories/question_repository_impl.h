#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>

#include "core/common/data/app_data_local_data_source.h"
#include "core/error/failure.h"
#include "core/network/connection_checker.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/datasources/question_remote_datasource.h"
#include "features/test/domain/repositories/question_repository.h"

// The question bank over the service and the local bank; the operations are described on
// QuestionRepository. Its operations are grouped by concern; each group is implemented in a
// source file of its own.
class QuestionRepositoryImpl : public QuestionRepository {
 public:
  // The service, the local bank, the connectivity checker (asked by the operations that have an
  // offline path) and the store of the download records ("QUESTION_LOG", "QUESTION_REF_LOG").
  QuestionRepositoryImpl(std::shared_ptr<QuestionRemoteDatasource> remoteDatasource,
                         std::shared_ptr<LocalQuestionDatasourceImpl> localDatasource,
                         std::shared_ptr<ConnectionChecker> connectionChecker,
                         std::shared_ptr<AppDataLocalDataSource> appData);

  // --- Download, update and the starter set (question_repository_impl.cpp) ---
  QCoro::Task<Result<QList<QuestionEntity>>> fetchQuestionsBatchData(std::optional<qint64> fromId, int offset) override;
  QCoro::Task<Result<QList<QuestionEntity>>> fetchUpdateQuestionsBatchData(int offset) override;
  QCoro::Task<Result<QList<QuestionRefEntity>>> fetchQuestionsRefBatchData(int offset) override;
  QCoro::Task<Result<QuestionUpdateInfo>> getQuestionsUpdateCount() override;
  QCoro::Task<Result<QList<QuestionEntity>>> getQuestions() override;

  // --- Topics and subjects (question_repository_topics.cpp) ---
  QCoro::Task<Result<QList<TopicEntity>>> getSubjectTopics(qint64 subjectId) override;
  QCoro::Task<Result<QList<TopicEntity>>> getTopics() override;
  QCoro::Task<Result<TopicEntityData>> getTopicContent(qint64 topicId) override;
  QCoro::Task<Result<QList<Subject>>> getSubjects() override;

  // --- Exam draws (question_repository_selection.cpp) ---
  QCoro::Task<Result<QuestionsBySubject>> getJambRandomQuestions(GetJambQuestionsParams params) override;
  QCoro::Task<Result<QuestionsBySubject>> getWaecNecoRandomQuestions(ExamMode mode, QList<Subject> subjects,
                                                                     Simulator simulator) override;
  QCoro::Task<Result<QList<int>>> getExamYear() override;

  // --- Saved questions (question_repository_saved.cpp) ---
  QCoro::Task<Result<QString>> saveQuestions(qint64 questionId, std::optional<qint64> systemUserId) override;
  QCoro::Task<Result<QList<QuestionEntity>>> getSavedQuestions(std::optional<qint64> systemUserId) override;
  QCoro::Task<Result<QString>> clearSaveQuestions(std::optional<qint64> systemUserId) override;
  QCoro::Task<Result<QString>> deleteSaveQuestions(qint64 questionId) override;

 private:
  std::shared_ptr<QuestionRemoteDatasource> remoteDatasource_;
  std::shared_ptr<LocalQuestionDatasourceImpl> localDatasource_;
  std::shared_ptr<ConnectionChecker> connectionChecker_;
  std::shared_ptr<AppDataLocalDataSource> appData_;
};
