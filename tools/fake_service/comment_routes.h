#pragma once

// The comment service of the demo: threads keyed by (kind, id) under "/api/comments/v2/<kind>/<id>"
// (GET: a page of 10 in the order asked, split by the archive marker, from a given comment; POST:
// a comment or reply with pictures, which are then served under "/storage/comments/"), the
// replies of a comment under "/api/comments/replies/<id>", ratings and reports. Member calls
// without a token ("Bearer null") are refused. Demo threads: bank questions ("classroom") 1, 11
// (with an archive marker) and 15 (45 comments), the blog posts, events, videos and topic videos,
// groups 1 and 2 (whose conversations go on past the archive marker, with pictures; the other demo
// groups' conversations are empty), and the answers of the demo community questions ("question" 1
// to 72, as many as each question counts); any other question's thread starts empty.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "support/fake_service.h"

class CommentRoutes {
 public:
  static constexpr int kPerPage = 10;
  // The archive marker of "classroom" 11: comments posted after it are "new", the rest "old".
  static constexpr long long kArchiveMarker = 1765000000;

  // Installs the routes on `service`; they stay valid after this object is gone.
  explicit CommentRoutes(FakeService& service);

  // Lets a test change any reply before it goes out (a delay, a failure).
  using Tweak = std::function<void(const RecordedRequest& request, FakeReply& reply)>;
  void setTweak(Tweak tweak);

  // How many reports the service has recorded.
  std::size_t reportCount() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};
