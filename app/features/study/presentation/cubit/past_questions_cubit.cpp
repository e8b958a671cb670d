/*
 * Serves past questions and their videos through one state, which is of either kind at a time.
 * Question and filter-option loads build on the question state and replace a video state. On the
 * video side getVideoFilter must come first, since setVideoFilter and getVideos do nothing without
 * a video state. Video pages gather in a paged list, and publishVideos copies its changes into the
 * state. The three awaiting methods check after the wait that the cubit lives and the sign-out
 * count has not moved.
 */
#include "features/study/presentation/cubit/past_questions_cubit.h"

#include <QPointer>
#include <utility>

#include "core/state/sign_out_count.h"

// An absent change keeps its field, so no change can empty an optional one; that takes a state
// built afresh.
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

// The filter and the failure are carried over as they are; publishVideos sets the failure itself
// after the copy.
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
                                       std::shared_ptr<GetVideoFilters> getVideoFilters,
                                       std::shared_ptr<GetPastQuestionsVideos> getPastQuestionsVideos)
    : Cubit(PastQuestionsInitial{}, PublishRule::Every),
      getFilterOptions_(std::move(getFilterOptions)),
      getPastQuestions_(std::move(getPastQuestions)),
      getVideoFilters_(std::move(getVideoFilters)),
      getPastQuestionsVideos_(std::move(getPastQuestionsVideos)) {
  auto fetch = [usecase = getPastQuestionsVideos_](PQVideoQuery query,
                                                   int page) -> QCoro::Task<Result<Page<PastQuestionVideo>>> {
    // Pages count from 1, so page 1 has offset 0 and page 3 skips two full pages. The use case
    // sends its own fixed limit instead of this one; the two must stay equal, or pages would
    // overlap or leave gaps.
    PQVideoParams params{.limit = kVideoPageSize,
                         .offset = (page - 1) * kVideoPageSize,
                         .subjectId = query.subjectId,
                         .examType = std::move(query.examType),
                         .examYear = query.examYear};
    QCoro::Task<Result<QList<PastQuestionVideo>>> task = usecase->call(std::move(params));
    Result<QList<PastQuestionVideo>> videos = co_await std::move(task);
    if (!videos) co_return std::unexpected(videos.error());
    Page<PastQuestionVideo> result;
    result.rows = std::move(*videos);
    co_return result;
  };
  // A short page may still be followed by another: only an empty page ends the list.
  videoPages_ = new VideoPages(std::move(fetch), more_rules::emptyPageEnds<PastQuestionVideo>(), this);
  connect(videoPages_, &PagedListNotifier::changed, this, &PastQuestionsCubit::publishVideos);
}

// Over a video state this gives an empty question state, so nothing of the video choice is carried
// into it.
PastQuestionsInitial PastQuestionsCubit::pastQuestionsBase() const {
  if (const auto* current = std::get_if<PastQuestionsInitial>(&state())) return *current;
  return PastQuestionsInitial{};
}

