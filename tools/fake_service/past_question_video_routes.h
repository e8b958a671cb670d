#pragma once

// The demo past-question videos: "/api/classroom/videos?limit=&offset=&subject_id=&exam_type=&exam_year=&sort="
// pages 30 videos over Mathematics (1), English Language (2) and Physics (4), the three exam bodies and the
// years 2019 to 2023; an empty exam type or year filters nothing, "newest" lists from video 30 down. Most
// thumbnails name a file of "/storage/video_images/", a few are full https addresses; videos 1 and 2 carry
// the demo comment threads of kind "video". A test can hold a page until it lets it go, or make one fail.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/fake_service.h"

class HeldRequests;

class PastQuestionVideoRoutes {
 public:
  static inline const std::string kPath = "/api/classroom/videos";
  static constexpr int kVideoCount = 30;

  explicit PastQuestionVideoRoutes(FakeService& service);
  // Lets every held request go, so that the service can stop.
  ~PastQuestionVideoRoutes();
  PastQuestionVideoRoutes(const PastQuestionVideoRoutes&) = delete;
  PastQuestionVideoRoutes& operator=(const PastQuestionVideoRoutes&) = delete;

  // The key of a page request: "subject=4&type=jamb&year=2020&offset=22".
  static std::string pageKey(std::int64_t subjectId, const std::string& examType, const std::string& examYear,
                             std::int64_t offset);

  void hold(const std::string& key);
  void release(const std::string& key);
  std::size_t heldCount(const std::string& key) const;
  void fail(const std::string& key, FakeReply reply);
  void heal();

  // One video as the service sends it, and the videos of a choice in the list's order.
  static nlohmann::ordered_json video(std::int64_t id);
  static nlohmann::ordered_json matching(std::int64_t subjectId, const std::string& examType,
                                         const std::string& examYear);

 private:
  std::shared_ptr<HeldRequests> held_;
};
