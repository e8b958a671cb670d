#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "core/error/failure.h"
#include "core/state/bloc.h"
#include "features/test/domain/entities/exam_start.h"
#include "features/test/domain/usecases/get_new_questions.h"
#include "features/test/domain/usecases/get_random_questions.h"
#include "features/test/domain/usecases/get_topics.h"
#include "features/test/domain/usecases/get_waec_neco_questions.h"

class ClassroomCubit;
class ExamCubitCubit;

// Prepare an exam: make sure the bank exists, then (with `organize`) draw and start it.
// The sign-in sends it without `organize`, so that only the starter download runs.
struct FetchQuestions {
  int limit = 500;
  int offset = 0;
  bool organize = true;
  bool operator==(const FetchQuestions&) const = default;
};
// Refresh the topic list; publishes nothing.
struct FetchTopics {
  bool operator==(const FetchTopics&) const = default;
};
using QuestionEvent = std::variant<FetchQuestions, FetchTopics>;

struct QuestionInitial {
  bool operator==(const QuestionInitial&) const = default;
};
struct QuestionLoading {
  bool operator==(const QuestionLoading&) const = default;
};
// The bank is ready.
struct QuestionLoaded {
  bool operator==(const QuestionLoaded&) const = default;
};
// The bank could not be prepared, or the exam could not be drawn; the message says why.
// `drawFailed` marks the draw's failure, whose message ("err") is for the debug console only.
struct QuestionError {
  QString message;
  bool drawFailed = false;
  bool operator==(const QuestionError&) const = default;
};
// The questions are being drawn; the pages keep their loading sheet.
struct QuestionOrganizing {
  bool operator==(const QuestionOrganizing&) const = default;
};
// The exam has been started; the pages open the exam page.
struct QuestionOrganized {
  bool operator==(const QuestionOrganized&) const = default;
};
using QuestionState = std::variant<QuestionInitial, QuestionLoading, QuestionLoaded, QuestionError, QuestionOrganizing,
                                   QuestionOrganized>;

// The app-wide holder that prepares an exam from the local bank as the set-up says and starts
// it on the exam holder. Every state is published, equal or not. A FetchQuestions that arrives
// while one is being handled is dropped, except that a start (with `organize`) arriving during
// the sign-in's plain download runs once that download ends, so the student's start is not lost.
class QuestionBloc : public Bloc<QuestionEvent, QuestionState> {
 public:
  // The pause before the draw, which lets the loading sheet show.
  using Pause = std::function<QCoro::Task<>()>;

  QuestionBloc(std::shared_ptr<ClassroomCubit> classroomCubit, std::shared_ptr<ExamCubitCubit> examCubit,
               std::shared_ptr<GetNewQuestions> getNewQuestions, std::shared_ptr<GetRandomQuestions> getRandomQuestions,
               std::shared_ptr<GetTopics> getTopics, std::shared_ptr<GetWaecNecoQuestions> getWaecNecoQuestions,
               Pause organisingPause = pauseFor(std::chrono::seconds(4)));

  static Pause pauseFor(std::chrono::milliseconds pause);
  // Each subject's theory questions moved after its other questions, both groups in their order,
  // so that a passage's questions stay together.
  static QuestionsBySubject theoryLast(QuestionsBySubject questions);

 private:
  QCoro::Task<> onFetchQuestions(FetchQuestions event, Emitter publish);
  // The draw as the set-up says; the failure's message when it failed.
  QCoro::Task<std::optional<QString>> organise();

  std::shared_ptr<ClassroomCubit> classroomCubit_;
  std::shared_ptr<ExamCubitCubit> examCubit_;
  std::shared_ptr<GetNewQuestions> getNewQuestions_;
  std::shared_ptr<GetRandomQuestions> getRandomQuestions_;
  std::shared_ptr<GetTopics> getTopics_;
  std::shared_ptr<GetWaecNecoQuestions> getWaecNecoQuestions_;
  Pause organisingPause_;
  bool fetching_ = false;
  bool fetchingOrganizes_ = false;
  std::optional<FetchQuestions> waitingStart_;
};
