#pragma once

// The demo news: "/api/blog/filter-formdata" (news categories with the keys 12, 3 and 7 in that
// order, about 800 schools, question categories), the pages of "/api/blog/v2" narrowed by
// `school_id` and `category_id` and cut by `limit` and `offset`, and each post's details under
// "/api/blog/post_html/<id>". A test can hold a request until it lets it go, or make one fail.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/fake_service.h"

class NewsRoutes {
 public:
  static inline const std::string kFormDataPath = "/api/blog/filter-formdata";
  static inline const std::string kPostsPath = "/api/blog/v2";
  static inline const std::string kDetailsPath = "/api/blog/post_html/";
  static constexpr int kPostCount = 60;
  static constexpr int kInstitutionCount = 800;

  explicit NewsRoutes(FakeService& service);
  // Lets every held request go, so that the service can stop.
  ~NewsRoutes();
  NewsRoutes(const NewsRoutes&) = delete;
  NewsRoutes& operator=(const NewsRoutes&) = delete;

  // The key of a page request ("offset=22", "offset=0&school_id=5", "offset=0&category_id=3"),
  // and of a details request ("post=7").
  static std::string pageKey(int offset, std::int64_t schoolId = 0, std::int64_t categoryId = 0);
  static std::string postKey(std::int64_t id);

  // Every later request with this key waits until release(key).
  void hold(const std::string& key);
  void release(const std::string& key);
  // How many requests with this key are waiting right now.
  std::size_t heldCount(const std::string& key) const;
  // Every later request with this key gets `reply` until heal().
  void fail(const std::string& key, FakeReply reply);
  void heal();
  // From now on a page request gets every post from its offset on, whatever limit it names, as a
  // service that ignores the limit answers.
  void ignoreLimit(bool ignore = true);

  // The demo data, as the service sends it.
  static const nlohmann::ordered_json& formData();
  static const nlohmann::ordered_json& posts();
  // `ignoreLimit`: every matching post from the offset on.
  static FakeReply pageReply(const RecordedRequest& request, bool ignoreLimit = false);
  static FakeReply detailsReply(std::int64_t id);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
