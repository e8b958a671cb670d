// NewsBloc with replies held back by the fake service: a reply of a replaced list or of an
// earlier post is dropped, a failed later page keeps the list, and reading a post keeps it too.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "news_fixture.h"
#include "support/settle.h"

namespace news_bloc_test {

// Null while the state is anything but NewsLoaded. The pointer reaches into the holder's own
// state, so the tests call this again after each wait instead of keeping the pointer.
const NewsLoaded* list(const NewsBloc& bloc) { return std::get_if<NewsLoaded>(&bloc.state()); }

// Gives -1 when no list is loaded, so a wait for a certain count can't be met by a loading or
// failed state, and an empty list (0) stays distinct.
qsizetype postCount(const NewsBloc& bloc) { return list(bloc) ? list(bloc)->posts.size() : -1; }

// Compares the whole target with its query, so one page is counted apart from the other pages of
// the same path.
std::size_t asked(const NewsFixture& f, const std::string& target) {
  std::size_t count = 0;
  for (const RecordedRequest& request : f.requestsFor(NewsRoutes::kPostsPath)) count += request.target == target;
  return count;
}

// Lets a held request go and waits until its reply has reached the holder.
void releaseAndSettle(NewsFixture& f, const std::string& key, int answeredBefore) {
  // `answeredBefore` has to be read before the release: the wait ends once the count passes it.
  // Without this wait, a test expecting that nothing changes would pass before the late reply had
  // even come.
  f.routes.release(key);
  ASSERT_TRUE(eventually([&] { return f.answered() > answeredBefore; }));
  ASSERT_TRUE(settled());
}

TEST(NewsBlocOrder, AnOldFiltersPageIsDroppedWhenItsReplyComesLast) {
  NewsFixture f;
  auto bloc = f.newsBloc();
  const std::string oldKey = NewsRoutes::pageKey(0, 2);
  // The hold is set before the event is added, otherwise the reply could arrive before the second
  // filter is asked.
  f.routes.hold(oldKey);
  bloc->add(GetNews{22, 0, std::nullopt, 2});
  ASSERT_TRUE(eventually([&] { return f.routes.heldCount(oldKey) == 1; }));
  EXPECT_TRUE(holds<NewsLoading>(bloc->state()));
  bloc->add(GetNews{22, 0, std::nullopt, 3});
  ASSERT_TRUE(eventually([&] { return postCount(*bloc) == 15; }));
  // A copy, so that the comparison below is against the posts as they were before the old reply
  // was let go.
  const QList<News> school3 = list(*bloc)->posts;
  releaseAndSettle(f, oldKey, f.answered());
  EXPECT_EQ(list(*bloc)->posts, school3);
  EXPECT_EQ(school3.front().id, 58);  // school 3's newest post, not school 2's
}

TEST(NewsBlocOrder, AnEarlierPostsDetailsAreDroppedWhenAnotherIsOpen) {
  NewsFixture f;
  auto bloc = f.newsBloc();
  f.routes.hold(NewsRoutes::postKey(5));
  bloc->add(GetNewsDetails{5});
  ASSERT_TRUE(eventually([&] { return f.routes.heldCount(NewsRoutes::postKey(5)) == 1; }));
  bloc->add(GetNewsDetails{7});
  // Post 7 is answered while post 5 is still held, so the replies arrive in the reverse of the
  // order asked.
  ASSERT_TRUE(eventually([&] { return holds<NewsDetailsLoaded>(bloc->state()); }));
  releaseAndSettle(f, NewsRoutes::postKey(5), f.answered());
  EXPECT_EQ(std::get<NewsDetailsLoaded>(bloc->state()).details.post.id, 7);
}

TEST(NewsBlocOrder, AFailedThirdPageKeepsTheFirstTwoAndItsRetryAsksPageThree) {
  NewsFixture f;
  auto bloc = f.newsBloc();
  bloc->add(GetNews{22, 0});
  ASSERT_TRUE(eventually([&] { return postCount(*bloc) == 22; }));
  // One next page in flight: asking it twice sends one request.
  f.routes.hold(NewsRoutes::pageKey(22));
  bloc->add(GetNews{22, 22});
  bloc->add(GetNews{22, 22});
  ASSERT_TRUE(eventually([&] { return f.routes.heldCount(NewsRoutes::pageKey(22)) == 1; }));
  EXPECT_TRUE(list(*bloc)->loadingMore);
  releaseAndSettle(f, NewsRoutes::pageKey(22), f.answered());
  // 22 posts and one page of 22 more; had both events been served, the list would hold 66.
  ASSERT_EQ(postCount(*bloc), 44);
  EXPECT_EQ(asked(f, "/api/blog/v2?limit=22&offset=22"), 1u);

  // The HTTP status is 200; the failure is the `status` 0 in the body, and its message is what
  // `pageError` must carry.
  f.routes.fail(NewsRoutes::pageKey(44), FakeReply::json(200, R"({"status":0,"message":"Try again later"})"));
  bloc->add(GetNews{22, 44});
  ASSERT_TRUE(eventually([&] { return list(*bloc) && list(*bloc)->pageError.has_value(); }));
  EXPECT_EQ(list(*bloc)->pageError, QString("Try again later"));
  EXPECT_EQ(postCount(*bloc), 44);

  // The retry repeats offset 44. It brings the last 16 of 60 posts, fewer than the limit of 22,
  // which ends the list and clears the page error. The two requests counted below are the failed
  // one and this one.
  f.routes.heal();
  bloc->add(GetNews{22, 44});
  ASSERT_TRUE(eventually([&] { return postCount(*bloc) == 60; }));
  EXPECT_FALSE(list(*bloc)->hasMore);
  EXPECT_FALSE(list(*bloc)->pageError.has_value());
  EXPECT_EQ(asked(f, "/api/blog/v2?limit=22&offset=44"), 2u);
}

TEST(NewsBlocOrder, AFailedFirstPageIsNewsErrors) {
  NewsFixture f;
  auto bloc = f.newsBloc();
  f.routes.fail(NewsRoutes::pageKey(0), FakeReply::json(200, R"({"status":0,"message":"Closed"})"));
  bloc->add(GetNews{22, 0});
  ASSERT_TRUE(eventually([&] { return holds<NewsErrors>(bloc->state()); }));
  EXPECT_EQ(std::get<NewsErrors>(bloc->state()).message, "Closed");
}

TEST(NewsBlocOrder, APageAfterReadingAPostIsAppendedToTheList) {
  NewsFixture f;
  auto bloc = f.newsBloc();
  bloc->add(GetNews{22, 0});
  ASSERT_TRUE(eventually([&] { return postCount(*bloc) == 22; }));
  bloc->add(GetNewsDetails{5});
  ASSERT_TRUE(eventually([&] { return holds<NewsDetailsLoaded>(bloc->state()); }));
  EXPECT_TRUE(isNewsDetail(bloc->state()));
  // The state now holds the post's details, so the list survives only in `lastList()`; the next
  // page is appended to that.
  ASSERT_TRUE(bloc->lastList().has_value());
  EXPECT_EQ(bloc->lastList()->posts.size(), 22);
  bloc->add(GetNews{22, 22});
  ASSERT_TRUE(eventually([&] { return postCount(*bloc) == 44; }));
  // Ids fall from 60, so index 22 holds 60 - 22 = 38, the first post of the second page. The
  // single request for offset 0 shows that the first page was not loaded again.
  EXPECT_EQ(list(*bloc)->posts[22].id, 38);
  EXPECT_EQ(asked(f, "/api/blog/v2?limit=22&offset=0"), 1u);
}

}  // namespace news_bloc_test
