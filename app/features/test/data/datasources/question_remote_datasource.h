#pragma once

#include <QCoroTask>
#include <QList>
#include <QtGlobal>
#include <optional>

#include "features/test/data/models/question_model.h"
#include "features/test/data/models/question_ref_model.h"
#include "features/test/data/models/question_subject_model.h"
#include "features/test/data/models/topic_model.h"

// The service side of the question bank: question and passage pages, the counts that the update
// check compares, the starter set, topics and subjects. Every operation raises only
// ServerException (status 400): the service's refusal, "No internet connection", or
// "Unknown Error".
class QuestionRemoteDatasource {
 public:
  virtual ~QuestionRemoteDatasource() = default;

  // New questions, `limit` from `offset`; with `fromId` only those after it.
  virtual QCoro::Task<QList<QuestionModel>> getBatchQuestions(std::optional<qint64> fromId, int limit, int offset) = 0;
  // Questions changed after `lastUpdateDate`. A socket failure reads "Unknown Error" here.
  virtual QCoro::Task<QList<QuestionModel>> getBatchQuestionsUpdates(std::optional<qint64> lastUpdateDate, int limit,
                                                                     int offset) = 0;
  virtual QCoro::Task<QList<QuestionRefModel>> getQuestionsRef(int limit, int offset) = 0;
  // The three counts, from the first run of digits of a plain reply.
  virtual QCoro::Task<qint64> getNewQuestionsCount(std::optional<qint64> fromId) = 0;
  virtual QCoro::Task<qint64> getQuestionsCount(qint64 lastUpdateDate) = 0;
  virtual QCoro::Task<qint64> getUpdateQuestionsRefCount(qint64 lastPassageUpdateDate) = 0;
  // The starter set: up to 2000 questions of the years 2000 to 2002.
  virtual QCoro::Task<QList<QuestionModel>> getQuestions() = 0;
  // Every topic of every subject.
  virtual QCoro::Task<QList<TopicModel>> getTopics() = 0;
  // One topic with its note, for the signed-in member when there is one.
  virtual QCoro::Task<TopicEntityData> getTopic(qint64 topicId) = 0;
  virtual QCoro::Task<QList<QuestionSubjectModel>> getSubjects() = 0;
};
