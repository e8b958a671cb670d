#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "core/common/paging/paged_list.h"
#include "core/state/bloc.h"
#include "features/community_questions/domain/usecases/school_question_usecases.h"

// The member's own questions: offset 0 starts the list afresh, a later offset continues it with
// its next page of 22 (a failed one is asked again).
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
// The questions of the pages so far; `hasMore` while more may come, `pageError` when a later page
// failed and the questions stay.
struct MyQuestionLoaded {
  QList<SchoolQuestion> questions;
  bool hasMore = false;
  std::optional<QString> pageError;
  bool operator==(const MyQuestionLoaded&) const = default;
};
struct MyQuestionError {
  QString message;
  bool operator==(const MyQuestionError&) const = default;
};
using MyQuestionState = std::variant<MyQuestionInitial, MyQuestionLoading, MyQuestionLoaded, MyQuestionError>;

// The signed-in member's own questions, a page at a time; one app-wide instance.
class MyQuestionBloc : public Bloc<GetMyQuestionEvents, MyQuestionState> {
 public:
  static constexpr int kPageSize = 22;

  explicit MyQuestionBloc(std::shared_ptr<GetMyQuestions> getMyQuestions);

  // Back to the first state: a sign-out takes the member's questions away.
  void reset();

 private:
  void onPages();

  std::shared_ptr<GetMyQuestions> getMyQuestions_;
  PagedList<SchoolQuestion, int>* pages_ = nullptr;
};
