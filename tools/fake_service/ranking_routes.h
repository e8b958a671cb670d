#pragma once

// The demo leaderboard: "/api/classroom/v2/exam_ranking" (limit, offset, view_option, simulator,
// week) serves 70 members per board (three full pages of 22 and a short one) for the boards
// challenge, jamb, waec, neco, custom, weekly and daily, every week alike except week 3 of any
// year, which is empty; and "/api/classroom/member/history/<id>" serves each member's recent exams
// (the first member has 14). A test can hold a request until it lets it go, or make one fail.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/fake_service.h"

class RankingRoutes {
 public:
  static inline const std::string kRankingPath = "/api/classroom/v2/exam_ranking";
  static inline const std::string kHistoryPrefix = "/api/classroom/member/history/";
  static constexpr int kMembersPerBoard = 70;
  static constexpr int kEmptyWeekNumber = 3;

  explicit RankingRoutes(FakeService& service);
  // Lets every held request go, so that the service can stop.
  ~RankingRoutes();
  RankingRoutes(const RankingRoutes&) = delete;
  RankingRoutes& operator=(const RankingRoutes&) = delete;

  // The key of a page request ("custom&offset=22", "weekly&offset=0&week=5-2025") and of a
  // history request ("member=7").
  static std::string pageKey(const std::string& viewOption, int offset, const std::string& week = {});
  static std::string memberKey(std::int64_t id);

  // Every later request with this key waits until release(key).
  void hold(const std::string& key);
  void release(const std::string& key);
  std::size_t heldCount(const std::string& key) const;
  // Every later request with this key gets `reply` until heal().
  void fail(const std::string& key, FakeReply reply);
  void heal();

  // The demo data, as the service sends it: a board's rows and a member's history reply.
  static nlohmann::ordered_json board(const std::string& viewOption, const std::string& week);
  static nlohmann::ordered_json history(std::int64_t id);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
