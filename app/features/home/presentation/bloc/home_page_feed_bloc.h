#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

#include "core/state/bloc.h"
#include "core/state/once_per_opening.h"
#include "features/home/domain/usecases/get_home_page_feed.h"

struct FetchHomePageFeed {
  bool operator==(const FetchHomePageFeed&) const = default;
};
using HomePageFeedEvent = FetchHomePageFeed;

struct HomePageFeedInitial {
  bool operator==(const HomePageFeedInitial&) const = default;
};
struct HomePageFeedLoading {
  bool operator==(const HomePageFeedLoading&) const = default;
};
struct HomePageFeedLoaded {
  HomeFeed feeds;
  bool operator==(const HomePageFeedLoaded&) const = default;
};
struct HomePageFeedError {
  QString message;
  bool operator==(const HomePageFeedError&) const = default;
};

using HomePageFeedState = std::variant<HomePageFeedInitial, HomePageFeedLoading, HomePageFeedLoaded, HomePageFeedError>;

// The app-wide home feed (the home page and the store page both fetch it). Each fetch publishes its
// loading state at once; fetches may overlap, and only the latest one's outcome is published, so
// an older reply (a guest's feed from before a sign-in) never replaces a newer one.
class HomePageFeedBloc : public Bloc<HomePageFeedEvent, HomePageFeedState> {
 public:
  explicit HomePageFeedBloc(std::shared_ptr<GetHomePageFeed> getHomePageFeed);

  // What a home page starts with is run once per opening of it, not again when the router builds
  // the same opening afresh; both home pages ask here, as their views may not last the opening.
  bool claimStartOf(quint64 opening) { return started_.claim(opening); }
  // Back to nothing requested: the feed is composed for the member and goes with the member at
  // sign-out; a reply still on its way is dropped.
  void reset();

 private:
  OncePerOpening started_;
  std::shared_ptr<GetHomePageFeed> getHomePageFeed_;
  quint64 latest_ = 0;
};
