#pragma once

// The demo video lessons: "/api/classroom/topics/videos/?limit=&&offset=&&sort=&&subject_id="
// (the query joined by doubled ampersands, as the program sends it) pages 50 lessons in four
// subjects, "newest" from lesson 1 and "asc" from lesson 50; "/api/classroom/topics/video_page_data"
// names the four subjects; "/api/classroom/v2/topics/video/<id>" gives a lesson's details with its
// topics (lesson 1 carries a long note with maths and the demo thread of its comments, lesson 3
// has no topics); the thumbnails lie under "/storage/video_images/"; and the site's player page
// "/app/classroom/video/player?filename=" names the video. A test can hold a request until it
// lets it go, or make one fail.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/fake_service.h"

class VideoRoutes {
 public:
  static inline const std::string kListPath = "/api/classroom/topics/videos/";
  static inline const std::string kSubjectsPath = "/api/classroom/topics/video_page_data";
  static inline const std::string kDetailsPrefix = "/api/classroom/v2/topics/video/";
  static inline const std::string kPlayerPath = "/app/classroom/video/player";
  static constexpr int kLessonCount = 50;

  explicit VideoRoutes(FakeService& service);
  // Lets every held request go, so that the service can stop.
  ~VideoRoutes();
  VideoRoutes(const VideoRoutes&) = delete;
  VideoRoutes& operator=(const VideoRoutes&) = delete;

  // The key of a list request ("subject=4&offset=22&sort=newest"), of the subjects request
  // ("subjects") and of a details request ("video=7").
  static std::string pageKey(std::int64_t subjectId, std::int64_t offset, const std::string& sort);
  static std::string subjectsKey();
  static std::string videoKey(const std::string& id);

  // Every later request with this key waits until release(key).
  void hold(const std::string& key);
  void release(const std::string& key);
  std::size_t heldCount(const std::string& key) const;
  // Every later request with this key gets `reply` until heal().
  void fail(const std::string& key, FakeReply reply);
  void heal();

  // The demo data, as the service sends it: one page of a list, the subject object and a
  // lesson's details (`data`), null for a lesson that does not exist.
  static nlohmann::ordered_json page(std::int64_t subjectId, std::int64_t offset, std::int64_t limit,
                                     const std::string& sort);
  static nlohmann::ordered_json subjects();
  static nlohmann::ordered_json details(std::int64_t id);
  // The query of a target whose keys are joined by "&" or "&&", decoded.
  static std::string queryValue(const std::string& target, const std::string& key);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
