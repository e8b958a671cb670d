/*
 * Serves a demo list of three generated pages and lets a test steer it from another thread. A
 * request passes two gates under one mutex: a hold for its page, where it waits on the condition
 * variable, and then a failure set for its page; past both it gets the generated reply. The test's
 * calls change the same state, which the handler and the object own together.
 */
#include "demo_list_route.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <condition_variable>
#include <map>
#include <mutex>

#include "fake_service/route_helpers.h"

using Json = nlohmann::ordered_json;

namespace {

using route_helpers::percentEncoded;

// The page asked; anything that is not a whole number of at least 1 is the first page, as the
// service's paginator reads it.
int askedPage(const RecordedRequest& request) {
  const std::string text = request.queryValue("page").value_or("1");
  int page = 1;
  // The end check refuses text such as "2x", which from_chars alone would read as 2; an
  // overflowing number gives an error. A page beyond the last is returned as asked.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
  if (error != std::errc() || end != text.data() + text.size() || page < 1) return 1;
  return page;
}

Json pageUrl(const RecordedRequest& request, const std::string& query, int page) {
  // Neighbours outside 1 to 3 have no link, so page 1 has no previous page and page 3 no next one.
  if (page < 1 || page > DemoListRoute::kPageCount) return nullptr;
  const std::string host = request.header("Host").value_or("127.0.0.1");
  std::string url = "http://" + host + DemoListRoute::kPath + "?page=" + std::to_string(page);
  if (!query.empty()) url += "&q=" + percentEncoded(query);
  return url;
}

}  // namespace

struct DemoListRoute::State {
  mutable std::mutex mutex;
  std::condition_variable released;
  std::map<int, FakeReply> failures;
  std::map<int, bool> holds;
  std::size_t held = 0;
  // Counts release() calls, so that a request waits only for the next one.
  std::size_t releases = 0;
  bool closing = false;

  FakeReply answer(const RecordedRequest& request) {
    const int page = askedPage(request);
    std::unique_lock lock(mutex);
    if (holds.count(page) > 0) {
      // The request remembers the count at its arrival and waits for it to change, so it goes even
      // if its page is held again before it wakes. wait() gives up the mutex meanwhile, which lets
      // release() and other requests in.
      const std::size_t ticket = releases;
      ++held;
      released.wait(lock, [&] { return closing || releases != ticket; });
      --held;
    }
    // Looked up after the wait, so a failure set while the request was held still applies to it.
    if (auto failure = failures.find(page); failure != failures.end()) return failure->second;
    lock.unlock();
    return DemoListRoute::reply(request);
  }
};

DemoListRoute::DemoListRoute(FakeService& service) : service_(service), state_(std::make_shared<State>()) {
  service.handle("GET", kPath, [state = state_](const RecordedRequest& request) { return state->answer(request); });
}

DemoListRoute::~DemoListRoute() {
  {
    // Set under the mutex, since a waiter between its check and its sleep would otherwise miss the
    // notification.
    std::lock_guard lock(state_->mutex);
    state_->closing = true;
  }
  state_->released.notify_all();
}

void DemoListRoute::failPage(int page, FakeReply reply) {
  std::lock_guard lock(state_->mutex);
  state_->failures[page] = std::move(reply);
}

void DemoListRoute::heal() {
  std::lock_guard lock(state_->mutex);
  state_->failures.clear();
}

void DemoListRoute::holdPage(int page) {
  std::lock_guard lock(state_->mutex);
  state_->holds[page] = true;
}

void DemoListRoute::release() {
  {
    std::lock_guard lock(state_->mutex);
    state_->holds.clear();
    ++state_->releases;
  }
  state_->released.notify_all();
}

std::size_t DemoListRoute::heldCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->held;
}

std::size_t DemoListRoute::requestCount(int page) const {
  std::size_t count = 0;
  for (const RecordedRequest& request : service_.requests()) {
    if (request.method == "GET" && request.path == kPath && askedPage(request) == page) ++count;
  }
  return count;
}

std::size_t DemoListRoute::requestCount(int page, const std::string& query) const {
  std::size_t count = 0;
  for (const RecordedRequest& request : service_.requests()) {
    if (request.method == "GET" && request.path == kPath && askedPage(request) == page &&
        request.queryValue("q").value_or("") == query)
      ++count;
  }
  return count;
}

FakeReply DemoListRoute::reply(const RecordedRequest& request) {
  const int page = askedPage(request);
  const std::string query = request.queryValue("q").value_or("");
  Json rows = Json::array();
  if (page <= kPageCount) {
    for (int i = 1; i <= kPageSize; ++i) {
      // Ids run on across pages: page 2 starts at (2 - 1) * 22 + 1 = 23 and ends at 44. The query
      // filters nothing and only replaces the word Item in the titles.
      const int id = (page - 1) * kPageSize + i;
      const std::string title = (query.empty() ? std::string("Item") : query) + " " + std::to_string(id);
      rows.push_back({{"id", id}, {"title", title}});
    }
  }
  const Json paginator{{"data", std::move(rows)},
                       {"current_page", page},
                       {"per_page", kPageSize},
                       {"last_page", kPageCount},
                       {"total", kPageSize * kPageCount},
                       {"next_page_url", pageUrl(request, query, page + 1)},
                       {"prev_page_url", pageUrl(request, query, page - 1)}};
  const Json body{{"status", 1}, {"message", "Items"}, {"data", paginator}};
  return FakeReply::json(200, body.dump());
}
