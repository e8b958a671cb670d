/*
 * Answers a fetch event by running the use case and publishing a loaded or an error state. Fetches
 * and reset share the latest_ counter, which tells a resumed fetch whether its answer is still
 * wanted.
 */
#include "features/home/presentation/bloc/home_page_feed_bloc.h"

#include <optional>
#include <utility>

HomePageFeedBloc::HomePageFeedBloc(std::shared_ptr<GetHomePageFeed> getHomePageFeed)
    : Bloc(HomePageFeedInitial{}), getHomePageFeed_(std::move(getHomePageFeed)) {
  on<FetchHomePageFeed>([this](FetchHomePageFeed, Emitter publish) -> QCoro::Task<> {
    const quint64 asked = ++latest_;
    // The local copy keeps the use case alive during the wait, even if the bloc goes.
    auto usecase = getHomePageFeed_;
    publish(HomePageFeedLoading{});
    NoParam none;
    Result<HomeFeed> result = co_await usecase->call(none);
    // The closed test stands first: latest_ belongs to the bloc and must not be read once that is
    // gone.
    if (publish.isClosed() || asked != latest_) co_return;  // gone, or a later fetch answers instead
    if (result)
      publish(HomePageFeedLoaded{std::move(*result)});
    else
      publish(HomePageFeedError{result.error().message});
  });
}

void HomePageFeedBloc::reset() {
  // A fetch numbered 3 finds 4 here when it resumes, and stops.
  ++latest_;
  publish(HomePageFeedInitial{});
}
