// The comment service client against the demo comment routes over real HTTP: what each
// operation sends, what it reads, and the text each failure ends in.

#include <gtest/gtest.h>

#include <QFile>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "fake_service/comment_routes.h"
#include "features/comment/data/datasources/comment_apis.h"
#include "features/comment/data/datasources/comment_remote_datasource_impl.h"
#include "features/comment/data/models/comment_model.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/domain/usecases/get_comments.h"
#include "support/await.h"
#include "support/closed_port.h"
#include "support/fake_service.h"
#include "support/real_picture.h"
#include "support/temp_dir.h"

namespace comment_remote_datasource_test {

using comments::CommentData;
using comments::CommentReply;

// A fake service with the demo threads, the client pointed at it and a member's token.
struct CommentService {
  // Members are built from top to bottom, and each later one needs an earlier one: the routes
  // register on the running service, and the address override reads the base URL the service
  // already has. Moving a line up would hand it something not yet constructed.
  FakeService service;
  CommentRoutes routes{service};
  ServiceAddress::Override address{QString::fromStdString(service.baseUrl())};
  CommentRepositoryImpl repository{std::make_shared<CommentRemoteDatasourceImpl>()};

  // The token source is set through a free function, so it outlives this object unless the
  // destructor clears it. The lambda holds its own copy of the token, and std::nullopt stands for
  // a visitor without one.
  explicit CommentService(std::optional<QString> token = QStringLiteral("tok-7")) {
    setTokenSource([token]() -> QCoro::Task<std::optional<QString>> { co_return token; });
  }
  // Clears the token source with an empty one, so the next test does not inherit this member's
  // token.
  ~CommentService() { setTokenSource({}); }

