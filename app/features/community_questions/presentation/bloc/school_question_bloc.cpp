#include "features/community_questions/presentation/bloc/school_question_bloc.h"

#include <utility>

#include "core/state/start_detached.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"

bool isSchoolQuestionActionState(const SchoolQuestionState& state) {
  return std::holds_alternative<SchoolQuestionActionLoading>(state) ||
         std::holds_alternative<SchoolQuestionActionSchoolQuestionLoaded>(state) ||
         std::holds_alternative<SchoolQuestionActionSchoolQuestionCreated>(state) ||
         std::holds_alternative<SchoolQuestionActionFailure>(state);
}

SchoolQuestionBloc::SchoolQuestionBloc(std::shared_ptr<GetSchoolQuestions> getSchoolQuestions,
                                       std::shared_ptr<FilterdataCubit> filterdata,
                                       std::shared_ptr<CreateQuestion> createQuestion)
    : Bloc(SchoolQuestionInitial{}, EventHandling::Concurrent, PublishRule::Every),
      getSchoolQuestions_(std::move(getSchoolQuestions)),
      filterdata_(std::move(filterdata)),
      createQuestion_(std::move(createQuestion)) {
  on<FetchSchoolQuestions>(
      [this](FetchSchoolQuestions event, Emitter publish) { return fetch(std::move(event), std::move(publish)); });
  on<CreateSchoolQuestion>(
      [this](CreateSchoolQuestion event, Emitter publish) { return create(std::move(event), std::move(publish)); });
}

QCoro::Task<> SchoolQuestionBloc::fetch(FetchSchoolQuestions event, Emitter publish) {
  auto get = getSchoolQuestions_;
  const quint64 mine = ++fetches_;
  publish(SchoolQuestionLoading{});
  SchoolQuestionParams params{22, event.offset, event.searchText, event.selectedFilter, event.categoryId, event.itemId};
  Result<SqData> reply = co_await get->call(std::move(params));
  if (publish.isClosed() || mine != fetches_) co_return;
  if (!reply) {
    publish(SchoolQuestionFailure{reply.error().message});
    co_return;
  }
  feedFilterdata(*reply);
  publish(SchoolQuestionLoaded{std::move(reply->questions)});
}

void SchoolQuestionBloc::feedFilterdata(const SqData& data) {
  // Filter lists that failed to load are left to their own retry.
  if (!filterdata_ || !std::holds_alternative<FormdataInitial>(filterdata_->state())) return;
  startDetached(filterdata_->setInstitutions(data.institutions), this,
                QStringLiteral("handing the institutions to the filter data"));
  startDetached(filterdata_->setCategories(data.categories), this,
                QStringLiteral("handing the categories to the filter data"));
}

QCoro::Task<> SchoolQuestionBloc::create(CreateSchoolQuestion event, Emitter publish) {
  auto post = createQuestion_;
  publish(SchoolQuestionActionLoading{});
  SchoolCreateQuestionParams params{event.categoryId, event.catItemId, event.question, event.sendNotification,
                                    event.findMatch};
  Result<SqCreateData> reply = co_await post->call(std::move(params));
  if (publish.isClosed()) co_return;
  if (!reply) {
    publish(SchoolQuestionActionFailure{reply.error().message});
  } else if (!reply->foundItems.isEmpty()) {
    publish(SchoolQuestionActionSchoolQuestionLoaded{std::move(reply->foundItems)});
  } else {
    publish(SchoolQuestionActionSchoolQuestionCreated{});
  }
}
