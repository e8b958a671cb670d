/*
 * Runs an exam from its start to its logged result and loads the data of the result pages, all
 * through one published state. The exam operations go through exam(), copy the running exam,
 * change the copy and publish it. A result page's state replaces the running exam, and from then
 * on those operations do nothing until an exam is published again. Submission needs startExam
 * first, since submit accepts only a started exam. The coroutines hold a QPointer to the holder
 * and check it after their await, because the holder may be destroyed while they are suspended.
 */
#include "features/test/presentation/cubit/exam_cubit_cubit.h"

#include <QDebug>
#include <QPointer>

#include "core/utils/exam_score.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"

namespace {

// Whether the question shows an option row for the letter: A to D always, E only with a text.
bool hasOption(const QuestionEntity& question, const QString& letter) {
  // The comparison is case-sensitive, so the caller must pass an upper-case letter; an empty text
  // or "F" ends as false.
  if (letter == QLatin1String("A") || letter == QLatin1String("B") || letter == QLatin1String("C") ||
      letter == QLatin1String("D"))
    return true;
  return letter == QLatin1String("E") && !question.optionE.isEmpty();
}

// The exam's question with that service id; null when the exam has none.
const QuestionEntity* findQuestion(const ExamCubitInitial& exam, qint64 questionId) {
  // Placeholders are skipped because they share the id 0, so looking up 0 must not land on one of
  // them.
  for (const auto& [id, list] : exam.questions.entries())
    for (const QuestionEntity& question : list)
      if (question.questionId == questionId && !question.isPlaceholder()) return &question;
  return nullptr;
}

}  // namespace

// The holder begins with a default exam that is not started, so exam() is not null even before
// startExam.
ExamCubitCubit::ExamCubitCubit(std::shared_ptr<ClearHistory> clearHistory, std::shared_ptr<LogExam> logExam,
                               std::shared_ptr<GetExamCorrections> getExamCorrections,
                               std::shared_ptr<GetExamHistory> getExamHistory, std::shared_ptr<GetExamLog> getExamLog,
                               std::shared_ptr<GetExamPerformanceLog> getExamPerformanceLog,
                               std::shared_ptr<ExamYearsUseCase> getExamYear,
                               std::shared_ptr<SystemUserCubit> systemUserCubit)
    : Cubit(ExamCubitInitial{}, PublishRule::Every),
      clearHistory_(std::move(clearHistory)),
      logExam_(std::move(logExam)),
      getExamCorrections_(std::move(getExamCorrections)),
      getExamHistory_(std::move(getExamHistory)),
      getExamLog_(std::move(getExamLog)),
      getExamPerformanceLog_(std::move(getExamPerformanceLog)),
      getExamYear_(std::move(getExamYear)),
      systemUserCubit_(std::move(systemUserCubit)) {}

template <class Change>
void ExamCubitCubit::updateExam(Change change) {
  // After a failed submission exam() yields the exam kept in ExamSubmitFailure. Publishing the
  // changed copy then turns the state back into a plain ExamCubitInitial and drops the failure
  // message.
  const ExamCubitInitial* current = exam();
  if (current == nullptr) return;
  ExamCubitInitial next = *current;
  change(next);
  publish(std::move(next));
}

void ExamCubitCubit::startExam(ExamStart start) {
  // Building on a default value, not on the current state, keeps answers, times and indexes of an
  // earlier exam out of the new one.
  ExamCubitInitial exam;
  exam.duration = start.duration;
  exam.questions = std::move(start.questions);
  exam.selectedSubject = std::move(start.subjects);
  exam.curQuestionNumber = start.currentQuestionNumber;
  exam.curSubjectId = start.currentSubjectId;
  exam.startTime = start.startTime;
  exam.endTime = start.endTime;
  exam.examType = std::move(start.examType);
  exam.currentSimulator = start.currentSimulator;
  exam.mode = std::move(start.mode);
  exam.selectedYears = std::move(start.examYears);
  exam.examState = ExamState::started;
  publish(std::move(exam));
}

void ExamCubitCubit::registerAnswer(qint64 questionId, QString answer) {
  const ExamCubitInitial* current = exam();
  if (current == nullptr) return;
  const QuestionEntity* question = findQuestion(*current, questionId);
  // " b" becomes "B", the form hasOption expects. scoreExam lowers it again before comparing it
  // with the correct answer.
  const QString letter = answer.trimmed().toUpper();
  // An answer the page cannot show must not be logged and counted.
  if (question == nullptr || question->isTheory() || !hasOption(*question, letter)) return;
  updateExam([&](ExamCubitInitial& next) {
    // updateTimeSpent may already have created an entry with an empty answer. Reusing it keeps one
    // entry per question, which getAttemptedByid relies on, as it returns the first match.
    for (AttemptedQuestion& entry : next.attemptedQuestions)
      if (entry.questionId == questionId) {
        entry.answer = letter;
        return;
      }
    next.attemptedQuestions.append({questionId, letter, 0});
  });
}

