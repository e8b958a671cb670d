#pragma once

#include <QCoroTask>
#include <memory>

#include "core/state/cubit.h"
#include "features/study/domain/usecases/get_filter_options.h"
#include "features/study/domain/usecases/get_past_questions.h"
#include "features/study/domain/usecases/get_video_filters.h"
#include "features/study/presentation/cubit/past_questions_state.h"

// The app-wide holder of the past-question browser (and, later, of its videos). Every state is
// published, so a reader scrolls back to the top on each loaded page, even an equal one.
class PastQuestionsCubit : public Cubit<PastQuestionsState> {
 public:
  PastQuestionsCubit(std::shared_ptr<GetFilterOptions> getFilterOptions,
                     std::shared_ptr<GetPastQuestions> getPastQuestions,
                     std::shared_ptr<GetVideoFilters> getVideoFilters);

  // Loads one page and publishes it with the request's filters; a failure publishes nothing.
  QCoro::Task<PastQuestionStatus> getPastQuestions(PastQuestionParams params);
  // Publishes the subject's years and topics; a failure keeps the options as they were.
  QCoro::Task<> getFilterOptions(qint64 subjectId);
  // Replaces the past-question state with the video state of the service's filter lists.
  QCoro::Task<> getVideoFilter();

 private:
  // The past-question state to derive from: a fresh one while the video state is held.
  PastQuestionsInitial pastQuestionsBase() const;

  std::shared_ptr<GetFilterOptions> getFilterOptions_;
  std::shared_ptr<GetPastQuestions> getPastQuestions_;
  std::shared_ptr<GetVideoFilters> getVideoFilters_;
};
