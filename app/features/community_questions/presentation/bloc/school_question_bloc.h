#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>

#include "core/common/paging/paged_list.h"
#include "core/state/bloc.h"
#include "features/community_questions/domain/usecases/school_question_usecases.h"

class FilterdataCubit;

// Events.
// Offset 0: a fresh list of one kind; a search text, filter value or item that is given goes out.
// A later offset continues the list held with its next page (a failed one is asked again),
// whatever else it carries.
struct FetchSchoolQuestions {
  qint64 limit = 22;
  qint64 offset = 0;
  std::optional<QString> searchText;
  std::optional<QString> selectedFilter;
  // 1 school based, 2 academic based.
  qint64 categoryId = 1;
  std::optional<qint64> itemId;
};
// Posts a question; `findMatch` asks the service for similar questions first.
struct CreateSchoolQuestion {
  qint64 categoryId = 1;
  std::optional<qint64> catItemId;
  QString question;
  bool sendNotification = true;
  bool findMatch = true;
};
using SchoolQuestionEvent = std::variant<FetchSchoolQuestions, CreateSchoolQuestion>;

// States: every one is published, equal or not (the comparison serves tests only).
struct SchoolQuestionInitial {
  bool operator==(const SchoolQuestionInitial&) const = default;
};
// A list fetch is under way.
struct SchoolQuestionLoading {
  bool operator==(const SchoolQuestionLoading&) const = default;
};
// The questions of the pages so far; `hasMore` while the service may have more, `pageError` when
// a later page failed (the questions stay, so that the foot can ask it again).
struct SchoolQuestionLoaded {
  QList<SchoolQuestion> questions;
  bool hasMore = false;
  std::optional<QString> pageError;
  bool operator==(const SchoolQuestionLoaded&) const = default;
};
struct SchoolQuestionFailure {
  QString message;
  bool operator==(const SchoolQuestionFailure&) const = default;
};
// The action states, those of a post; list views leave them alone.
// A post is under way: its own state, so that an open list does not spin for it.
struct SchoolQuestionActionLoading {
  bool operator==(const SchoolQuestionActionLoading&) const = default;
};
// The post found similar questions; nothing was stored.
struct SchoolQuestionActionSchoolQuestionLoaded {
  QList<SchoolQuestion> foundItems;
  bool operator==(const SchoolQuestionActionSchoolQuestionLoaded&) const = default;
};
// The post found nothing similar and the question is stored.
struct SchoolQuestionActionSchoolQuestionCreated {
  bool operator==(const SchoolQuestionActionSchoolQuestionCreated&) const = default;
};
struct SchoolQuestionActionFailure {
  QString message;
  bool operator==(const SchoolQuestionActionFailure&) const = default;
};
using SchoolQuestionState =
    std::variant<SchoolQuestionInitial, SchoolQuestionLoading, SchoolQuestionLoaded, SchoolQuestionFailure,
                 SchoolQuestionActionLoading, SchoolQuestionActionSchoolQuestionLoaded,
                 SchoolQuestionActionSchoolQuestionCreated, SchoolQuestionActionFailure>;

// Whether the state is one of a post's.
bool isSchoolQuestionActionState(const SchoolQuestionState& state);

// The community list of one kind, 22 questions a page, and the posting of a question; one
// app-wide instance. Each list reply also hands its institutions and categories to the filter data.
class SchoolQuestionBloc : public Bloc<SchoolQuestionEvent, SchoolQuestionState> {
 public:
  SchoolQuestionBloc(std::shared_ptr<GetSchoolQuestions> getSchoolQuestions,
                     std::shared_ptr<FilterdataCubit> filterdata, std::shared_ptr<CreateQuestion> createQuestion);

 private:
  static constexpr int kPageSize = 22;
  using Pages = PagedList<SchoolQuestion, SchoolQuestionParams, SqData>;

  void fetch(const FetchSchoolQuestions& event);
  void onPages();
  QCoro::Task<> create(CreateSchoolQuestion event, Emitter publish);
  void feedFilterdata(const SqData& data);

  std::shared_ptr<GetSchoolQuestions> getSchoolQuestions_;
  std::shared_ptr<FilterdataCubit> filterdata_;
  std::shared_ptr<CreateQuestion> createQuestion_;
  // The list's pages: a reply for a list since replaced is dropped, so that a slow older search
  // cannot replace a newer list.
  Pages* pages_ = nullptr;
};
