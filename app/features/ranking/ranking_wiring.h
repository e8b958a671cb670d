#pragma once

// Registers the leaderboard services: the data source, repository and use cases as factories,
// RankingBloc as an app-wide lazy singleton.
void initRanking();
