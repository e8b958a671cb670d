#include "features/ranking/presentation/bloc/ranking_bloc.h"

#include <utility>

bool isRankingProfileState(const RankingState& state) {
  return std::holds_alternative<RankingProfileLoading>(state) || std::holds_alternative<RankingProfileLoaded>(state) ||
         std::holds_alternative<RankingProfileError>(state);
}

bool RankingQuery::sameList(const RankingQuery& other) const {
  return viewOption == other.viewOption && simulator == other.simulator && week == other.week;
}

RankingBloc::RankingBloc(std::shared_ptr<GetRanking> getRanking, std::shared_ptr<GetRankingProfile> getRankingProfile)
    : Bloc(RankingInitial{}, EventHandling::Concurrent, PublishRule::Every),
      getRanking_(std::move(getRanking)),
      getRankingProfile_(std::move(getRankingProfile)) {
  auto fetch = [getRanking = getRanking_](RankingQuery query, int page) -> QCoro::Task<Result<Page<Ranking>>> {
    GetRankingParams params{kPageSize, (page - 1) * kPageSize, query.viewOption, query.simulator, query.week};
    Result<QList<Ranking>> reply = co_await getRanking->call(std::move(params));
    if (!reply) co_return std::unexpected(reply.error());
    Page<Ranking> rows;
    rows.rows = std::move(*reply);
    co_return rows;
  };
  pages_ = new PagedList<Ranking, RankingQuery>(std::move(fetch), more_rules::fullPage<Ranking>(kPageSize), this);
  connect(pages_, &PagedListNotifier::changed, this, &RankingBloc::publishList);

  on<GetRankings>([this](GetRankings event, Emitter) -> QCoro::Task<> {
    onGetRankings(event);
    co_return;
  });
  on<GetRankingUserProfile>([this](GetRankingUserProfile event, Emitter publish) -> QCoro::Task<> {
    const quint64 asked = ++profileSerial_;
    auto usecase = getRankingProfile_;
    publish(RankingProfileLoading{event.id});
    Result<ExamLogs> result = co_await usecase->call(GetRankingProfileParams{event.id});
    if (publish.isClosed() || asked != profileSerial_) co_return;  // gone, or another member asked since
    if (result)
      publish(RankingProfileLoaded{event.id, std::move(*result)});
    else
      publish(RankingProfileError{event.id, result.error().message});
  });
}

void RankingBloc::onGetRankings(const GetRankings& event) {
  RankingQuery query{event.viewOption, event.simulator, event.week};
  if (event.offset > 0) {
    // A next page continues only the list on screen; its offset is the rows already shown, which
    // the paged list keeps. One at a time, none after a short page; a failed page is asked again.
    if (!pages_->isStarted() || !pages_->query().sameList(query)) return;
    if (pages_->failure() && !pages_->failedOnFirstPage())
      pages_->retry();
    else
      pages_->next();
    return;
  }
  if (event.refresh) publish(RankingLoading{});
  pages_->refresh(std::move(query));
}

std::optional<RankingLoaded> RankingBloc::lastList() const {
  if (!pages_->isStarted() || (pages_->rows().isEmpty() && (pages_->isLoading() || pages_->failure())))
    return std::nullopt;
  return RankingLoaded{pages_->rows(), pages_->hasMore()};
}

void RankingBloc::publishList() {
  // Only replies publish: asking changes nothing on screen (the loading state of a refresh is
  // published by the event itself).
  if (pages_->isLoading() || !pages_->isStarted()) return;
  if (pages_->rows().isEmpty() && pages_->failure()) {
    publish(RankingError{});
    return;
  }
  // A failed next page keeps the rows and leaves room for the next end of the list to ask again.
  publish(RankingLoaded{pages_->rows(), pages_->hasMore()});
}
