#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "core/state/cubit.h"
#include "core/state/once_per_opening.h"
#include "core/usecase/usecase.h"
#include "features/test/domain/entities/exam_start.h"
#include "features/test/domain/usecases/clear_history.h"
#include "features/test/domain/usecases/get_exam_corrections.h"
#include "features/test/domain/usecases/get_exam_history.h"
#include "features/test/domain/usecases/get_exam_log.h"
#include "features/test/domain/usecases/get_exam_performance_log.h"
#include "features/test/domain/usecases/log_exam.h"
#include "features/test/presentation/cubit/exam_cubit_state.h"

class SystemUserCubit;

// The exam years of the local bank (the GetExamYear use case).
using ExamYearsUseCase = UseCase<QList<int>, NoParam>;

// The app-wide holder of the running exam (answers, navigation, seconds, submission and scoring)
// and of the result pages' exam-log reads.
class ExamCubitCubit : public Cubit<ExamCubitState> {
 public:
  ExamCubitCubit(std::shared_ptr<ClearHistory> clearHistory, std::shared_ptr<LogExam> logExam,
                 std::shared_ptr<GetExamCorrections> getExamCorrections, std::shared_ptr<GetExamHistory> getExamHistory,
                 std::shared_ptr<GetExamLog> getExamLog, std::shared_ptr<GetExamPerformanceLog> getExamPerformanceLog,
                 std::shared_ptr<ExamYearsUseCase> getExamYear, std::shared_ptr<SystemUserCubit> systemUserCubit);

  // The running exam; null while the state is a result page's.
  const ExamCubitInitial* exam() const { return runningExam(state()); }

  // The result page invites a rating at most once per opening; it asks here, as the router may
  // build the same opening's view again.
  bool claimRatingPrompt(quint64 opening) { return ratingPrompts_.claim(opening); }

  // --- the running exam ---
  // A fresh started exam: no attempts, both indexes 0, `examYears` empty.
  void startExam(ExamStart start);
  // Sets or replaces the answer of a question, keeping its time. A letter the question has no
  // option for, any letter on a theory question and anything on the placeholder are ignored.
  void registerAnswer(qint64 questionId, QString answer);
  void jumpIndex(int index);
  // Sets both without checking that they belong together.
  void jumpToSubject(qint64 subjectId, int subjectIndex);
  // Next question, or the first of the next subject; nothing on the last question of the exam.
  void handleNext();
  // Previous question, or the last of the previous subject; nothing on the first of the exam.
  void handlePrev();
  // Adds seconds to the question's entry (an entry with an empty answer when it has none).
  void updateTimeSpent(qint64 questionId, int seconds);
  // Back to noStarted; questions, answers and times stay.
  void quit();
  // Scores the exam and writes its log rows in one transaction; then `examState` finished, or on
  // a failure ExamSubmitFailure with the answers kept. Ignored while a submission runs, when no
  // exam is started, and after the exam is finished.
  QCoro::Task<> submit();
  bool isSubmitting() const { return submitting_; }

  // Publishes a fresh default ExamCubitInitial, then the same with the bank's exam years.
  QCoro::Task<> getExamYear();

  // --- result pages ---
  // ExamLogLoaded (no log, initial) at once, then (log, success). 0 = the newest log.
  QCoro::Task<> examLog(qint64 id);
  QCoro::Task<> examExamHistory(std::optional<qint64> systemUserId = std::nullopt);
  QCoro::Task<> clearExamHistory();
  // ExamCorrectionLoaded at the first subject, index 0; (no correction, failure) on a failure.
  QCoro::Task<> examExamCorrection(qint64 id);
  void examExamSetQuestion(int index);
  // Only to a subject holding a real question; otherwise nothing.
  void examExamSetSubject(qint64 subjectId);
  QCoro::Task<> examPerformance(std::optional<qint64> systemUserId = std::nullopt);

  // The scored summary of an exam, as submit writes it (the times are passed in for tests).
  static ExamSummary scoreExam(const ExamCubitInitial& exam, std::optional<qint64> systemUserId,
                               const QDateTime& submittedAt);

 private:
  OncePerOpening ratingPrompts_;
  // Publishes a changed copy of the running exam; nothing when there is none.
  template <class Change>
  void updateExam(Change change);

  std::shared_ptr<ClearHistory> clearHistory_;
  std::shared_ptr<LogExam> logExam_;
  std::shared_ptr<GetExamCorrections> getExamCorrections_;
  std::shared_ptr<GetExamHistory> getExamHistory_;
  std::shared_ptr<GetExamLog> getExamLog_;
  std::shared_ptr<GetExamPerformanceLog> getExamPerformanceLog_;
  std::shared_ptr<ExamYearsUseCase> getExamYear_;
  std::shared_ptr<SystemUserCubit> systemUserCubit_;
  bool submitting_ = false;
};
