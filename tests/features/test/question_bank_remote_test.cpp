// The question bank's calls to the fake service over real HTTP: refusals, transport failures,
// counts, the query each call sends, and the pre-caching of question pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/common/widgets/network_image/network_image.h"
#include "question_bank_fixture.h"
#include "support/closed_port.h"

namespace question_bank_remote_test {

// These paths serve both as routes for canned replies and as the expected values for recorded
// requests; the count calls use the same paths with "/count" added.
const std::string kNewQuestions = "/api/classroom/new_question";
const std::string kUpdatedQuestions = "/api/classroom/updated_question";
const std::string kUpdatedRefs = "/api/classroom/updated_question_ref";

// Runs the task, drops its result and returns the message of the ServerException it throws. A task
// that succeeds gives "<no failure>", so a missing failure shows up as a plain mismatch of texts.
// Any other exception type passes through and fails the test.
template <class T>
QString failureOf(QCoro::Task<T> task) {
  try {
    awaitTask(std::move(task));
  } catch (const ServerException& e) {
    return e.message;
  }
  return QStringLiteral("<no failure>");
}

// Each row pairs one call with one way of failing and builds its own fixture, so no canned reply
// or address override carries over to the next row.
TEST(QuestionBankRemote, FailuresReadAsTheServiceOrTheTransportSays) {
  enum class Reply { refused, garbage, dropped, serviceDown };
  enum class Call { newQuestions, changedQuestions, passages, starter, newCount };
  struct Row {
    Call call;
    Reply reply;
    QString message;
  };
  const Row rows[] = {
      {Call::newQuestions, Reply::refused, "Bank closed for maintenance"},
      {Call::changedQuestions, Reply::refused, "Bank closed for maintenance"},
      {Call::passages, Reply::refused, "Bank closed for maintenance"},
      {Call::starter, Reply::refused, "Bank closed for maintenance"},
      {Call::newQuestions, Reply::garbage, "Unknown Error"},
      {Call::passages, Reply::garbage, "Unknown Error"},
      {Call::newCount, Reply::garbage, "Unknown Error"},
      {Call::newQuestions, Reply::dropped, "No internet connection"},
      {Call::passages, Reply::serviceDown, "No internet connection"},
      {Call::newCount, Reply::serviceDown, "No internet connection"},
      // The changed-question pages alone read every transport failure as unknown.
      {Call::changedQuestions, Reply::serviceDown, "Unknown Error"},
  };
  for (const Row& row : rows) {
    QuestionBankFixture f;
    // Stays empty except for the serviceDown rows. It is declared after the fixture, so it is
    // destroyed before the fixture's own address override.
    std::optional<ServiceAddress::Override> down;
    // The refusal arrives with HTTP status 200; only status 0 in the body marks it, and the body's
    // message is what the caller must see.
    FakeReply reply = FakeReply::json(200, R"({"status":0,"message":"Bank closed for maintenance","data":[]})");
    if (row.reply == Reply::garbage) reply = FakeReply::text(200, "<html>502 Bad Gateway</html>", "text/html");
    if (row.reply == Reply::dropped) reply = FakeReply::dropped();
    // A count is read as the first number in the text, so the HTML page above would pass as 502.
    // This row therefore answers with HTTP status 500, and its text also holds a number, to show
    // that the status decides before any digits are read.
    if (row.reply == Reply::garbage && row.call == Call::newCount)
      reply = FakeReply::text(500, "oops, 500", "text/plain");
    // The same reply goes on all four paths, so the row's call meets it whichever one it uses.
    for (const std::string& path : {kNewQuestions, kUpdatedQuestions, kUpdatedRefs, kNewQuestions + "/count"})
      f.service.on("GET", path, reply);
    // Points the client at a port where nothing listens, so the connection itself fails and no
    // reply of the fake service is involved.
    if (row.reply == Reply::serviceDown) down.emplace(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    QString message;
    switch (row.call) {
      case Call::newQuestions: message = failureOf(f.remote->getBatchQuestions(std::nullopt, 1000, 0)); break;
      case Call::changedQuestions: message = failureOf(f.remote->getBatchQuestionsUpdates(5, 1000, 0)); break;
      case Call::passages: message = failureOf(f.remote->getQuestionsRef(1000, 0)); break;
      case Call::starter: message = failureOf(f.remote->getQuestions()); break;
      case Call::newCount: message = failureOf(f.remote->getNewQuestionsCount(std::nullopt)); break;
    }
    EXPECT_EQ(message, row.message) << int(row.call) << " " << int(row.reply);
  }
}

// Quotes, line ends and words around the number are skipped: "\"1234\"\n" gives 1234 and "count:
// 17 (of 20)" gives 17, not 20. A text without digits is a failure, not a count of 0.
TEST(QuestionBankRemote, CountsAreTheFirstNumberOfAPlainReply) {
  QuestionBankFixture f;
  f.service.on("GET", kNewQuestions + "/count", FakeReply::text(200, "\"1234\"\n", "text/plain"));
  f.service.on("GET", kUpdatedQuestions + "/count", FakeReply::text(200, "count: 17 (of 20)", "text/plain"));
  f.service.on("GET", kUpdatedRefs + "/count", FakeReply::text(200, "none", "text/plain"));
  EXPECT_EQ(awaitTask(f.remote->getNewQuestionsCount(99)), 1234);
  EXPECT_EQ(awaitTask(f.remote->getQuestionsCount(5)), 17);
  EXPECT_EQ(failureOf(f.remote->getUpdateQuestionsRefCount(5)), QStringLiteral("Unknown Error"));
}

// The recorded requests are compared as one list, so the order of the calls below must match the
// order of the expected rows.
TEST(QuestionBankRemote, EachCallSendsItsQuery) {
  QuestionBankFixture f;
  f.serve(QuestionBankFixture::bank(10, 3));
  // Without a starting id the from_id field is left out altogether; the next call passes 4 and
  // must send it.
  awaitTask(f.remote->getBatchQuestions(std::nullopt, 1000, 2000));
  awaitTask(f.remote->getBatchQuestions(4, 1000, 0));
  awaitTask(f.remote->getBatchQuestionsUpdates(77, 1000, 1000));
  awaitTask(f.remote->getQuestionsRef(500, 0));
  // The starter download takes no arguments: its years 2000 to 2002 and its limit of 2000 are
  // fixed in the data source, and it sends no app_version.
  awaitTask(f.remote->getQuestions());
  awaitTask(f.remote->getNewQuestionsCount(std::nullopt));
  awaitTask(f.remote->getNewQuestionsCount(12));
  awaitTask(f.remote->getQuestionsCount(77));
  awaitTask(f.remote->getUpdateQuestionsRefCount(88));
  using Query = std::vector<std::pair<std::string, std::string>>;
  std::vector<std::pair<std::string, Query>> sent;
  // The service reads the query by name: compare the fields whatever their order.
  auto sorted = [](Query query) {
    std::sort(query.begin(), query.end());
    return query;
  };
  for (const RecordedRequest& request : f.service.requests()) sent.push_back({request.path, sorted(request.query)});
  std::vector<std::pair<std::string, Query>> expected = {
      {kNewQuestions, {{"limit", "1000"}, {"offset", "2000"}, {"app_version", "8.1.0 v"}}},
      {kNewQuestions, {{"limit", "1000"}, {"offset", "0"}, {"app_version", "8.1.0 v"}, {"from_id", "4"}}},
      {kUpdatedQuestions, {{"limit", "1000"}, {"offset", "1000"}, {"app_version", "8.1.0 v"}, {"update_date", "77"}}},
      {kUpdatedRefs, {{"limit", "500"}, {"offset", "0"}}},
      {kNewQuestions, {{"offset", "0"}, {"start_year", "2000"}, {"end_year", "2002"}, {"limit", "2000"}}},
      {kNewQuestions + "/count", {{"app_version", "8.1.0 v"}}},
      {kNewQuestions + "/count", {{"from_id", "12"}, {"app_version", "8.1.0 v"}}},
      {kUpdatedQuestions + "/count", {{"update_date", "77"}, {"app_version", "8.1.0 v"}}},
      {kUpdatedRefs + "/count", {{"last_update_date", "88"}}},
  };
  // The expected queries go through the same sort as the sent ones, so the rows above can be
  // written in any field order.
  for (auto& [path, query] : expected) query = sorted(query);
  EXPECT_EQ(sent, expected);
  // None of these calls may carry an Authorization header.
  for (const RecordedRequest& request : f.service.requests()) EXPECT_FALSE(request.header("Authorization"));
}

// ---- pictures

// A stand-in download the test finishes when it likes.
struct Downloads {
  // Keeps every address ever asked for, in order, whereas open holds only the requests not yet
  // finished.
  std::vector<QUrl> asked;
  std::vector<QPointer<ImageRequest>> open;
  // The returned function captures this, so the Downloads object must stay in place and outlive
  // the pre-cache that holds the function.
  QuestionImagePrecache::Fetch fetch() {
    return [this](const QUrl& url) {
      asked.push_back(url);
      auto* request = new ImageRequest;
      open.emplace_back(request);
      return request;
    };
  }
  void finishAll() {
    // Finishing a request can make the pre-cache start the next one, which appends to open. Moving
    // the list out first keeps this loop valid and leaves the new requests for the next call.
    std::vector<QPointer<ImageRequest>> finishing = std::move(open);
    open.clear();
    for (auto& request : finishing) {
      if (!request) continue;
      Q_EMIT request->finished(QImage());
      // The pointer is read again after the signal: had a receiver already deleted the request, it
      // would be null and the delete would do nothing.
      delete request.data();
    }
  }
};

// Of the eight names offered, the empty, missing and blank ones and the second a.png are dropped.
// Four pictures remain, and with a limit of 2 that makes two in flight and two waiting.
TEST(QuestionBankRemote, PicturesAreFetchedAFewAtATimeEachOnceAndNeverForAnEmptyName) {
  QuestionBankFixture f;
  Downloads downloads;
  QuestionImagePrecache precache(downloads.fetch(), 2);
  const std::optional<QString> names[] = {QStringLiteral("a.png"), QStringLiteral(""),      std::nullopt,
                                          QStringLiteral("b.png"), QStringLiteral("a.png"), QStringLiteral("c.png"),
                                          QStringLiteral("  ")};
  for (const auto& name : names) precache.add(QStringLiteral("classroom"), name);
  precache.add(QStringLiteral("classroom_answers"), QStringLiteral("a.png"));  // another folder, another file
  EXPECT_EQ(precache.inFlight(), 2);
  EXPECT_EQ(precache.waiting(), 2);
  int rounds = 0;
  // No event loop runs here, so the waiting pictures must start from within the finished signal,
  // or open would be empty and the loop would end early. The cap on rounds stops a pre-cache that
  // keeps asking.
  while (!downloads.open.empty() && ++rounds < 10) {
    EXPECT_LE(precache.inFlight(), 2);
    downloads.finishAll();
  }
  EXPECT_EQ(precache.inFlight(), 0);
  std::vector<QString> paths;
  for (const QUrl& url : downloads.asked) paths.push_back(url.path());
  EXPECT_EQ(paths, (std::vector<QString>{"/storage/classroom/a.png", "/storage/classroom/b.png",
                                         "/storage/classroom/c.png", "/storage/classroom_answers/a.png"}));
}

TEST(QuestionBankRemote, EveryQuestionPageOffersItsPicturesToTheCache) {
  QuestionBankFixture f;
  Downloads downloads;
  // The limit of 100 is far above the three pictures, so each fetch starts at once and asked is
  // complete before anything finishes.
  auto precache = std::make_shared<QuestionImagePrecache>(downloads.fetch(), 100);
  QuestionRemoteDatasourceImpl remote(nullptr, precache);
  Json page = Json::parse(R"({"status":1,"message":"ok","data":[]})");
  // Question 1 has only a photo, question 2 has an empty photo name and no answer image, and
  // question 3 has both, which gives three pictures from three questions.
  for (int id = 1; id <= 3; ++id) {
    Json q = f.bank(1).questions.front();
    q["id"] = id;
    q["photo"] = id == 2 ? "" : std::string("p") + std::to_string(id) + ".png";
    q["answer_image"] = id == 3 ? Json("s3.png") : Json(nullptr);
    page["data"].push_back(q);
  }
  f.service.on("GET", kNewQuestions, FakeReply::json(200, page.dump()));
  f.service.on("GET", kUpdatedQuestions, FakeReply::json(200, page.dump()));
  EXPECT_EQ(awaitTask(remote.getBatchQuestions(std::nullopt, 1000, 0)).size(), 3);
  EXPECT_EQ(awaitTask(remote.getBatchQuestionsUpdates(1, 1000, 0)).size(), 3);  // the same pictures again
  std::vector<QString> paths;
  for (const QUrl& url : downloads.asked) paths.push_back(url.path());
  // Both pages offered the same pictures, yet each path appears once. Answer images are fetched
  // from a folder of their own.
  EXPECT_EQ(paths, (std::vector<QString>{"/storage/classroom/p1.png", "/storage/classroom/p3.png",
                                         "/storage/classroom_answers/s3.png"}));
  // Finishes and deletes the requests still open, which nothing else in this test does.
  downloads.finishAll();
}

}  // namespace question_bank_remote_test
