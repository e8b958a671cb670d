// The filter lists and the news over real HTTP against the demo news: one row per rule of the
// readers, the service calls and the two holders.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <string>

#include "news_fixture.h"
#include "support/settle.h"

namespace news_data_test {

// A prefix that ends in a space: the rows check that a text starts with it, and one of them also
// that some detail follows.
const QString kUnexpected = QStringLiteral("Unexpected Error ");

// Runs a full load and hands back a copy of the state, which later setters on the holder don't
// alter. It uses EXPECT because a gtest ASSERT can't be used in a function that returns a value.
FormdataInitial loaded(NewsFixture& f, FilterdataCubit& cubit) {
  awaitTask(cubit.getData());
  EXPECT_TRUE(std::holds_alternative<FormdataInitial>(cubit.state()));
  (void)f;
  return cubit.current();
}

QStringList titles(const QList<Institution>& institutions) {
  QStringList out;
  for (const Institution& i : institutions) out << i.title;
  return out;
}

// Counts the `changed` signals sent before `action` returns; one sent later from the event loop
// would not be in the number.
int publications(FilterdataCubit& cubit, const std::function<void()>& action) {
  QSignalSpy spy(&cubit, &StateNotifier::changed);
  action();
  return static_cast<int>(spy.count());
}

// The data source's failure text for a page whose reply is `body`.
QString pageFailure(NewsFixture& f, const std::string& body) {
  // Each call puts its own body on the posts path, so one row can try several bodies in turn on
  // the same fixture.
  f.service.on("GET", NewsRoutes::kPostsPath, FakeReply::json(200, body));
  RemoteNewsDatasourceImpl remote;
  try {
    awaitTask(remote.getPosts(std::nullopt, std::nullopt, 22, 0));
  } catch (const ServerException& error) {
    // The reply itself is HTTP 200, yet the exception carries 400: the code comes from how the
    // body was read, not from the transport.
    EXPECT_EQ(error.statusCode, 400);
    return error.message;
  }
  // Returned when nothing was thrown. It matches none of the expected texts, so a page that is
  // wrongly accepted fails the caller's check.
  return QStringLiteral("(succeeded)");
}

// One rule and its check. The name becomes part of the gtest name, so it must be unique in the
// table and hold only letters, digits and underscores.
struct Row {
  const char* name;
  std::function<void(NewsFixture&)> check;
};

class NewsData : public ::testing::TestWithParam<Row> {};

// Every row gets a fixture of its own, so replaced replies and recorded requests don't carry over
// to the next row.
TEST_P(NewsData, Holds) {
  NewsFixture f;
  GetParam().check(f);
}

const Row kRows[] = {
    {"CategoryKeysKeepTheirOrder",
     [](NewsFixture& f) {
       auto cubit = f.filterdata();
       const FormdataInitial state = loaded(f, *cubit);
       ASSERT_EQ(state.categories.size(), 3);
       // Id 12 stands before id 3, so the keys keep the order of the reply; sorting them as
       // numbers would put Scholarships first.
       EXPECT_EQ(state.categories[0].id, 12);
       EXPECT_EQ(state.categories[0].title, "Admissions");
       EXPECT_EQ(state.categories[1].id, 3);
       EXPECT_EQ(state.categories[1].title, "Scholarships");
       EXPECT_EQ(state.questionCategories.size(), 5);
       EXPECT_EQ(state.institutions.size(), NewsRoutes::kInstitutionCount);
       // The filtered list is optional, and an empty optional never equals a value, so this also
       // proves that the load has set it.
       EXPECT_EQ(state.filteredInstitutions, state.institutions);
     }},
    {"AnInstitutionWithoutTitleOrAcronymIsKept",
     [](NewsFixture& f) {
       auto cubit = f.filterdata();
       const FormdataInitial state = loaded(f, *cubit);
       const Institution& nameless = state.institutions[49];
       EXPECT_EQ(nameless.id, 50);
       EXPECT_EQ(nameless.title, "");
       EXPECT_EQ(nameless.acronym, QString(""));  // read from the service: empty, never none
     }},
    {"TheSchoolSearchMatchesAnAcronymAloneAndTheEmptyQueryRestores",
     [](NewsFixture& f) {
       auto cubit = f.filterdata();
       loaded(f, *cubit);
       // "unilag" is not part of "University of Lagos" in any case, so this hit can only come from
       // the acronym. The next query, in capitals, is found inside three titles.
       cubit->filterIntitutions(QStringLiteral("uniLAG"));
       EXPECT_EQ(titles(*cubit->current().filteredInstitutions), QStringList{"University of Lagos"});
       cubit->filterIntitutions(QStringLiteral("OF LAGOS"));
       EXPECT_EQ(titles(*cubit->current().filteredInstitutions),
                 (QStringList{"University of Lagos", "Polytechnic of Lagos", "Monotechnic of Lagos"}));  // in order
       cubit->filterIntitutions(QString());
       EXPECT_EQ(cubit->current().filteredInstitutions, cubit->current().institutions);
     }},
    {"RemoveCategoryFilterClearsTheCategoryOrElseTheInstitution",
     [](NewsFixture& f) {
       auto cubit = f.filterdata();
       const FormdataInitial state = loaded(f, *cubit);
       // None of these names is "category", so each one clears the institution and leaves the
       // category alone. Both are set again on every pass so that a value cleared earlier can't
       // hide a mistake.
       for (const QString& which : {QStringLiteral("institution"), QStringLiteral("school"), QStringLiteral("")}) {
         cubit->setCategory(state.categories[0]);
         cubit->setIntitution(state.institutions[0]);
         cubit->removeCategoryFilter(which);
         EXPECT_EQ(cubit->current().institution, Institution{}) << which.toStdString();
         EXPECT_FALSE(cubit->current().institution->acronym.has_value());
         EXPECT_EQ(cubit->current().category, state.categories[0]);
       }
       cubit->removeCategoryFilter(QStringLiteral("category"));
       EXPECT_EQ(cubit->current().category, Category{});
     }},
    {"ResetFilterKeepsSubjectAndSortsInOnePublication",
     [](NewsFixture& f) {
       auto cubit = f.filterdata();
       const FormdataInitial state = loaded(f, *cubit);
       cubit->setSubject(state.questionCategories[2]);
       cubit->setSort(Sort::best);
       cubit->setGSort(GroupSort::mostPopular);
       cubit->setQuestionType(SchoolQuestionType::unanswered);
       cubit->setCategory(state.categories[1]);
       // Category and institution both change, but listeners must hear of it once, with no state
       // in between where only one of them is reset.
       EXPECT_EQ(publications(*cubit, [&] { cubit->resetFilter(); }), 1);
       const FormdataInitial now = cubit->current();
       EXPECT_EQ(now.category->title, "All Categories");
       // Id 0 stands for no filter: `getPosts` sends no key for a category or school of 0, as the
       // row on the query keys shows.
       EXPECT_EQ(now.category->id, 0);
       EXPECT_EQ(now.institution->title, "All Institutions");
       EXPECT_EQ(now.institution->id, 0);
       EXPECT_FALSE(now.institution->acronym.has_value());
       EXPECT_EQ(now.subject, state.questionCategories[2]);
       EXPECT_EQ(now.sort, Sort::best);
       EXPECT_EQ(now.gSort, GroupSort::mostPopular);
       EXPECT_EQ(now.qustionType, SchoolQuestionType::unanswered);
       // Nothing compares states: an operation that changes nothing still publishes.
       EXPECT_EQ(publications(*cubit, [&] { cubit->resetFilter(); }), 1);
       EXPECT_TRUE(cubit->canApply());
     }},
    {"SetInstitutionsReplacesASearchResultAndGetDataClearsEveryChoice",
     [](NewsFixture& f) {
       auto cubit = f.filterdata();
       const FormdataInitial state = loaded(f, *cubit);
       // The search first narrows the filtered list, so the check below can tell that
       // `setInstitutions` overwrote it too and did not leave the old hits beside the new schools.
       cubit->filterIntitutions(QStringLiteral("lagos"));
       const QList<Institution> fresh{state.institutions[3], state.institutions[4]};
       awaitTask(cubit->setInstitutions(fresh));
       EXPECT_EQ(cubit->current().institutions, fresh);
       EXPECT_EQ(cubit->current().filteredInstitutions, fresh);
       cubit->setIntitution(fresh[0]);
       cubit->setSort(Sort::oldest);
       // Loads a second time on the same holder: the chosen institution goes back to none, not to
       // "All Institutions", and the sort to newest.
       loaded(f, *cubit);
       EXPECT_FALSE(cubit->current().institution.has_value());
       EXPECT_EQ(cubit->current().sort, Sort::newest);
       EXPECT_EQ(cubit->current().institutions.size(), NewsRoutes::kInstitutionCount);
     }},
    {"AQuestionFetchsCategoriesStayUntilTheNextLoad",
     [](NewsFixture& f) {
       auto cubit = f.filterdata();
       loaded(f, *cubit);
       const QList<Category> fetched{Category{{QStringLiteral("Agric"), 40}}};
       awaitTask(cubit->setCategories(fetched));
       // The one fetched list replaces both the news categories and the question categories; the
       // next load brings back the service's three.
       EXPECT_EQ(cubit->current().categories, fetched);
       EXPECT_EQ(cubit->current().questionCategories, fetched);
       EXPECT_EQ(loaded(f, *cubit).categories.size(), 3);
     }},
    {"AFailedLoadIsFormdataErrorAndTheSettersStartFromDefaults",
     [](NewsFixture& f) {
       auto cubit = f.filterdata();
       f.service.on("GET", NewsRoutes::kFormDataPath, FakeReply::json(200, R"({"status":0,"message":"Down"})"));
       awaitTask(cubit->getData());
       ASSERT_TRUE(std::holds_alternative<FormdataError>(cubit->state()));
       // In the error state there is no FormdataInitial to change, so the setter builds one from
       // defaults and the error state is gone afterwards.
       cubit->setSort(Sort::oldest);
       const auto* state = std::get_if<FormdataInitial>(&cubit->state());
       ASSERT_NE(state, nullptr);
       EXPECT_TRUE(state->institutions.isEmpty());
       // None rather than an empty list: no load has succeeded, while `institutions` is a plain
       // list and simply empty.
       EXPECT_FALSE(state->filteredInstitutions.has_value());
       EXPECT_EQ(state->sort, Sort::oldest);
       EXPECT_EQ(state->qustionType, SchoolQuestionType::all);
     }},
    {"ANonDecimalCategoryKeyFailsTheLoad",
     [](NewsFixture& f) {
       Json reply = NewsRoutes::formData();
       // A single bad key among good ones fails the whole load; the entry is not skipped.
       reply["data"]["categories"]["x1"] = "Odd";
       f.service.on("GET", NewsRoutes::kFormDataPath, FakeReply::json(200, reply.dump()));
       RemoteNewsDatasourceImpl remote;
       try {
         awaitTask(remote.getFormData());
         ADD_FAILURE() << "read";
       } catch (const ServerException& error) {
         EXPECT_TRUE(error.message.startsWith(kUnexpected)) << error.message.toStdString();
       }
     }},
    {"FilterZeroOrNoneSendsNoKeyAndKeysComeInOrder",
     [](NewsFixture& f) {
       RemoteNewsDatasourceImpl remote;
       // The category comes first in the arguments and the school second, while the query has
       // `school_id` before `category_id`: (3, 2) becomes `school_id=2&category_id=3`. Zero and
       // none both leave the keys out.
       awaitTask(remote.getPosts(0, 0, 22, 0));
       awaitTask(remote.getPosts(std::nullopt, std::nullopt, 22, 22));
       awaitTask(remote.getPosts(3, 2, 22, 0));
       const auto sent = f.requestsFor(NewsRoutes::kPostsPath);
       ASSERT_EQ(sent.size(), 3u);
       EXPECT_EQ(sent[0].target, "/api/blog/v2?limit=22&offset=0");
       EXPECT_EQ(sent[1].target, "/api/blog/v2?limit=22&offset=22");
       EXPECT_EQ(sent[2].target, "/api/blog/v2?limit=22&offset=0&school_id=2&category_id=3");
       EXPECT_FALSE(sent[0].header("Authorization").has_value());
     }},
    {"OnlyTheNumberOneMarksAScholarship",
     [](NewsFixture& f) {
       RemoteNewsDatasourceImpl remote;
       const NewsDetails scholarship = awaitTask(remote.getDetails(5));
       EXPECT_TRUE(scholarship.post.isScholarship);
       EXPECT_GT(scholarship.html.size(), 2100);
       // Post 9 carries the flag as text, so its value looks like 1 but has the wrong JSON type.
       EXPECT_FALSE(awaitTask(remote.getDetails(9)).post.isScholarship);  // the text "1"
       const NewsDetails withFile = awaitTask(remote.getDetails(11));
       EXPECT_EQ(withFile.post.file, QString("admission-guide-11.pdf"));
       EXPECT_FALSE(withFile.post.isScholarship);
       EXPECT_EQ(f.requestsFor("/api/blog/post_html/5").size(), 1u);
       for (const char* flag : {"true", "1.0", "\"1\"", "0"}) {
         Json post = Json::parse(R"({"id":1,"published_at":5})");
         // Parsing the flag keeps its JSON type: a boolean, a fraction, a text and a zero. A
         // reader that converted values loosely would take the first three for 1.
         post["is_scholarship"] = Json::parse(flag);
         EXPECT_FALSE(NewsPostModel::fromJson(post).isScholarship) << flag;
       }
     }},
    {"DetailsReadTheirCommentCountAndAchievedTimeInsideThePost",
     [](NewsFixture&) {
       // `achieved_comments_at` is given twice, 1 outside the post and 99 inside, so the 99 below
       // shows which one is read. The comment count stands outside the post, and a null html
       // becomes empty text.
       const NewsDetails details =
           NewsDetailsModel::fromJson(Json::parse(R"({"html":null,"comment_count":4,"achieved_comments_at":1,)"
                                                  R"("post":{"id":2,"published_at":7,"achieved_comments_at":99}})"));
       EXPECT_EQ(details.html, "");
       EXPECT_EQ(details.commentCount, 4);
       EXPECT_EQ(details.achievedCommentsAt, 99);
       const NewsDetails bare = NewsDetailsModel::fromJson(Json::parse(R"({"post":{"id":2,"published_at":7}})"));
       // A missing count reads as 0 here, but a missing time stays none; in list posts a missing
       // count stays none as well.
       EXPECT_EQ(bare.commentCount, 0);
       EXPECT_FALSE(bare.achievedCommentsAt.has_value());
     }},
    {"APostWithoutIdOrPublishedAtOrAPageWithoutPostsIsUnexpected",
     [](NewsFixture& f) {
       const std::string caption = R"("latest_news_caption":{"id":1,"published_at":1})";
       // In turn these lack the post's id, its `published_at`, the posts and the caption. The last
       // is wrapped in std::string because a braced list in a range-for needs elements of one
       // type.
       for (const std::string& data :
            {R"({"posts":[{"published_at":1}],)" + caption + "}", R"({"posts":[{"id":1}],)" + caption + "}",
             "{" + caption + "}", std::string(R"({"posts":[]})")}) {
         const QString failure = pageFailure(f, R"({"status":1,"message":"ok","data":)" + data + "}");
         EXPECT_TRUE(failure.startsWith(kUnexpected) && failure.size() > kUnexpected.size()) << failure.toStdString();
       }
       // A refusal by the service shows its own message without the prefix, which is kept for
       // replies that can't be read.
       EXPECT_EQ(pageFailure(f, R"({"status":0,"message":"No posts today"})"), "No posts today");
     }},
    {"ListPostsKeepMissingCategoriesAndCommentCounts",
     [](NewsFixture& f) {
       RemoteNewsDatasourceImpl remote;
       // A limit of 60 brings every post in one page, newest first, so post n sits at index 60 -
       // n: post 56 at 4, post 54 at 6.
       const NewsFull page = awaitTask(remote.getPosts(std::nullopt, std::nullopt, 60, 0));
       ASSERT_EQ(page.posts.size(), NewsRoutes::kPostCount);
       EXPECT_EQ(page.latestNewsCaption.id, 60);
       const News& noCount = page.posts[60 - 56];  // post 56: every seventh has no count
       EXPECT_EQ(noCount.id, 56);
       EXPECT_FALSE(noCount.commentsCount.has_value());
       const News& noCategories = page.posts[60 - 54];  // post 54: its categories are missing
       EXPECT_TRUE(noCategories.categories.isEmpty());
       EXPECT_EQ(page.posts[60 - 52].categories.size(), 2);
       (void)f;
     }},
    {"TheHomeStripAndTheNewsPageReplaceEachOther",
     [](NewsFixture& f) {
       auto bloc = f.newsBloc();
       bloc->add(GetNews{6, 0, std::nullopt, std::nullopt});
       ASSERT_TRUE(eventually([&] { return holds<NewsLoaded>(bloc->state()); }));
       EXPECT_EQ(std::get<NewsLoaded>(bloc->state()).posts.size(), 6);
       EXPECT_TRUE(std::get<NewsLoaded>(bloc->state()).hasMore);
       // Offset 0 starts a new list whatever the limit, so the counts go 6, 22, 6; appending would
       // give 28 after this event.
       bloc->add(GetNews{22, 0, std::nullopt, std::nullopt});
       ASSERT_TRUE(eventually([&] { return std::get<NewsLoaded>(bloc->state()).posts.size() == 22; }));
       bloc->add(GetNews{6, 0, std::nullopt, std::nullopt});
       ASSERT_TRUE(eventually([&] { return std::get<NewsLoaded>(bloc->state()).posts.size() == 6; }));
     }},
    {"AShortFirstPageLeavesMoreAShortLaterPageEndsTheList",
     [](NewsFixture& f) {
       auto bloc = f.newsBloc();
       bloc->add(GetNews{22, 0, std::nullopt, 2});  // school 2 has 15 posts
       ASSERT_TRUE(eventually([&] { return holds<NewsLoaded>(bloc->state()); }));
       EXPECT_EQ(std::get<NewsLoaded>(bloc->state()).posts.size(), 15);
       // The first page has 15 posts for a limit of 22 and still leaves `hasMore` true; only a
       // short page at a later offset ends the list.
       EXPECT_TRUE(std::get<NewsLoaded>(bloc->state()).hasMore);
       bloc->add(GetNews{22, 22, std::nullopt, 2});
       // Offset 22 lies past the 15 posts, so the count does not change and can't be waited for;
       // the wait watches the loading flag instead.
       ASSERT_TRUE(eventually([&] { return !bloc->pages().isLoading(); }));
       EXPECT_FALSE(std::get<NewsLoaded>(bloc->state()).hasMore);
       EXPECT_EQ(std::get<NewsLoaded>(bloc->state()).posts.size(), 15);
       bloc->add(GetNews{22, 44, std::nullopt, 2});  // nothing more is asked
       // Gives a request that was wrongly sent the time to be recorded. The two counted below are
       // the pages at offsets 0 and 22.
       ASSERT_TRUE(settled());
       EXPECT_EQ(f.requestsFor(NewsRoutes::kPostsPath).size(), 2u);
     }},
};

// Names each test after its row instead of its index, so a failure report tells which rule broke.
INSTANTIATE_TEST_SUITE_P(News, NewsData, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace news_data_test
