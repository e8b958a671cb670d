#include "features/study/presentation/cubit/past_questions_cubit.h"

#include <QPointer>
#include <utility>

PastQuestionsInitial PastQuestionsInitial::copyWith(Changes changes) const {
  PastQuestionsInitial next = *this;
  if (changes.subject) next.subject = *changes.subject;
  if (changes.type) next.type = std::move(changes.type);
  if (changes.examYear) next.examYear = changes.examYear;
  if (changes.questionType) next.questionType = std::move(changes.questionType);
  if (changes.topic) next.topic = changes.topic;
  if (changes.questionData) next.questionData = std::move(changes.questionData);
  if (changes.filterOptions) next.filterOptions = std::move(changes.filterOptions);
  if (changes.page) next.page = *changes.page;
  return next;
}

VideoPastQuestionsInitial VideoPastQuestionsInitial::copyWith(Changes changes) const {
  VideoPastQuestionsInitial next = *this;
  if (changes.examYear) next.examYear = changes.examYear;
  if (changes.hasMore) next.hasMore = *changes.hasMore;
  if (changes.isLoading) next.isLoading = *changes.isLoading;
  if (changes.subject) next.subject = *changes.subject;
  if (changes.type) next.type = std::move(changes.type);
  if (changes.videos) next.videos = std::move(*changes.videos);
  return next;
}

PastQuestionsCubit::PastQuestionsCubit(std::shared_ptr<GetFilterOptions> getFilterOptions,
                                       std::shared_ptr<GetPastQuestions> getPastQuestions,
                                       std::shared_ptr<GetVideoFilters> getVideoFilters)
    : Cubit(PastQuestionsInitial{}, PublishRule::Every),
      getFilterOptions_(std::move(getFilterOptions)),
      getPastQuestions_(std::move(getPastQuestions)),
      getVideoFilters_(std::move(getVideoFilters)) {}

PastQuestionsInitial PastQuestionsCubit::pastQuestionsBase() const {
  if (const auto* current = std::get_if<PastQuestionsInitial>(&state())) return *current;
  return PastQuestionsInitial{};
}

QCoro::Task<PastQuestionStatus> PastQuestionsCubit::getPastQuestions(PastQuestionParams params) {
  QPointer<PastQuestionsCubit> self(this);
  auto usecase = getPastQuestions_;
  PastQuestionParams request = params;
  QCoro::Task<Result<PastQuestion>> task = usecase->call(std::move(request));
  Result<PastQuestion> result = co_await std::move(task);
  if (!result) co_return PastQuestionStatus::hasError;
  const bool empty = result->questions.isEmpty();
  if (self) {
    self->publish(self->pastQuestionsBase().copyWith({.subject = params.subject,
                                                      .type = params.type,
                                                      .examYear = params.examYear,
                                                      .questionType = params.questionType,
                                                      .topic = params.topic,
                                                      .questionData = std::move(*result),
                                                      .page = params.page}));
  }
  co_return empty ? PastQuestionStatus::noData : PastQuestionStatus::hasData;
}

QCoro::Task<> PastQuestionsCubit::getFilterOptions(qint64 subjectId) {
  QPointer<PastQuestionsCubit> self(this);
  auto usecase = getFilterOptions_;
  FilterOptionParams params{subjectId};
  QCoro::Task<Result<FilterOptions>> task = usecase->call(std::move(params));
  Result<FilterOptions> result = co_await std::move(task);
  if (!self || !result) co_return;
  self->publish(self->pastQuestionsBase().copyWith({.filterOptions = std::move(*result)}));
}

QCoro::Task<> PastQuestionsCubit::getVideoFilter() {
  QPointer<PastQuestionsCubit> self(this);
  auto usecase = getVideoFilters_;
  QCoro::Task<Result<VideoFilter>> task = usecase->call(NoParam{});
  Result<VideoFilter> result = co_await std::move(task);
  if (!self || !result) co_return;
  self->publish(VideoPastQuestionsInitial{.filter = std::move(*result)});
}