// The index is not checked here; with one out of range, question() returns the placeholder. The
// number shown is 1-based, so index 4 becomes question 5.
void ExamCubitCubit::jumpIndex(int index) {
  updateExam([&](ExamCubitInitial& next) {
    next.currQuestionIndex = index;
    next.curQuestionNumber = index + 1;
  });
}

void ExamCubitCubit::jumpToSubject(qint64 subjectId, int subjectIndex) {
  updateExam([&](ExamCubitInitial& next) {
    next.curSubjectId = subjectId;
    next.currSubjectIndex = subjectIndex;
    next.currQuestionIndex = 0;
    next.curQuestionNumber = 1;
  });
}

void ExamCubitCubit::handleNext() {
  const ExamCubitInitial* current = exam();
  // canNext is true only when the current subject has a list, so the list below is used without a
  // null check.
  if (current == nullptr || !current->canNext()) return;
  const QList<QuestionEntity>* list = current->currentQuestions();
  // With 40 questions, indexes 0 to 38 move on within the subject, while 39 falls through to the
  // next subject.
  if (current->currQuestionIndex < list->size() - 1) {
    jumpIndex(current->currQuestionIndex + 1);
    return;
  }
  const QList<qint64> order = current->subjectOrder();
  // indexOf gives -1 for a subject outside the order, which makes s 0. The check below refuses
  // that as well as a position past the last subject.
  const int s = int(order.indexOf(current->curSubjectId)) + 1;
  if (s <= 0 || s >= order.size()) return;
  jumpToSubject(order.at(s), s);
}

void ExamCubitCubit::handlePrev() {
  const ExamCubitInitial* current = exam();
  if (current == nullptr || !current->canPrev()) return;
  if (current->currQuestionIndex > 0) {
    jumpIndex(current->currQuestionIndex - 1);
    return;
  }
  const QList<qint64> order = current->subjectOrder();
  // The first subject gives -1 here and a subject outside the order gives -2; both stop at the
  // next check.
  const int s = int(order.indexOf(current->curSubjectId)) - 1;
  if (s < 0) return;
  // jumpToSubject would open the subject at its first question, but going back must land on its
  // last, so the position is worked out from the length of the list.
  const QList<QuestionEntity>* previous = current->questions.find(order.at(s));
  const int length = previous ? int(previous->size()) : 0;
  updateExam([&](ExamCubitInitial& next) {
    next.curSubjectId = order.at(s);
    next.currSubjectIndex = s;
    // A list of 40 gives index 39 and number 40; an empty or absent list gives index 0 and number
    // 1.
    next.currQuestionIndex = qMax(0, length - 1);
    next.curQuestionNumber = qMax(1, length);
  });
}

void ExamCubitCubit::updateTimeSpent(qint64 questionId, int seconds) {
  updateExam([&](ExamCubitInitial& next) {
    for (AttemptedQuestion& entry : next.attemptedQuestions)
      if (entry.questionId == questionId) {
        entry.timeSpent += seconds;
        return;
      }
    // The id is not checked against the exam. An unknown id does not reach the log, because
    // scoreExam looks entries up by the exam's own questions.
    next.attemptedQuestions.append({questionId, QString(), seconds});
  });
}

void ExamCubitCubit::quit() {
  // With this state submit ignores the exam, although its answers are still there.
  updateExam([](ExamCubitInitial& next) { next.examState = ExamState::noStarted; });
}

