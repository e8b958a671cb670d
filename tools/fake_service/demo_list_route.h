#pragma once

// A paged demo list for the list views: "/api/demo/items?page=N&q=TEXT" answers 22 rows a page
// over 3 pages in the service's paginator form, whose "next_page_url" names the next page and is
// null on the last. A test can make one page fail, or hold it until the test lets it go.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "support/fake_service.h"

class DemoListRoute {
 public:
  static inline const std::string kPath = "/api/demo/items";
  static constexpr int kPageSize = 22;
  static constexpr int kPageCount = 3;

  // Installs the route on `service`; the handler stays valid after this object is gone.
  explicit DemoListRoute(FakeService& service);
  // Lets every held request go, so that the service can stop.
  ~DemoListRoute();
  DemoListRoute(const DemoListRoute&) = delete;
  DemoListRoute& operator=(const DemoListRoute&) = delete;

  // Every later request for `page` gets `reply` instead of its rows, until heal().
  void failPage(int page, FakeReply reply);
  void heal();
  // Every later request for `page` waits until release() before it is answered.
  void holdPage(int page);
  void release();
  // How many requests the service received for `page` of `query` (any query when none given).
  std::size_t requestCount(int page) const;
  std::size_t requestCount(int page, const std::string& query) const;
  // How many requests are waiting for release() right now.
  std::size_t heldCount() const;

  // The reply to one request as the route answers it when nothing fails or is held.
  static FakeReply reply(const RecordedRequest& request);

 private:
  struct State;
  FakeService& service_;
  std::shared_ptr<State> state_;
};
