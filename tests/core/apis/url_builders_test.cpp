/*
 * Checks that the URL builders put their path, ids and query values under the service base and
 * escape what would otherwise change the URL's structure. The first tests compare finished
 * addresses without sending anything; the last one sends two built URLs through HttpClient and
 * reads back what arrived. The expected hosts come from a ServiceAddress Override, which has to be
 * in place before a builder is called.
 */
#include <gtest/gtest.h>

#include "core/apis/apis.h"
#include "core/apis/class_room_apis.h"
#include "core/apis/member_account.h"
#include "core/apis/service_address.h"
#include "core/network/http_client.h"
#include "support/await.h"
#include "support/fake_service.h"

namespace url_builders_test {

const QString kHost = QStringLiteral("https://service.k.example");

// A row holds a URL that is already built, so the builder runs while the table is filled and not
// in the loop.
struct BuilderRow {
  const char* name;
  QUrl url;
  QString expected;  // after the host
};

TEST(UrlBuilders, JoinTheirPiecesUnderTheServiceBase) {
  ServiceAddress::Override host(kHost);
  const BuilderRow rows[] = {
      {"getPage", Apis::getPage("about-us"), "/api/pages/about-us"},
      {"getPageEncodesTheSlug", Apis::getPage("a/b?c#d e"), "/api/pages/a%2Fb%3Fc%23d%20e"},
      {"sendScreenshot", Apis::sendScreenshot("KLV-1001"), "/api/orders/attachment/KLV-1001"},
      {"deleteMessage", Apis::deleteMessage(5), "/api/members/messages/5"},
      {"reportQuestion", Apis::reportQuestion(9), "/api/classroom/report/9"},
      {"verifyOtp", Apis::verifyOtp("123 456"), "/api/members/verify-otp/123%20456"},
      {"deleteGroup", Apis::deleteGroup(3), "/api/groups/member/groups/3"},
      {"deleteOrder", Apis::deleteOrder(4), "/api/orders/4"},
      {"getEvent", Apis::getEvent("post-utme/../x"), "/api/events/post_html_slug/post-utme%2F..%2Fx"},
      {"getPost", Apis::getPost(12), "/api/blog/post_html/12"},
      {"getEvents", Apis::getEvents(10, 20), "/api/events?limit=10&offset=20"},
      {"addFriend", MemberAccount::addFriend(57), "/api/members/add-friend/57"},
      {"unFriend", MemberAccount::unFriend(57), "/api/members/unfriend/57"},
      {"getBrochureDetails", ClassRoomApis::getBrochureDetails("science & tech", 2, 31),
       "/api/classroom/course_brochure_html/science%20%26%20tech/2/31"},
      {"getSyllabusDetails", ClassRoomApis::getSyllabusDetails(4), "/api/classroom/subject_syllabus_html/4"},
      {"getVideo", ClassRoomApis::getVideo("v 7/8"), "/api/classroom/v2/topics/video/v%207%2F8"},
      {"getVideosKeepsDoubledAmpersands", ClassRoomApis::getVideos(44, "most viewed&x=1", 4),
       "/api/classroom/topics/videos/?limit=22&&offset=44&&sort=most%20viewed%26x%3D1&&subject_id=4"},
      {"getUserProfile", ClassRoomApis::getUserProfile(57), "/api/classroom/member/history/57"},
      {"getRankings", ClassRoomApis::getRankings(22, "weekly", std::nullopt, std::nullopt),
       "/api/classroom/v2/exam_ranking?limit=22&offset=22&view_option=weekly"},
      {"getRankingsWithSimulatorAndWeek", ClassRoomApis::getRankings(0, "a+b&c", "jamb", "2024-W52"),
       "/api/classroom/v2/exam_ranking?limit=22&offset=0&view_option=a%2Bb%26c&simulator=jamb&week=2024-W52"},
  };
  for (const BuilderRow& row : rows) {
    // The fully encoded form keeps escapes visible: in the slug "a/b?c#d e" the space stays %20,
    // where Qt's default form would show a plain space.
    EXPECT_EQ(row.url.toString(QUrl::FullyEncoded), kHost + row.expected) << row.name;
  }
}

TEST(UrlBuilders, FollowTheServiceAddress) {
  EXPECT_TRUE(ServiceAddress::base().endsWith("/api"));
  {
    ServiceAddress::Override host(QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(ServiceAddress::base(), "http://127.0.0.1:9/api");
    EXPECT_EQ(ServiceAddress::classroomBase(), "http://127.0.0.1:9/api/classroom");
    EXPECT_TRUE(ServiceAddress::isServiceUrl(Apis::getPost(1)));
    // This URL and the next two differ from the service address in one part each: port, scheme,
    // then user name. One difference is enough for a refusal.
    EXPECT_FALSE(ServiceAddress::isServiceUrl(QUrl("http://127.0.0.1:10/api")));
    EXPECT_FALSE(ServiceAddress::isServiceUrl(QUrl("https://127.0.0.1:9/api")));
    EXPECT_FALSE(ServiceAddress::isServiceUrl(QUrl("http://user@127.0.0.1:9/api")));
  }
  // The override ended with the block above, so its host must be gone from the base.
  EXPECT_FALSE(ServiceAddress::base().startsWith("http://127.0.0.1:9/"));
}

TEST(UrlBuilders, QueryValuesReachTheServiceUnchanged) {
  FakeService service;
  ServiceAddress::Override host(QString::fromStdString(service.baseUrl()));
  service.setFallback([](const RecordedRequest&) { return FakeReply::json(200, "{}"); });
  // These characters damage a query when left raw: & starts a new pair, + is often read as a
  // space, and é has to travel as escaped UTF-8 bytes.
  const QString viewOption = QStringLiteral("a+b&c=d é");
  (void)awaitTask(
      HttpClient::shared().send(HttpRequest::get(ClassRoomApis::getRankings(0, viewOption, "jamb", std::nullopt))));
  (void)awaitTask(HttpClient::shared().send(HttpRequest::get(ClassRoomApis::getVideos(22, "a+b&c", 4))));
  const auto requests = service.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/api/classroom/v2/exam_ranking");
  EXPECT_EQ(requests[0].queryValue("view_option"), viewOption.toStdString());
  EXPECT_EQ(requests[0].queryValue("simulator"), "jamb");
  // A week that is not given is left out altogether, not sent empty.
  EXPECT_FALSE(requests[0].queryValue("week").has_value());
  // getVideos joins its parameters with a doubled &, and they must still be found by name.
  EXPECT_EQ(requests[1].queryValue("sort"), "a+b&c");
  EXPECT_EQ(requests[1].queryValue("subject_id"), "4");
}

}  // namespace url_builders_test