ExamSummary ExamCubitCubit::scoreExam(const ExamCubitInitial& exam, std::optional<qint64> systemUserId,
                                      const QDateTime& submittedAt) {
  ExamSummary summary;
  // These three lists run in parallel: each real question adds exactly one item to each, in the
  // same order. The correction page finds an answer by position, so a skipped item would shift all
  // later ones. Three questions answered B, theory and untouched give the answers "b,.,-".
  QStringList questionIds;
  QStringList answers;
  QStringList times;
  QStringList subjectIds;
  for (const auto& [subjectId, list] : exam.questions.entries()) {
    // A subject holding only a placeholder is still listed and gets a stat with zero counts.
    subjectIds << QString::number(subjectId);
    SubjectStat stat;
    stat.subjectId = subjectId;
    QStringList ids;
    for (const QuestionEntity& question : list) {
      // A placeholder stands for "no question" and is neither logged nor counted.
      if (question.isPlaceholder()) continue;
      ids << QString::number(question.questionId);
      ++stat.totalQuestions;
      // A question without an entry yields the empty one, whose id is 0 and time 0, so it is
      // logged as "-" with "0" seconds.
      const AttemptedQuestion entry = exam.getAttemptedByid(question.questionId);
      if (question.isTheory()) {
        ++stat.theoryNum;
        answers << QStringLiteral(".");
      } else if (entry.questionId != 0 && !entry.answer.isEmpty()) {
        const QString answer = entry.answer.toLower();
        answers << answer;
        ++stat.numAttempted;
        // The answer was lowered above, so this matches only when the correct answer is held as a
        // lower-case letter.
        if (question.correctAnswer == answer) ++stat.correctNum;
      } else {
        answers << QStringLiteral("-");
      }
      times << QString::number(entry.timeSpent);
    }
    stat.questions = ids.join(QLatin1Char(','));
    questionIds << ids;
    summary.correctNum += stat.correctNum;
    summary.atteptedNum += stat.numAttempted;
    summary.totalTheories += stat.theoryNum;
    summary.subjectsStat.append(stat);
  }
  const int n = int(questionIds.size());
  summary.questions = questionIds.join(QLatin1Char(','));
  summary.answers = answers.join(QLatin1Char(','));
  summary.questionTimeSpent = times.join(QLatin1Char(','));
  summary.subjects = subjectIds.join(QLatin1Char(','));
  summary.totalNum = n;
  summary.score = percentOf(summary.correctNum, n);
  // Multiplying before the integer division keeps the precision: 50 correct of 180 give 20000 /
  // 180 = 111, whereas 50 / 180 would already be 0. The check on n avoids a division by zero for
  // an exam without real questions.
  summary.jambScore = n > 0 ? summary.correctNum * 400 / n : 0;
  // Unanswered questions count as wrong, theory questions do not: 60 questions with 45 correct and
  // 5 theories leave 10 wrong.
  summary.wrongNum = n - summary.correctNum - summary.totalTheories;
  summary.mode = exam.mode ? exam.mode->mode : QString();
  summary.duration = exam.duration.value_or(0);
  summary.timeSpent = summary.duration;
  summary.examDate = submittedAt;
  summary.startTime = exam.startTime ? QDateTime::fromSecsSinceEpoch(*exam.startTime) : submittedAt;
  summary.endTime = submittedAt;
  summary.simulator = enumName(exam.currentSimulator);
  summary.systemUserId = systemUserId;
  return summary;
}

QCoro::Task<> ExamCubitCubit::submit() {
  const ExamCubitInitial* current = exam();
  // The countdown and the student may both submit: one exam is logged once.
  if (submitting_ || current == nullptr || current->examState != ExamState::started) co_return;
  // Set before the first suspension, so a second call that arrives during the write returns at the
  // check above.
  submitting_ = true;
  std::optional<qint64> systemUserId;
  if (systemUserCubit_)
    if (const SystemUserEntity* user = signedInSystemUser(systemUserCubit_->state())) systemUserId = user->id;
  const QDateTime now = QDateTime::currentDateTime();
  // The summary is complete before the await. The pointer to the current exam must not be used
  // after it, as another publish may have replaced the state.
  LogExamParams params{scoreExam(*current, systemUserId, now)};
  QPointer<ExamCubitCubit> self(this);
  // Whatever goes wrong below the use case, the exam must stay submittable.
  Result<bool> result = std::unexpected(Failure{QStringLiteral("Unknown Error")});
  try {
    result = co_await logExam_->call(std::move(params));
  } catch (const std::exception& error) {
    qWarning() << "Logging the exam failed:" << error.what();
  }
  if (!self) co_return;
  submitting_ = false;
  // Answers given while the log was written stay in the state, though they were not scored.
  const ExamCubitInitial* latest = exam();
  if (latest == nullptr) co_return;
  if (result) {
    ExamCubitInitial finished = *latest;
    finished.examState = ExamState::finished;
    publish(std::move(finished));
  } else {
    // The kept exam's examState is not changed, so one that is still started passes the check in
    // submit when the student tries again.
    publish(ExamSubmitFailure{*latest, result.error().message});
  }
}

