#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>

#include "core/common/paging/paged_list.h"
#include "core/state/bloc.h"
#include "features/ranking/domain/usecases/get_ranking.h"
#include "features/ranking/domain/usecases/get_ranking_profile.h"

// Asks one page of a leaderboard: offset 0 starts it afresh, a later offset continues it.
struct GetRankings {
  int limit = 22;
  int offset = 0;
  QString viewOption;
  std::optional<QString> simulator;
  // Publish the loading state first.
  bool refresh = false;
  // One week, as "5-2025"; none for all weeks.
  std::optional<QString> week;

  bool operator==(const GetRankings&) const = default;
};

// Asks one member's recent exams.
struct GetRankingUserProfile {
  qint64 id = 0;

  bool operator==(const GetRankingUserProfile&) const = default;
};

using RankingEvent = std::variant<GetRankings, GetRankingUserProfile>;

struct RankingInitial {
  bool operator==(const RankingInitial&) const = default;
};
struct RankingLoading {
  bool operator==(const RankingLoading&) const = default;
};
// The rows so far, pages appended; `hasMore` while the last page was full.
struct RankingLoaded {
  QList<Ranking> rankings;
  bool hasMore = false;

  bool operator==(const RankingLoaded&) const = default;
};
struct RankingError {
  bool operator==(const RankingError&) const = default;
};
// The history states name their member, so a page shows only its own member's.
struct RankingProfileLoading {
  qint64 id = 0;

  bool operator==(const RankingProfileLoading&) const = default;
};
struct RankingProfileLoaded {
  qint64 id = 0;
  ExamLogs examLogs;

  bool operator==(const RankingProfileLoaded&) const = default;
};
struct RankingProfileError {
  qint64 id = 0;
  QString message;

  bool operator==(const RankingProfileError&) const = default;
};

// Published by identity: every state reaches the views.
using RankingState = std::variant<RankingInitial, RankingLoading, RankingLoaded, RankingError, RankingProfileLoading,
                                  RankingProfileLoaded, RankingProfileError>;

bool isRankingProfileState(const RankingState& state);

// What one leaderboard list is asked with; equal boards continue one list.
struct RankingQuery {
  QString viewOption;
  std::optional<QString> simulator;
  std::optional<QString> week;

  bool sameList(const RankingQuery& other) const;
};

// The app-wide leaderboard and the member history shown beside it. The list lives in a paged
// list of its own, so a history shown meanwhile neither replaces it nor keeps a next page from
// being appended; one next page is on its way at a time, and a reply for a board or week that
// was replaced since is dropped.
class RankingBloc : public Bloc<RankingEvent, RankingState> {
 public:
  static constexpr int kPageSize = GetRanking::kPageSize;

  RankingBloc(std::shared_ptr<GetRanking> getRanking, std::shared_ptr<GetRankingProfile> getRankingProfile);

  // The leaderboard as a paged list.
  const PagedList<Ranking, RankingQuery>& pages() const { return *pages_; }
  // The last list published, kept while a history is shown; none before the first reply.
  std::optional<RankingLoaded> lastList() const;

 private:
  void onGetRankings(const GetRankings& event);
  void publishList();

  std::shared_ptr<GetRanking> getRanking_;
  std::shared_ptr<GetRankingProfile> getRankingProfile_;
  PagedList<Ranking, RankingQuery>* pages_;
  quint64 profileSerial_ = 0;
};
