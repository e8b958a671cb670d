/*
 * Prepares an exam in two stages: it makes sure the question bank is there, then draws questions
 * as the classroom set-up says and starts the exam on the exam holder. A FetchQuestions event runs
 * through onFetchQuestions, which publishes a state at each step and hands the draw to organise().
 * The fetching flags and the waiting start are shared between overlapping events, so every exit of
 * a living holder has to go through done(). Since the holder can be destroyed during a wait,
 * members are touched after a co_await only once the guard pointer has been checked.
 */
#include "features/test/presentation/bloc/question_bloc.h"

#include <QCoroTimer>
#include <QPointer>
#include <algorithm>
#include <exception>

#include "core/utils/app_tables.h"
#include "core/utils/date_utils.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"

namespace {

// The text of a draw that could not be made at all (no subject chosen, an unexpected error).
const char* const kQuestionDrawFailed = "err";

// The refreshed list is stored by the repository; nothing else uses it here.
QCoro::Task<> refreshTopics(std::shared_ptr<GetTopics> getTopics) {
  NoParam none;
  co_await getTopics->call(none);
}

}  // namespace

// Concurrent handling lets a second FetchQuestions reach the handler while the first is suspended;
// onFetchQuestions itself then decides whether to drop it or keep it waiting.
QuestionBloc::QuestionBloc(std::shared_ptr<ClassroomCubit> classroomCubit, std::shared_ptr<ExamCubitCubit> examCubit,
                           std::shared_ptr<GetNewQuestions> getNewQuestions,
                           std::shared_ptr<GetRandomQuestions> getRandomQuestions, std::shared_ptr<GetTopics> getTopics,
                           std::shared_ptr<GetWaecNecoQuestions> getWaecNecoQuestions, Pause organisingPause)
    : Bloc(QuestionInitial{}, EventHandling::Concurrent, PublishRule::Every),
      classroomCubit_(std::move(classroomCubit)),
      examCubit_(std::move(examCubit)),
      getNewQuestions_(std::move(getNewQuestions)),
      getRandomQuestions_(std::move(getRandomQuestions)),
      getTopics_(std::move(getTopics)),
      getWaecNecoQuestions_(std::move(getWaecNecoQuestions)),
      organisingPause_(std::move(organisingPause)) {
  on<FetchQuestions>(
      [this](FetchQuestions event, Emitter publish) { return onFetchQuestions(event, std::move(publish)); });
  // The use case is passed as a shared pointer by value, so the refresh keeps it alive even if the
  // holder goes first.
  on<FetchTopics>([this](FetchTopics, Emitter) { return refreshTopics(getTopics_); });
}

QuestionBloc::Pause QuestionBloc::pauseFor(std::chrono::milliseconds pause) {
  return [pause]() -> QCoro::Task<> { co_await QCoro::sleepFor(pause); };
}

// A stable partition keeps the order inside both groups: theory T1, objective O1, T2, O2 becomes
// O1, O2, T1, T2.
QuestionsBySubject QuestionBloc::theoryLast(QuestionsBySubject questions) {
  QuestionsBySubject ordered;
  for (const auto& [subjectId, list] : questions.entries()) {
    QList<QuestionEntity> sorted = list;
    std::stable_partition(sorted.begin(), sorted.end(), [](const QuestionEntity& q) { return !q.isTheory(); });
    ordered.insert(subjectId, std::move(sorted));
  }
  return ordered;
}