QCoro::Task<> ExamCubitCubit::getExamYear() {
  // This replaces whatever state is current, a running exam included. If the read fails, the
  // default with its empty list of years stays.
  publish(ExamCubitInitial{});
  QPointer<ExamCubitCubit> self(this);
  const Result<QList<int>> years = co_await getExamYear_->call(NoParam{});
  if (!self || !years) co_return;
  ExamCubitInitial fresh;
  fresh.examYears = *years;
  publish(std::move(fresh));
}

QCoro::Task<> ExamCubitCubit::examLog(qint64 id) {
  // An earlier log leaves the state before the read begins, so it cannot be taken for the one
  // requested.
  publish(ExamLogLoaded{std::nullopt, Status::initial});
  QPointer<ExamCubitCubit> self(this);
  const Result<ExamLogEntity> log = co_await getExamLog_->call(GetExamLogParams{id});
  if (!self) co_return;
  if (!log) {
    qDebug() << log.error().message;
    co_return;
  }
  publish(ExamLogLoaded{*log, Status::success});
}

QCoro::Task<> ExamCubitCubit::examExamHistory(std::optional<qint64> systemUserId) {
  QPointer<ExamCubitCubit> self(this);
  const Result<QList<ExamLogEntity>> logs = co_await getExamHistory_->call(GetExamHistoryParams{systemUserId});
  if (!self) co_return;
  // Both outcomes carry the user id, so a view can tell whether even a failure belongs to its own
  // history.
  if (logs)
    publish(ExamHistoryLoaded{*logs, Status::success, systemUserId});
  else
    publish(ExamHistoryLoaded{{}, Status::failure, systemUserId});
}

QCoro::Task<> ExamCubitCubit::clearExamHistory() {
  // Every user's logs go, so the lists that follow are everybody's.
  if (const auto* history = std::get_if<ExamHistoryLoaded>(&state()))
    publish(ExamHistoryLoaded{history->logs, Status::initial, history->systemUserId});
  QPointer<ExamCubitCubit> self(this);
  const Result<QString> cleared = co_await clearHistory_->call(NoParam{});
  if (!self) co_return;
  if (cleared) {
    publish(ExamHistoryLoaded{{}, Status::success});
    co_return;
  }
  // Looked up again after the await. If another kind of state is current by now, the failure is
  // published with no logs and no user.
  const auto* history = std::get_if<ExamHistoryLoaded>(&state());
  publish(ExamHistoryLoaded{history ? history->logs : QList<ExamLogEntity>{}, Status::failure,
                            history ? history->systemUserId : std::nullopt});
}

QCoro::Task<> ExamCubitCubit::examExamCorrection(qint64 id) {
  QPointer<ExamCubitCubit> self(this);
  const Result<ExamCorrection> correction = co_await getExamCorrections_->call(GetExamCorrectionsParams{id});
  if (!self) co_return;
  if (!correction) {
    publish(ExamCorrectionLoaded{std::nullopt, Status::failure, 0, 0});
    co_return;
  }
  // first() must not be called on an empty list, so a correction without subjects gets the id 0.
  const qint64 first = correction->subjects.isEmpty() ? 0 : correction->subjects.first();
  publish(ExamCorrectionLoaded{*correction, Status::success, 0, first});
}

void ExamCubitCubit::examExamSetQuestion(int index) {
  const auto* current = std::get_if<ExamCorrectionLoaded>(&state());
  if (current == nullptr) return;
  ExamCorrectionLoaded next = *current;
  // Not range-checked; currentQuestion returns the placeholder for an index outside the list.
  next.currentIndex = index;
  publish(std::move(next));
}

void ExamCubitCubit::examExamSetSubject(qint64 subjectId) {
  const auto* current = std::get_if<ExamCorrectionLoaded>(&state());
  if (current == nullptr || !current->correction) return;
  const QList<QuestionEntity>* list = current->correction->questions.find(subjectId);
  // A subject with one real question opens too; only a placeholder subject does not.
  if (list == nullptr || list->isEmpty() || list->first().isPlaceholder()) return;
  ExamCorrectionLoaded next = *current;
  // The old index belongs to the previous subject's list and could lie beyond the end of this one.
  next.currentIndex = 0;
  next.currSubjectId = subjectId;
  publish(std::move(next));
}

QCoro::Task<> ExamCubitCubit::examPerformance(std::optional<qint64> systemUserId) {
  QPointer<ExamCubitCubit> self(this);
  const Result<ExamPerformance> performance =
      co_await getExamPerformanceLog_->call(GetExamPerformanceLogParams{systemUserId});
  // A failed read publishes nothing, so the previous state stays.
  if (!self || !performance) co_return;
  publish(ExamPerformanceLoaded{*performance});
}
