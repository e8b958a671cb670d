// The fake service's paged demo list over real HTTP: 22 rows a page over three pages, each page
// naming the next in "next_page_url" with the query kept, and the last naming none.
#include "fake_service/demo_list_route.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

namespace demo_list_route_test {

using Json = nlohmann::ordered_json;

TEST(DemoListRoute, PagesNameTheirNextPageAndTheLastNone) {
  struct Row {
    const char* target;
    int page;
    std::size_t rows;
    const char* firstTitle;
    const char* next;  // after the host; null for none
  };
  // Page 3 starts at 45 because two pages of 22 rows come before it. A page past the end still
  // answers 200 with an empty list, and a page that is no number counts as page 1.
  const Row rows[] = {
      {"/api/demo/items", 1, 22, "Item 1", "/api/demo/items?page=2"},
      {"/api/demo/items?page=2", 2, 22, "Item 23", "/api/demo/items?page=3"},
      {"/api/demo/items?page=3&q=past%20questions", 3, 22, "past questions 45", nullptr},
      {"/api/demo/items?page=1&q=a%26b", 1, 22, "a&b 1", "/api/demo/items?page=2&q=a%26b"},
      {"/api/demo/items?page=4", 4, 0, nullptr, nullptr},
      {"/api/demo/items?page=x", 1, 22, "Item 1", "/api/demo/items?page=2"},
  };
  FakeService service;
  DemoListRoute route(service);
  httplib::Client client(service.baseUrl());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.target);
    auto reply = client.Get(row.target);
    // The reply is dereferenced next, so a failed connection has to end the test here.
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200);
    const Json body = Json::parse(reply->body);
    EXPECT_EQ(body.at("status"), 1);
    const Json& paginator = body.at("data");
    EXPECT_EQ(paginator.at("current_page"), row.page);
    // The size must be right before front() is called below, which is undefined on an empty array.
    ASSERT_EQ(paginator.at("data").size(), row.rows);
    if (row.firstTitle) {
      EXPECT_EQ(paginator.at("data").front().at("title"), row.firstTitle);
    }
    if (row.next) {
      EXPECT_EQ(paginator.at("next_page_url"), service.baseUrl() + row.next);
    } else {
      EXPECT_TRUE(paginator.at("next_page_url").is_null());
    }
  }
  // The count for page 1 covers all searches: the plain address, the "a&b" search and "page=x"
  // make 3. Given a search, in its decoded form, it covers that one alone.
  EXPECT_EQ(route.requestCount(1), 3u);
  EXPECT_EQ(route.requestCount(1, "a&b"), 1u);
}

TEST(DemoListRoute, AFailedPageFailsUntilHealed) {
  FakeService service;
  DemoListRoute route(service);
  httplib::Client client(service.baseUrl());
  // The failure is tied to page 2, so page 1 must go on answering 200 in the meantime.
  route.failPage(2, FakeReply::json(500, R"({"message":"Down for maintenance"})"));
  EXPECT_EQ(client.Get("/api/demo/items?page=2")->status, 500);
  EXPECT_EQ(client.Get("/api/demo/items?page=1")->status, 200);
  route.heal();
  EXPECT_EQ(client.Get("/api/demo/items?page=2")->status, 200);
}

}  // namespace demo_list_route_test