  // Returns a copy, so later traffic cannot change it. At least one request must have arrived,
  // since back() on an empty list is undefined.
  RecordedRequest last() const { return service.requests().back(); }
};

// Builds URLs without sending anything. The marker type depends on the marker: with type "new" but
// no marker time the query ends at filter=best, while with time 9 both achieved_at=9 and
// achieved_type=new appear. The start id is independent of the two and comes last.
TEST(CommentApis, ThreadQueryKeepsItsOrderAndSendsTheMarkerTypeOnlyWithAMarker) {
  struct Row {
    const char* name;
    CommentParams params;
    const char* query;
  };
  const Row rows[] = {
      {"plain", {15, Commentable::classroom, 1, Sort::newest, {}, {}, {}}, "c_page=1&filter=newest"},
      {"type without marker",
       {15, Commentable::classroom, 2, Sort::best, {}, QStringLiteral("new"), {}},
       "c_page=2&filter=best"},
      {"marker",
       {11, Commentable::classroom, 1, Sort::oldest, 1765000000, QStringLiteral("old"), {}},
       "c_page=1&filter=oldest&achieved_at=1765000000&achieved_type=old"},
      {"marker and start",
       {7, Commentable::topic_video, 3, Sort::newest, 9, QStringLiteral("new"), 1003},
       "c_page=3&filter=newest&achieved_at=9&achieved_type=new&from_id=1003"},
      {"start only", {7, Commentable::blog, 1, Sort::newest, {}, {}, 42}, "c_page=1&filter=newest&from_id=42"},
  };
  // An address that is never contacted, because the rows look at the URL's path and query alone.
  ServiceAddress::Override address(QStringLiteral("http://service.test"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CommentParams& p = row.params;
    const QUrl url =
        CommentApis::threadPage(p.commentable, p.id, p.page, p.sort, p.achievedAt, p.achievedType, p.fromId);
    // The kind word comes before the id, so the topic_video row ends in /topic_video/7.
    EXPECT_EQ(url.path(), "/api/comments/v2/" + enumName(p.commentable) + "/" + QString::number(p.id));
    // Comparing the whole encoded string pins the order of the keys as well as their values.
    EXPECT_EQ(url.query(QUrl::FullyEncoded), row.query);
  }
}

TEST(CommentRemoteDatasource, ReadsThreadPagesWithoutHeaders) {
  struct Row {
    const char* name;
    CommentParams params;
    // A prefix is enough to prove the sort order and the starting point; the page may hold more
    // comments than are listed here.
    std::vector<qint64> firstIds;  // the first comments of the page, in order
    qint64 total;
    bool more;
  };
  // The numbers hang together with ten comments a page: in the thread of 45, four full pages come
  // before page 5, which therefore starts at 1041 and has no next page. In thread 11 the marker
  // splits 12 comments into 6 new ones from 1052 and 6 old ones from 1046; without it the total is
  // 12 and a second page follows.
  const Row rows[] = {
      {"newest first", {15, Commentable::classroom, 1, Sort::newest, {}, {}, {}}, {1045, 1044, 1043}, 45, true},
      {"oldest first, last page", {15, Commentable::classroom, 5, Sort::oldest, {}, {}, {}}, {1041, 1042}, 45, false},
      {"new side of the marker",
       {11, Commentable::classroom, 1, Sort::oldest, CommentRoutes::kArchiveMarker, QStringLiteral("new"), {}},
       {1052, 1053},
       6,
       false},
      {"old side of the marker",
       {11, Commentable::classroom, 1, Sort::oldest, CommentRoutes::kArchiveMarker, QStringLiteral("old"), {}},
       {1046, 1047},
       6,
       false},
      {"marker type alone is not sent",
       {11, Commentable::classroom, 1, Sort::oldest, {}, QStringLiteral("new"), {}},
       {1046},
       12,
       true},
      {"from a comment", {15, Commentable::classroom, 1, Sort::newest, {}, {}, 1010}, {1010, 1009}, 10, false},
  };
  // One service answers all the rows. That works because each row awaits its page before it looks
  // at the last request.
  CommentService fake;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CommentParams& p = row.params;
    // Goes through the use case with a repository of its own, so the whole chain down to HTTP is
    // covered. It still reaches the fake service, because the address override does not belong to
    // one client.
    const Result<CommentData> page = awaitTask(
        GetComments(std::make_shared<CommentRepositoryImpl>(std::make_shared<CommentRemoteDatasourceImpl>())).call(p));
    ASSERT_TRUE(page.has_value()) << page.error().message.toStdString();
    EXPECT_EQ(page->targetId, p.id);
    EXPECT_EQ(page->total, row.total);
    // The next page address is the sign that more comments follow; on the last page it is absent.
    EXPECT_EQ(page->nextPageUrl.has_value(), row.more);
    // Stops before the loop below could index past the end of a short page.
    ASSERT_GE(page->data.size(), qsizetype(row.firstIds.size()));
    for (std::size_t i = 0; i < row.firstIds.size(); ++i) EXPECT_EQ(page->data[i].id, row.firstIds[i]);
    const RecordedRequest request = fake.last();
    // The token source does offer tok-7 here, so a missing header shows that reading a thread
    // leaves the token out on purpose.
    EXPECT_FALSE(request.header("Authorization"));
    EXPECT_NE(request.header("Accept"), "application/json");
    // The type must be on the wire exactly when a marker time was given, which makes the row with
    // a type alone expect no achieved_type.
    EXPECT_EQ(request.queryValue("achieved_type").has_value(), p.achievedAt.has_value());
  }
}

// Thread 1 is read oldest first, so its first comment is the one with a picture and its second the
// one with two replies. The replies are then asked again through their own route.
TEST(CommentRemoteDatasource, ReadsACommentWithItsAuthorPicturesAndReplies) {
  CommentService fake;
  const Result<CommentData> page = awaitTask(fake.repository.getComments(1, Commentable::classroom, 1, Sort::oldest,
                                                                         std::nullopt, std::nullopt, std::nullopt));
  ASSERT_TRUE(page.has_value()) << page.error().message.toStdString();
  EXPECT_EQ(page->commentCount, 6);
  const comments::Comment& first = page->data.at(0);
  EXPECT_EQ(first.commentableType, "classroom");
  EXPECT_EQ(first.commentableId, 1);
  EXPECT_EQ(first.postedBy.displayName, "Ada Obi");
  // The model ends up with an absolute address on the fake service, ready to be fetched as it
  // stands.
  EXPECT_EQ(first.postedBy.imageUrl, QString::fromStdString(fake.service.baseUrl()) + "/storage/members/ada.png");
  ASSERT_EQ(first.images.size(), 1);
  EXPECT_TRUE(first.images[0].url.endsWith("/storage/comments/demo-working.png"));
  ASSERT_EQ(page->data.at(1).replies.size(), 2u);
  EXPECT_EQ(page->data.at(1).replies[0].comment, "<p>Thanks, that helped!</p>");
  // The author writes itself back with the keys it was read from.
  const Json written = first.postedBy.toJson();
  // A round trip through JSON must give an equal author, so a key written under another name than
  // it is read from fails here.
  EXPECT_EQ(comments::PostedBy::fromJson(written), first.postedBy);
  // Equality alone would miss an extra key. Six are expected: id, display_name, image, slug,
  // image_url and profile_url.
  EXPECT_EQ(written.size(), 6u);

  // The second argument is the reply to start from and the third the page; no start means the list
  // from its beginning.
  const Result<CommentReply> replies = awaitTask(fake.repository.replies(page->data.at(1).id, std::nullopt, 1));
  ASSERT_TRUE(replies.has_value()) << replies.error().message.toStdString();
  EXPECT_EQ(replies->data.targetId, 1);
  // The count stays 0 although two replies are listed, so for a reply page the length of the list
  // is what tells how many were read.
  EXPECT_EQ(replies->data.commentCount, 0);
  ASSERT_EQ(replies->data.data.size(), 2);
  const qint64 second = replies->data.data[1].id;
  const Result<CommentReply> fromSecond = awaitTask(fake.repository.replies(page->data.at(1).id, second, 1));
  ASSERT_TRUE(fromSecond.has_value());
  // Starting from the second of two replies leaves one, so the start id itself is included in the
  // answer.
  ASSERT_EQ(fromSecond->data.data.size(), 1);
  EXPECT_EQ(fake.last().queryValue("start_id"), std::to_string(second));
  EXPECT_FALSE(fake.last().header("Authorization"));
}

// Each row posts once, checks the raw multipart request, then reads the thread back and downloads
// the pictures, so both the sending and the storing are covered.
TEST(CommentRemoteDatasource, PostsMultipartWithTheMemberHeadersAndStoresTheComment) {
  TestDir dir;
  // The space in the name checks that the file name reaches the service unchanged.
  const QString first = dir.filePath("working one.png");
  const QString second = dir.filePath("sketch.jpg");
  QList<QByteArray> sentBytes;
  for (const QString& path : {first, second}) {
    // The bytes are kept to compare with what the service later serves for the stored pictures.
    sentBytes.append(saveRealPicture(path));
    // An empty array would mean there is no picture to send, and the comparison at the end would
    // prove nothing.
    ASSERT_FALSE(sentBytes.back().isEmpty());
  }
  struct Row {
    const char* name;
    std::optional<qint64> parentId;
    QStringList images;
    // Text fields carry an empty file name; that is how the rows tell them from pictures.
    std::vector<std::pair<std::string, std::string>> parts;  // name, file name
  };
  const Row rows[] = {
      {"top level, no picture", {}, {}, {{"comment", ""}, {"parent_id", ""}, {"quote_id", ""}}},
      {"reply with two pictures",
       1058,  // the first comment of the thread
       {first, second},
       {{"comment", ""},
        {"parent_id", ""},
        {"quote_id", ""},
        {"images[]", "working one.png"},
        {"images[]", "sketch.jpg"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh service per row keeps the first row's post out of the thread that the second row
    // reads.
    CommentService fake;
    const Result<QString> posted = awaitTask(fake.repository.createComment(
        1, QStringLiteral("<p>Mine</p>"), Commentable::classroom, row.parentId, row.images));
    ASSERT_TRUE(posted.has_value()) << posted.error().message.toStdString();
    EXPECT_EQ(*posted, "Post Created");
    const RecordedRequest request = fake.last();
    EXPECT_EQ(request.path, "/api/comments/v2/classroom/1");
    EXPECT_EQ(request.header("Authorization"), "Bearer tok-7");
    EXPECT_EQ(request.header("Accept"), "application/json");
    // Must hold before the loop and the fixed indexes 0 to 2 below are used.
    ASSERT_EQ(request.parts.size(), row.parts.size());
    // The order counts: comment, parent_id and quote_id come first, then one part per picture,
    // each under the same name images[].
    for (std::size_t i = 0; i < row.parts.size(); ++i) {
      EXPECT_EQ(request.parts[i].name, row.parts[i].first);
      EXPECT_EQ(request.parts[i].fileName, row.parts[i].second);
    }
    EXPECT_EQ(request.parts[0].content, "<p>Mine</p>");
    // A missing parent is sent as the word null and not left out: the first row sends "null", the
    // second "1058".
    EXPECT_EQ(request.parts[1].content, row.parentId ? std::to_string(*row.parentId) : "null");
    EXPECT_EQ(request.parts[2].content, "null");

    // The post is in its thread, its pictures served from the comment pictures.
    const Result<CommentData> page = awaitTask(fake.repository.getComments(1, Commentable::classroom, 1, Sort::newest,
                                                                           std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(page.has_value());
    // The thread is read newest first. A new top-level comment is therefore the first entry, while
    // the parent 1058, the oldest, is the last one, and the new reply stands at the end of its
    // replies.
    const comments::Comment& shown = row.parentId ? page->data.last().replies.back() : page->data.first();
    EXPECT_EQ(shown.comment, "<p>Mine</p>");
    ASSERT_EQ(shown.images.size(), row.images.size());
    for (const comments::CommentImage& image : shown.images) {
      const QUrl url(image.url);
      EXPECT_TRUE(url.path().startsWith("/storage/comments/"));
      HttpRequest get = HttpRequest::get(url);
      // Fetches the stored picture over HTTP, which shows that the address in the comment really
      // leads to it.
      const HttpReply picture = awaitTask(HttpClient::shared().send(std::move(get)));
      EXPECT_EQ(picture.status, 200);
      // The bytes may match either sent picture, so this does not check in which order the two are
      // listed.
      EXPECT_TRUE(sentBytes.contains(picture.body));
    }
  }
}

// The pictures are read before anything goes out, so a missing one ends the call with no request
// made and no comment left half posted.
TEST(CommentRemoteDatasource, APictureThatCannotBeReadFailsThePostBeforeItIsSent) {
  CommentService fake;
  TestDir dir;
  const Result<QString> posted = awaitTask(fake.repository.createComment(1, QStringLiteral("x"), Commentable::classroom,
                                                                         std::nullopt, {dir.filePath("gone.png")}));
  ASSERT_FALSE(posted.has_value());
  // The message names the file without its directory, so the temporary path does not reach the
  // user.
  EXPECT_EQ(posted.error().message, "Unexpected Error cannot read the picture gone.png");
  EXPECT_EQ(fake.service.requestCount(), 0u);
}

// Both calls send URL-encoded forms, and the exact bodies are compared, including the order of the
// fields.
TEST(CommentRemoteDatasource, RatesAndReportsWithForms) {
  CommentService fake;
  const Result<bool> rated = awaitTask(fake.repository.rateComment(1003, Rate::dislike));
  // Checks that the call succeeded; the bool inside the result is not looked at.
  ASSERT_TRUE(rated.has_value()) << rated.error().message.toStdString();
  EXPECT_EQ(fake.last().body, "rate=dislike&comment_id=1003");
  EXPECT_EQ(fake.last().header("Authorization"), "Bearer tok-7");
  const Result<QString> reported = awaitTask(fake.repository.reportComment(4, 1003, QStringLiteral("Rude & wrong")));
  ASSERT_TRUE(reported.has_value()) << reported.error().message.toStdString();
  EXPECT_EQ(*reported, "Report Submitted");
  // The space becomes %20 and the ampersand %26. An unescaped ampersand would cut the description
  // after "Rude " and start a new field.
  EXPECT_EQ(fake.last().body, "comment_id=1003&category_id=4&description=Rude%20%26%20wrong");
  EXPECT_EQ(fake.routes.reportCount(), 1u);
  const Result<CommentData> page = awaitTask(fake.repository.getComments(15, Commentable::classroom, 5, Sort::oldest,
                                                                         std::nullopt, std::nullopt, std::nullopt));
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->data.at(2).id, 1043);  // untouched by the rating of 1003
}

// Every operation of the client, run against one canned reply.
enum class Op { thread, replies, post, rate, report };

// Runs one operation and returns the text of its failure. An unexpected success comes back as
// "(success)", so the failed comparison says what happened.
QString failureOf(CommentRepositoryImpl& repository, Op op) {
  // Generic because the operations return different result types. For the rating the test is
  // whether the result holds a value, so a held false still counts as success.
  auto message = [](const auto& result) { return result ? QStringLiteral("(success)") : result.error().message; };
  switch (op) {
    case Op::thread:
      return message(awaitTask(repository.getComments(15, Commentable::classroom, 1, Sort::newest, std::nullopt,
                                                      std::nullopt, std::nullopt)));
    case Op::replies: return message(awaitTask(repository.replies(1002, std::nullopt, 1)));
    case Op::post:
      return message(awaitTask(repository.createComment(15, QStringLiteral("x"), Commentable::classroom, {}, {})));
    case Op::rate: return message(awaitTask(repository.rateComment(1002, Rate::like)));
    case Op::report: return message(awaitTask(repository.reportComment(1, 1002, QStringLiteral("x"))));
  }
  // Reached only by a value outside the enumeration, since each named operation returns above.
  return {};
}

// Each row replaces whatever the routes would answer with one fixed reply and runs the listed
// operations against it. A message from the service wins; otherwise the text comes from the status
// or from the catch-all.
TEST(CommentRemoteDatasource, FailuresEndInTheServiceMessageOrTheCatchAllText) {
  // A comment with enough keys to be read without error, so the row made from it fails for its one
  // changed key.
  const Json good = Json::parse(R"({"id":1,"comment":"c","user_id":2,"parent_id":0,"created_at":"now",
      "posted_by":{"id":2,"display_name":"A","image":null,"slug":"a","image_url":"u","profile_url":"p"},
      "images":[],"replies":[]})");
  // Wraps a comment in the envelope of a thread page. Json::array is spelled out so that the
  // single comment becomes a list of one and is not taken for the value itself.
  auto pageWith = [](const Json& comment) {
    return Json{{"status", 1},
                {"data",
                 {{"comment_count", 1},
                  {"current_page", 1},
                  {"data", Json::array({comment})},
                  {"next_page_url", nullptr},
                  {"prev_page_url", nullptr},
                  {"per_page", 10},
                  {"last_page", 1},
                  {"total", 1}}}}
        .dump();
  };
  Json nullParent = good;
  nullParent["parent_id"] = nullptr;
  struct Row {
    const char* name;
    FakeReply reply;
    std::vector<Op> ops;
    QString message;  // a trailing "…" means: begins with
  };
  const std::vector<Op> all{Op::thread, Op::replies, Op::post, Op::rate, Op::report};
  const Row rows[] = {
      {"500 with a message", FakeReply::json(500, R"({"message":"Server is tired"})"), all, "Server is tired"},
      {"404 without one", FakeReply::json(404, "{}"), all, "Not found"},
      // A post refused in an HTTP 200 reply is no post.
      {"a post refused in an OK reply",
       FakeReply::json(200, R"({"status":0,"message":"Comments are closed"})"),
       {Op::post},
       "Comments are closed"},
      {"not JSON, described",
       FakeReply::text(200, "<html>"),
       {Op::thread, Op::replies, Op::post},
       "Unexpected Error …"},
      {"not JSON, bare", FakeReply::text(200, "<html>"), {Op::rate, Op::report}, "Unexpected Error"},
      {"a comment without its parent", FakeReply::json(200, pageWith(nullParent)), {Op::thread}, "Unexpected Error …"},
      {"a reply page without its comment",
       FakeReply::json(200, R"({"status":1,"data":{"replies":{"data":[],"total":0,"current_page":1,
           "next_page_url":null,"prev_page_url":null,"per_page":10,"last_page":1}}})"),
       {Op::replies},
       "Unexpected Error …"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CommentService fake;
    // The tweak owns a copy of the reply and overwrites the routes' answer, so the same reply
    // meets each operation of the row.
    fake.routes.setTweak([reply = row.reply](const RecordedRequest&, FakeReply& out) { out = reply; });
    for (Op op : row.ops) {
      // Prints the operation as its number, from 0 for thread to 4 for report.
      SCOPED_TRACE(static_cast<int>(op));
      const QString message = failureOf(fake.repository, op);
      // The last character is cut off and at least one more must follow the rest. For "Unexpected
      // Error …" the message has to start with the 17 characters up to the space and be longer
      // than that, so a bare "Unexpected Error" fails.
      if (row.message.endsWith(QChar(0x2026)))
        EXPECT_TRUE(message.startsWith(row.message.chopped(1)) && message.size() > row.message.size() - 1)
            << message.toStdString();
      else
        EXPECT_EQ(message, row.message);
    }
  }
}

// Two ways to fail without a useful reply: nothing listens at the address, or the service turns
// the caller away.
TEST(CommentRemoteDatasource, RefusedPortsAndMissingTokensFail) {
  {
    // The inner block ends this override before the fake service below installs its own address.
    ServiceAddress::Override address(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    CommentRepositoryImpl repository{std::make_shared<CommentRemoteDatasourceImpl>()};
    for (Op op : {Op::thread, Op::replies, Op::post, Op::rate, Op::report})
      EXPECT_EQ(failureOf(repository, op), "No internet connection");
  }
  // Without a token the member calls say "Bearer null", which the service refuses.
  CommentService fake(std::nullopt);
  // The text is the service's own refusal, so the call was sent and not stopped in the client.
  EXPECT_EQ(failureOf(fake.repository, Op::rate), "Unauthenticated.");
  EXPECT_EQ(fake.last().header("Authorization"), "Bearer null");
}

// Null is accepted for some keys and refused for others. The base comment holds the accepted
// nulls, and each broken variant changes one key of it.
TEST(CommentModel, ReadsDefaultsAndRefusesMalformedComments) {
  const Json base = Json::parse(R"({"id":1,"comment":"c","user_id":2,"parent_id":0,"created_at":"now",
      "commentable_type":null,"commentable_id":null,"like_ratings_count":null,"quote_id":null,"is_following":null,
      "posted_by":{"id":2,"display_name":"A","image":null,"slug":"a","image_url":"u","profile_url":"p"},
      "images":[{"url":null},{"url":"https://x/p.png"}],"replies":[]})");
  const comments::Comment comment = comments::CommentModel::fromJson(base);
  // A null kind, id or like count is read as an empty string or 0, so callers need no null check
  // for these three.
  EXPECT_EQ(comment.commentableType, "");
  EXPECT_EQ(comment.commentableId, 0);
  EXPECT_EQ(comment.likeRatingsCount, 0);
  // A picture whose address is null keeps its place with an empty address; it is not dropped from
  // the list.
  ASSERT_EQ(comment.images.size(), 2);
  EXPECT_EQ(comment.images[0].url, "");

  // For quote_id and is_following null is fine, as the base shows, but a wrong type is not: "q"
  // and 1 are refused. A parent given as the text "3" is not converted to a number either.
  const std::pair<const char*, Json> broken[] = {
      {"parent_id", nullptr}, {"parent_id", "3"},   {"quote_id", "q"},       {"is_following", 1},
      {"images", nullptr},    {"replies", nullptr}, {"created_at", nullptr}, {"posted_by", nullptr},
  };
  for (const auto& [key, value] : broken) {
    SCOPED_TRACE(key);
    // A new copy each time, so a variant never carries the fault of the one before.
    Json json = base;
    json[key] = value;
    EXPECT_THROW(comments::CommentModel::fromJson(json), JsonError);
  }
  // The outer comment stays valid and the fault sits in its reply, so the throw proves that
  // replies are checked as strictly as comments and that one bad reply refuses the whole comment.
  // Here the key is missing rather than null.
  Json nested = base;
  nested["replies"] = Json::array({base});
  nested["replies"][0].erase("parent_id");
  EXPECT_THROW(comments::CommentModel::fromJson(nested), JsonError);
}

}  // namespace comment_remote_datasource_test
