#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/common/entities/subject.h"
#include "core/utils/enums.h"
#include "features/test/domain/entities/exam_correction.h"
#include "features/test/domain/entities/exam_log_entity.h"
#include "features/test/domain/entities/exam_mode.h"
#include "features/test/domain/entities/exam_performance.h"
#include "features/test/domain/entities/questions_by_subject.h"

// One question's answer and viewing time in a running exam; an empty answer means only looked at.
struct AttemptedQuestion {
  qint64 questionId = 0;  // the service question id
  QString answer;         // "A" to "E" as the page hands it over
  int timeSpent = 0;      // seconds on screen, summed over all visits

  // Stands for "no entry".
  static AttemptedQuestion empty() { return {}; }
  bool operator==(const AttemptedQuestion&) const = default;
};

// The running exam: its questions per subject, the current question, answers, times and timing.
struct ExamCubitInitial {
  Simulator currentSimulator = Simulator::jamb;
  QuestionsBySubject questions;                   // a subject that yielded nothing holds one placeholder (id 0)
  std::optional<QList<Subject>> selectedSubject;  // in the order of the keys of `questions`
  QList<AttemptedQuestion> attemptedQuestions;    // one entry per questionId, in creation order
  ExamState examState = ExamState::noStarted;
  std::optional<int> duration = 1800;  // seconds
  QString examType;
  std::optional<int> curQuestionNumber;  // 1-based within the current subject
  qint64 curSubjectId = 2;
  std::optional<qint64> startTime;  // seconds since the epoch
  std::optional<qint64> endTime;
  int currQuestionIndex = 0;
  int currSubjectIndex = 0;
  std::optional<ExamMode> mode;
  QList<int> examYears;  // years present in the local bank (for the JAMB set-up page)
  QList<int> selectedYears;

  // The current question; the placeholder when the index or subject is out of range.
  QuestionEntity question() const;
  // The current subject's questions; null when `questions` has no list for it.
  const QList<QuestionEntity>* currentQuestions() const;
  // False only on the last question of the last subject.
  bool canNext() const;
  // False only on the first question of the first subject.
  bool canPrev() const;
  // Real questions over all subjects; a placeholder counts 0.
  int totalQuestions() const;
  // Entries with a non-empty answer.
  int attempted() const;
  // Every question of the subject has a non-empty answer (true for an empty list).
  bool isCompleted(qint64 subjectId) const;
  // The entry of that question, else AttemptedQuestion::empty().
  AttemptedQuestion getAttemptedByid(qint64 questionId) const;
  // The subject ids that navigation walks: `selectedSubject`, else the keys of `questions`.
  QList<qint64> subjectOrder() const;
  // States are compared by identity: each published state is a new one.
  bool operator==(const ExamCubitInitial& other) const { return this == &other; }
};

// One exam log for the result page; `status` initial means loading.
struct ExamLogLoaded {
  std::optional<ExamLogEntity> log;
  Status status = Status::initial;
  // States are compared by identity: each published state is a new one.
  bool operator==(const ExamLogLoaded& other) const { return this == &other; }
};

// The exam history (all logs, or one system user's), newest first. `systemUserId` names whose
// history it is (none: everybody's), so that each history view shows only a list read for it.
struct ExamHistoryLoaded {
  QList<ExamLogEntity> logs;
  Status status = Status::initial;
  std::optional<qint64> systemUserId;
  // States are compared by identity: each published state is a new one.
  bool operator==(const ExamHistoryLoaded& other) const { return this == &other; }
};

// The correction of one exam and the question shown.
struct ExamCorrectionLoaded {
  std::optional<ExamCorrection> correction;
  Status status = Status::initial;
  int currentIndex = 0;  // within the current subject
  qint64 currSubjectId = 0;

  // The current subject's questions (empty when none).
  QList<QuestionEntity> currentQuestions() const;
  // The shown question; the placeholder when out of range.
  QuestionEntity currentQuestion() const;
  // Every subject's questions, in the correction's subject order.
  QList<QuestionEntity> allQuestions() const;
  // Position of the shown question in the logged lists (by question id); -1 when absent.
  int questionIndex() const;
  // The logged answer of the shown question: the letter, "-" or "."; "" when it has none.
  QString getAnswer() const;
  // The logged seconds of the shown question as text; "0" when none were logged.
  QString getTimeSpent() const;
  // States are compared by identity: each published state is a new one.
  bool operator==(const ExamCorrectionLoaded& other) const { return this == &other; }
};

// The performance summary for the performance page.
struct ExamPerformanceLoaded {
  ExamPerformance performance;
  // States are compared by identity: each published state is a new one.
  bool operator==(const ExamPerformanceLoaded& other) const { return this == &other; }
};

// Writing the log of a submitted exam failed: the exam, answers included, is kept so the student
// can submit again.
struct ExamSubmitFailure {
  ExamCubitInitial exam;
  QString message;
  // States are compared by identity: each published state is a new one.
  bool operator==(const ExamSubmitFailure& other) const { return this == &other; }
};

// Every state of ExamCubitCubit; published every time (compared by identity).
using ExamCubitState = std::variant<ExamCubitInitial, ExamLogLoaded, ExamHistoryLoaded, ExamCorrectionLoaded,
                                    ExamPerformanceLoaded, ExamSubmitFailure>;

// The running exam of a state: an ExamCubitInitial, or the exam kept by ExamSubmitFailure; else null.
const ExamCubitInitial* runningExam(const ExamCubitState& state);
