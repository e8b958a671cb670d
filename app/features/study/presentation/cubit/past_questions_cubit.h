#pragma once

#include <QCoroTask>
#include <memory>

#include "core/common/paging/paged_list.h"
#include "core/state/cubit.h"
#include "features/study/domain/usecases/get_filter_options.h"
#include "features/study/domain/usecases/get_past_questions.h"
#include "features/study/domain/usecases/get_past_questions_videos.h"
#include "features/study/domain/usecases/get_video_filters.h"
#include "features/study/presentation/cubit/past_questions_state.h"

// What one list of past-question videos is asked with; another choice is another list.
struct PQVideoQuery {
  qint64 subjectId = 0;
  QString examType;
  std::optional<int> examYear;

  bool operator==(const PQVideoQuery&) const = default;
};

// The app-wide holder of the past-question browser and of its videos. Every state is published,
// so a reader scrolls back to the top on each loaded page, even an equal one. The videos live in
// a paged list: one further page on its way at a time, none after an empty page, and a reply for
// a choice replaced since is dropped.
class PastQuestionsCubit : public Cubit<PastQuestionsState> {
 public:
  static constexpr int kVideoPageSize = 22;
  using VideoPages = PagedList<PastQuestionVideo, PQVideoQuery>;

  PastQuestionsCubit(std::shared_ptr<GetFilterOptions> getFilterOptions,
                     std::shared_ptr<GetPastQuestions> getPastQuestions,
                     std::shared_ptr<GetVideoFilters> getVideoFilters,
                     std::shared_ptr<GetPastQuestionsVideos> getPastQuestionsVideos);

  // Loads one page and publishes it with the request's filters; a failure publishes nothing.
  QCoro::Task<PastQuestionStatus> getPastQuestions(PastQuestionParams params);
  // Publishes the subject's years and topics; a failure keeps the options as they were.
  QCoro::Task<> getFilterOptions(qint64 subjectId);
  // Replaces the past-question state with the video state of the service's filter lists.
  QCoro::Task<> getVideoFilter();
  // Takes a new choice of the video state: its list starts empty, from its first page.
  void setVideoFilter(QString type, std::optional<int> examYear, qint64 subject);
  // Asks a page of the chosen videos: offset 0 starts the list, a later offset asks its next
  // page (again, after that page failed). Nothing while the video state is not held, after an
  // empty page, or while a further page is on its way.
  void getVideos(PQVideoParams params);
  // The videos' paged list: its query, and whether a page is on its way.
  const VideoPages& videoPages() const { return *videoPages_; }
  // Back to the first state: the member's chosen subject, filters and pages go with the member at
  // sign-out; a reply still on its way is dropped.
  void reset();

 private:
  void publishVideos();

  // The past-question state to derive from: a fresh one while the video state is held.
  PastQuestionsInitial pastQuestionsBase() const;

  std::shared_ptr<GetFilterOptions> getFilterOptions_;
  std::shared_ptr<GetPastQuestions> getPastQuestions_;
  std::shared_ptr<GetVideoFilters> getVideoFilters_;
  std::shared_ptr<GetPastQuestionsVideos> getPastQuestionsVideos_;
  VideoPages* videoPages_;
};
