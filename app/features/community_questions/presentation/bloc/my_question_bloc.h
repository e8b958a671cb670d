#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <variant>

#include "core/state/bloc.h"
#include "features/community_questions/domain/usecases/school_question_usecases.h"

// The member's own questions, 22 from `offset`.
struct GetMyQuestionEvents {
  qint64 limit = 22;
  qint64 offset = 0;
  bool operator==(const GetMyQuestionEvents&) const = default;
};

struct MyQuestionInitial {
  bool operator==(const MyQuestionInitial&) const = default;
};
struct MyQuestionLoading {
  bool operator==(const MyQuestionLoading&) const = default;
};
struct MyQuestionLoaded {
  QList<SchoolQuestion> questions;
  bool operator==(const MyQuestionLoaded&) const = default;
};
struct MyQuestionError {
  QString message;
  bool operator==(const MyQuestionError&) const = default;
};
using MyQuestionState = std::variant<MyQuestionInitial, MyQuestionLoading, MyQuestionLoaded, MyQuestionError>;

// The signed-in member's own questions; one app-wide instance.
class MyQuestionBloc : public Bloc<GetMyQuestionEvents, MyQuestionState> {
 public:
  explicit MyQuestionBloc(std::shared_ptr<GetMyQuestions> getMyQuestions);

  // Back to the first state: a sign-out takes the member's questions away.
  void reset() { publish(MyQuestionInitial{}); }

 private:
  std::shared_ptr<GetMyQuestions> getMyQuestions_;
};
