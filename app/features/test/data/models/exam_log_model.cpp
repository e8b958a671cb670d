/*
 * Turns one stored exam row, the rows of its subjects and two values supplied by the caller (the
 * points and an optional member) into a single in-memory exam log. The row is checked first, then
 * copied field by field, and the subject rows follow in the order they were passed. It runs no
 * query, so the caller must fetch matching rows beforehand.
 */
#include "features/test/data/models/exam_log_model.h"

#include "core/data/datasources/database/database_exception.h"

ExamLogModel ExamLogModel::fromJson(const ExamLogData& row, QList<ExamSubjectLogData> subjectLogs, double kelvoraPoints,
                                    std::optional<SystemUserModel> user) {
  // Must stay ahead of the copy below, which dereferences duration without another test. The time
  // spent is only checked for presence here and is not copied into the model.
  if (!row.duration || !row.timeSpent)
    throw DatabaseException(QStringLiteral("Exam log %1 has no duration or time spent").arg(row.id));
  ExamLogModel model;
  model.id = row.id;
  model.questions = row.questions;
  model.answers = row.answers;
  model.subjects = row.subjects;
  model.correctNum = row.correctNum;
  model.mode = row.mode;
  model.totalNum = row.totalNum;
  model.duration = *row.duration;
  model.examDate = row.examDate;
  model.startTime = row.startTime;
  model.endTime = row.endTime;
  model.simulator = row.simulator;
  // A null list becomes an empty text, which the exam upload reads as "no times kept" and answers
  // with "0" seconds per question.
  model.questionTimeSpent = row.questionTimeSpent.value_or(QString());
  model.isSubmittedOnline = row.isSubmittedOnline;
  model.totalTheoryNum = row.totalTheoryNum;
  for (const ExamSubjectLogData& subject : subjectLogs) {
    model.subjectLogs.append(ExamSubjectLogEntity{.subjectId = subject.subjectId,
                                                  .questions = subject.questions,
                                                  .totalQuestions = subject.totalQuestions,
                                                  .numAttempted = subject.numAttempted,
                                                  .correctNum = subject.correctNum,
                                                  .totalTheoryNum = subject.totalTheoryNum});
  }
  // Without a member the model keeps its default user. The move is allowed because the parameter
  // is this function's own copy.
  if (user) model.user = SystemUserEntity(std::move(*user));
  model.kelvoraPoints = kelvoraPoints;
  return model;
}
