#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/common/cubits/get_subjects.h"
#include "core/common/entities/subject.h"
#include "core/error/failure.h"
#include "core/utils/enums.h"
#include "features/test/domain/entities/exam_mode.h"
#include "features/test/domain/entities/question_entity.h"
#include "features/test/domain/entities/question_ref_entity.h"
#include "features/test/domain/entities/question_update_info.h"
#include "features/test/domain/entities/questions_by_subject.h"
#include "features/test/domain/entities/topic_entity.h"
#include "features/test/domain/usecases/get_jamb_questions_params.h"

// The question bank as the use cases see it: downloads and updates, topics and subjects from
// the service with the local copy as fallback, the exam draws and the saved questions.
class QuestionRepository : public SubjectSource {
 public:
  // The page size of every download request.
  static constexpr int kPageSize = 1000;

  ~QuestionRepository() override = default;

  // --- Download, update and the starter set ---
  // The page operations only fetch: the download stores each page itself, so that a page is
  // kept while the next one is on its way, and records the run once after its last page. A
  // ServerException becomes its Failure; any other error reaches the caller.

  // New questions from `offset`, after `fromId` when given.
  virtual QCoro::Task<Result<QList<QuestionEntity>>> fetchQuestionsBatchData(std::optional<qint64> fromId,
                                                                             int offset) = 0;
  // Questions changed since the date of "QUESTION_LOG"; a missing record is an error.
  virtual QCoro::Task<Result<QList<QuestionEntity>>> fetchUpdateQuestionsBatchData(int offset) = 0;
  // Passages from `offset`.
  virtual QCoro::Task<Result<QList<QuestionRefEntity>>> fetchQuestionsRefBatchData(int offset) = 0;
  // The counts of the update check; a bank of 5000 questions or more asks for those after its
  // largest id. Without "QUESTION_LOG" no question was ever downloaded, so none counts as changed.
  virtual QCoro::Task<Result<QuestionUpdateInfo>> getQuestionsUpdateCount() = 0;
  // The starter set for an empty bank, stored (passages first) with its download records; a
  // bank that holds questions answers at once with no question, without reading it.
  virtual QCoro::Task<Result<QList<QuestionEntity>>> getQuestions() = 0;

  // --- Topics and subjects ---
  // Online: the fresh topic list, stored, then the subject's topics as stored (the old ones when
  // the store refused the list). Offline: the stored topics, "No internet connection" when none.
  virtual QCoro::Task<Result<QList<TopicEntity>>> getSubjectTopics(qint64 subjectId) = 0;
  // The fresh topic list; it is stored without waiting.
  virtual QCoro::Task<Result<QList<TopicEntity>>> getTopics() = 0;
  // Online: the topic with its note, which is kept for offline reading. Offline: the stored topic
  // (its note none when never fetched), "No internet connection" when it is not stored.
  virtual QCoro::Task<Result<TopicEntityData>> getTopicContent(qint64 topicId) = 0;
  // getSubjects (from SubjectSource): online, the service's subjects, stored without waiting;
  // offline, the stored ones, "No internet connection" when none. A failed request never falls
  // back to the table.

  // --- Exam draws ---
  // A JAMB, challenge or custom draw; any error of the store becomes the Failure "err".
  virtual QCoro::Task<Result<QuestionsBySubject>> getJambRandomQuestions(GetJambQuestionsParams params) = 0;
  // A WAEC or NECO draw; any error of the store becomes the Failure "err".
  virtual QCoro::Task<Result<QuestionsBySubject>> getWaecNecoRandomQuestions(ExamMode mode, QList<Subject> subjects,
                                                                             Simulator simulator) = 0;
  // The exam years of the local bank, newest first; an error of the store becomes a Failure with its text.
  virtual QCoro::Task<Result<QList<int>>> getExamYear() = 0;

  // --- Saved questions ---
  // The store's texts as successes; a ServerException below becomes its Failure. No connectivity check.
  virtual QCoro::Task<Result<QString>> saveQuestions(qint64 questionId, std::optional<qint64> systemUserId) = 0;
  virtual QCoro::Task<Result<QList<QuestionEntity>>> getSavedQuestions(std::optional<qint64> systemUserId) = 0;
  virtual QCoro::Task<Result<QString>> clearSaveQuestions(std::optional<qint64> systemUserId) = 0;
  virtual QCoro::Task<Result<QString>> deleteSaveQuestions(qint64 questionId) = 0;
};