QCoro::Task<PastQuestionStatus> PastQuestionsCubit::getPastQuestions(PastQuestionParams params) {
  QPointer<PastQuestionsCubit> self(this);
  auto usecase = getPastQuestions_;
  // The copy is moved into the call; the original is still needed after the wait to fill the
  // state.
  PastQuestionParams request = params;
  // Taken before the request, so that a count that differs afterwards shows the reply belongs to a
  // session that has ended.
  const quint64 signOuts = signOutCount();
  QCoro::Task<Result<PastQuestion>> task = usecase->call(std::move(request));
  Result<PastQuestion> result = co_await std::move(task);
  // A failure leaves the state alone; only the returned status tells of it.
  if (!result) co_return PastQuestionStatus::hasError;
  // Read now, because the result is moved into the state below.
  const bool empty = result->questions.isEmpty();
  if (self && signOutCount() == signOuts) {
    // The base is read after the wait, so filter options that arrived meanwhile are kept.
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
  const quint64 signOuts = signOutCount();
  QCoro::Task<Result<FilterOptions>> task = usecase->call(std::move(params));
  Result<FilterOptions> result = co_await std::move(task);
  // A failure ends silently here: the state stays as it was and the caller gets no status.
  if (!self || !result || signOutCount() != signOuts) co_return;
  self->publish(self->pastQuestionsBase().copyWith({.filterOptions = std::move(*result)}));
}

QCoro::Task<> PastQuestionsCubit::getVideoFilter() {
  QPointer<PastQuestionsCubit> self(this);
  auto usecase = getVideoFilters_;
  const quint64 signOuts = signOutCount();
  QCoro::Task<Result<VideoFilter>> task = usecase->call(NoParam{});
  Result<VideoFilter> result = co_await std::move(task);
  if (!self || !result || signOutCount() != signOuts) co_return;
  // A fresh video state holds no list: a page still on its way belongs to no choice now.
  self->videoPages_->clear();
  // Only the option lists are set; the choice made before and its videos are gone.
  self->publish(VideoPastQuestionsInitial{.filter = std::move(*result)});
}

void PastQuestionsCubit::setVideoFilter(QString type, std::optional<int> examYear, qint64 subject) {
  const auto* current = std::get_if<VideoPastQuestionsInitial>(&state());
  if (!current) return;
  // Built afresh rather than copied: a choice without a year must not keep the year chosen before.
  VideoPastQuestionsInitial next{.filter = current->filter,
                                 .isLoading = false,
                                 .videos = {},
                                 .hasMore = true,
                                 .type = std::move(type),
                                 .examYear = examYear,
                                 .subject = subject};
  // The old list goes before the new choice is published, so its rows cannot land under that
  // choice.
  videoPages_->clear();
  publish(std::move(next));
}

void PastQuestionsCubit::getVideos(PQVideoParams params) {
  const auto* current = std::get_if<VideoPastQuestionsInitial>(&state());
  if (!current) return;
  // The offset is no part of the query, so all pages of one choice compare equal.
  PQVideoQuery query{params.subjectId, params.examType, params.examYear};
  const bool holdsList = videoPages_->isStarted() && videoPages_->query() == query;
  // With a list held for subject 4, offset 22 goes on to its next page and offset 0 starts it over
  // unless it has ended. For subject 5, offset 22 is dropped and offset 0 starts a new list. A
  // positive offset only means "more"; the paged list counts its own pages.
  if (params.offset <= 0 || !holdsList) {
    // A further page continues only the list held; a first page after an empty one asks nothing.
    if (params.offset > 0) return;
    if (holdsList && !current->hasMore) return;
    videoPages_->refresh(std::move(query));
    return;
  }
  // A failed page is asked again before going on, so its rows are not skipped.
  if (videoPages_->failure())
    videoPages_->retry();
  else
    videoPages_->next();
}

void PastQuestionsCubit::publishVideos() {
  const auto* current = std::get_if<VideoPastQuestionsInitial>(&state());
  // A question load may have replaced the video state while a page was on its way; its rows are
  // then not published.
  if (!current || !videoPages_->isStarted()) return;
  const VideoPages& pages = *videoPages_;
  // A list that is loading or has failed does not count as ended, so the state still says more may
  // follow and getVideos can be asked again.
  const bool ended = !pages.isLoading() && !pages.failure() && !pages.hasMore();
  std::optional<QString> failure;
  if (pages.failure()) failure = pages.failure()->message;
  // Loading is reported only while there are no rows: with 22 videos shown and the next page on
  // its way it stays false.
  VideoPastQuestionsInitial next = current->copyWith(
      {.hasMore = !ended, .isLoading = pages.isLoading() && pages.rows().isEmpty(), .videos = pages.rows()});
  // Set even when there is none, since the copy would otherwise keep the failure of an earlier
  // page.
  next.failure = std::move(failure);
  publish(std::move(next));
}

void PastQuestionsCubit::reset() {
  // The list is dropped before the question state takes over; videos need getVideoFilter again
  // after this.
  videoPages_->clear();
  publish(PastQuestionsInitial{});
}