QCoro::Task<> QuestionBloc::onFetchQuestions(FetchQuestions event, Emitter publish) {
  // One preparation at a time: a second start (a double click, the sign-in's download) is dropped.
  if (fetching_) {
    // There is one waiting slot, so a later start replaces an earlier one. A start arriving while
    // another start is being prepared is not kept.
    if (event.organize && !fetchingOrganizes_) waitingStart_ = event;
    co_return;
  }
  fetching_ = true;
  fetchingOrganizes_ = event.organize;
  QPointer<QuestionBloc> self(this);
  // Releases the flag before adding the waiting start again; in the other order that event would
  // meet fetching_ still set and be held back once more. The exchange empties the slot, so the
  // start runs once.
  auto done = [&self] {
    if (!self) return;
    self->fetching_ = false;
    if (std::optional<FetchQuestions> waiting = std::exchange(self->waitingStart_, std::nullopt)) self->add(*waiting);
  };

  publish(QuestionLoading{});
  GetNewQuestionsParams params{event.limit, event.offset};
  std::optional<QString> failed;
  // A returned failure and a thrown one both end in `failed`, so a single exit below publishes the
  // error and releases the flag.
  try {
    Result<QList<QuestionEntity>> bank = co_await getNewQuestions_->call(std::move(params));
    if (!bank) failed = bank.error().message;
  } catch (const std::exception& error) {
    // A store that cannot even be read must not leave the holder loading for ever.
    failed = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  if (failed) {
    publish(QuestionError{*failed});
    done();
    co_return;
  }
  publish(QuestionLoaded{});
  if (!event.organize) {
    done();
    co_return;
  }

  publish(QuestionOrganizing{});
  // The set-up is read by organise() after this pause, so a change made during the pause still
  // counts.
  co_await organisingPause_();
  if (!self || publish.isClosed()) {
    done();
    co_return;
  }
  // An empty result means success. The exam is already started on the exam holder when
  // QuestionOrganized is published, so pages reacting to that state find it there.
  std::optional<QString> error = co_await organise();
  if (!self) co_return;
  if (error) {
    qWarning("QuestionBloc: no exam was drawn: %s", qUtf8Printable(*error));
    publish(QuestionError{*error, true});
  } else {
    publish(QuestionOrganized{});
  }
  done();
}

QCoro::Task<std::optional<QString>> QuestionBloc::organise() {
  QPointer<QuestionBloc> self(this);
  // A copy, so that changes to the set-up while the draw is awaited cannot mix with the values
  // already used.
  const ClassroomInitial setUp = classroomCubit_->setUp();
  const Simulator simulator = setUp.currentSimulator;
  ExamStart start;
  start.currentSimulator = simulator;
  start.mode = setUp.mode;
  start.currentQuestionNumber = 1;
  try {
    if (simulator == Simulator::jamb || simulator == Simulator::challenge) {
      GetJambQuestionsParams params;
      params.subjects = setUp.selected();
      params.totalQuestions = setUp.mode.totalQuestions;
      params.englishQuestions = setUp.mode.englishQuestions;
      params.englishId = English().id();
      params.examBody = QStringLiteral("jamb");
      params.isNovel = setUp.isNovel;
      params.isComprehension = setUp.isComprehension;
      params.simulator = simulator;
      // The chosen years narrow the draw for jamb only; a challenge leaves the parameter at its
      // default.
      if (simulator == Simulator::jamb) params.examYears = setUp.selectedYears;
      Result<QuestionsBySubject> drawn = co_await getRandomQuestions_->call(std::move(params));
      if (!drawn) co_return drawn.error().message;
      // Mode durations are in minutes and the exam's in seconds, so 120 becomes 7200.
      start.duration = setUp.mode.duration * 60;
      start.questions = std::move(*drawn);
      start.subjects = setUp.selected();
      // English comes first in selected(), so the exam opens on its first subject.
      start.currentSubjectId = English().id();
      start.examType = QStringLiteral("jamb");
      start.examYears = setUp.selectedYears;
    } else {
      // Past this check the list has at least one subject, which front() below relies on.
      if (setUp.selectedCustomSubjects.isEmpty()) co_return QString::fromLatin1(kQuestionDrawFailed);
      Result<QuestionsBySubject> drawn = std::unexpected(Failure{QString::fromLatin1(kQuestionDrawFailed)});
      if (simulator == Simulator::custom) {
        GetJambQuestionsParams params;
        // The custom draw needs each subject's own question count, which the plain selected list
        // does not carry.
        params.subjects = setUp.countedCustomSubjects();
        params.englishId = English().id();
        params.examBody = setUp.questionType;
        params.simulator = Simulator::custom;
        drawn = co_await getRandomQuestions_->call(std::move(params));
        // One hour and 30 minutes give 30 * 60 + 1 * 3600 = 5400 seconds.
        start.duration = setUp.minute * 60 + setUp.hour * 3600;
        start.examType = setUp.questionType;
      } else {
        GetWaecNecoQuestionsParams params;
        params.subjects = setUp.selectedCustomSubjects;
        // A mode without its own numbers falls back to five objective and five theory questions.
        params.objNo = setUp.mode.objNo.value_or(5);
        params.theoryNo = setUp.mode.theoryNo.value_or(5);
        params.simulator = simulator;
        params.mode = setUp.mode;
        drawn = co_await getWaecNecoQuestions_->call(std::move(params));
        start.duration = setUp.mode.duration * 60;
        start.examType = enumName(simulator);
      }
      if (!drawn) co_return drawn.error().message;
      start.questions = theoryLast(std::move(*drawn));
      start.subjects = setUp.selectedCustomSubjects;
      start.currentSubjectId = setUp.selectedCustomSubjects.front().id();
    }
  } catch (const std::exception& error) {
    qWarning("QuestionBloc: the draw failed: %s", error.what());
    co_return QString::fromLatin1(kQuestionDrawFailed);
  }
  // The holder may have gone during the draw (the set-up page closed): start nothing then.
  if (!self) co_return QString::fromLatin1(kQuestionDrawFailed);
  // The clock is read after the draw, so the time spent drawing is not taken from the student. A
  // duration of 5400 puts the end 5400 after the start.
  start.startTime = getDate();
  start.endTime = *start.startTime + start.duration.value_or(0);
  examCubit_->startExam(std::move(start));
  co_return std::nullopt;
}
