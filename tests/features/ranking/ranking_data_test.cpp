// The leaderboard's two calls over real HTTP against the demo leaderboard: the reading rules of
// the replies, the failure texts and the address.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error/server_exception.h"
#include "ranking_fixture.h"

namespace ranking_data_test {

using Json = nlohmann::ordered_json;

// The rows of a ranking page, or the failure text.
struct RankingReply {
  // Stays empty when the call throws, because the exception leaves before the assignment, so tests
  // check the size or use at() before reading a row.
  QList<Ranking> rows;
  // Stays a null QString when the call succeeds, which compares equal to QString().
  QString failure;
};

// Sends one request through a data source of its own and waits for the reply. A ServerException
// becomes the failure text; an exception of another type passes through and fails the test. The
// limit is fixed at 22 here, so a test of another limit calls the data source itself.
RankingReply rankings(int offset, QString viewOption, std::optional<QString> simulator = std::nullopt,
                      std::optional<QString> week = std::nullopt) {
  RankingRemoteDatasourceImpl remote;
  RankingReply reply;
  try {
    reply.rows =
        awaitTask(remote.getRankings(22, offset, std::move(viewOption), std::move(simulator), std::move(week)));
  } catch (const ServerException& error) {
    // The exception is expected to carry 400 whatever the cause: a refusal that came with HTTP
    // 200, an unreadable reply and a stopped service alike.
    EXPECT_EQ(error.statusCode, 400);
    reply.failure = error.message;
  }
  return reply;
}

struct HistoryReply {
  ExamLogs logs;
  QString failure;
};

// Works as rankings() does, for the exam history of one member: either the logs are filled or the
// failure text is set.
HistoryReply history(qint64 id) {
  RankingRemoteDatasourceImpl remote;
  HistoryReply reply;
  try {
    reply.logs = awaitTask(remote.getUserProfile(id));
  } catch (const ServerException& error) {
    EXPECT_EQ(error.statusCode, 400);
    reply.failure = error.message;
  }
  return reply;
}

// Wraps data as a successful reply. Status 1 marks success inside the body; a refusal has status 0
// there, while HTTP says 200 in both cases.
std::string envelope(const Json& data) { return Json{{"status", 1}, {"message", "ok"}, {"data", data}}.dump(); }

// The demo history of member `id` with one key changed.
std::string historyWith(qint64 id, const std::function<void(Json&)>& change) {
  // The change is made on a copy built for this call, so it cannot carry over into a later reply.
  Json data = RankingRoutes::history(id);
  change(data);
  return envelope(data);
}

// Returned by value, so a test may alter or erase keys without touching the demo board.
Json demoRow() { return RankingRoutes::board("jamb", "")[0]; }

// One named check. The name becomes part of the test's name, so it must be unique in the table and
// made of letters, digits or underscores.
struct Row {
  const char* name;
  std::function<void(RankingFixture&)> check;
};

class RankingData : public ::testing::TestWithParam<Row> {};

TEST_P(RankingData, Holds) {
  // The fixture is built before the check runs and again for each row, so replies set by one row
  // do not reach the next.
  RankingFixture f;
  GetParam().check(f);
}

// A row added here runs without further registration, since the suite below is made from the whole
// table.
const Row kRows[] = {
    {"APageOfADemoBoardHoldsItsRowsInOrder",
     [](RankingFixture&) {
       const RankingReply reply = rankings(0, "jamb", "jamb");
       ASSERT_EQ(reply.rows.size(), 22);
       EXPECT_EQ(reply.rows[0].username, "adaeze");
       EXPECT_EQ(reply.rows[0].photo, "ada.png");
       EXPECT_EQ(reply.rows[0].jambScore, "360");
       EXPECT_EQ(reply.rows[0].simulator, "jamb");
       EXPECT_EQ(reply.rows[1].id, 2);
       // The board holds 70 rows: three full pages of 22 reach offset 66, and the last page has
       // the remaining 4.
       EXPECT_EQ(rankings(66, "jamb", "jamb").rows.size(), 4);
     }},
    {"ANullIdReadsAsZero", [](RankingFixture&) { EXPECT_EQ(rankings(0, "challenge").rows.at(9).id, 0); }},
    {"AMissingUserNameReadsAsEmpty",
     [](RankingFixture&) { EXPECT_EQ(rankings(0, "challenge").rows.at(12).username, QString()); }},
    {"WholePointsReadAsAReal",
     [](RankingFixture& f) {
       Json row = demoRow();
       // A JSON integer, where the reader fills a floating-point field: 12 must come out as 12.0
       // and not be refused for its type.
       row["points"] = 12;
       f.service.on("GET", RankingRoutes::kRankingPath, FakeReply::json(200, envelope({{"rankings", {row}}})));
       const RankingReply reply = rankings(0, "jamb");
       ASSERT_EQ(reply.rows.size(), 1);
       EXPECT_EQ(reply.rows[0].points, 12.0);
     }},
    {"AnUnreadableRankingRowFailsAsUnexpected",
     [](RankingFixture& f) {
       // Each pass starts from a fresh row, so exactly one key is missing at a time; the key is
       // printed when the expectation fails.
       for (const char* key : {"time_adv", "exam_count", "points"}) {
         Json row = demoRow();
         row.erase(key);
         f.service.on("GET", RankingRoutes::kRankingPath, FakeReply::json(200, envelope({{"rankings", {row}}})));
         EXPECT_EQ(rankings(0, "jamb").failure, "Unexpected Error") << key;
       }
       Json row = demoRow();
       row["jamb_score"] = 250;  // a number where a text belongs
       f.service.on("GET", RankingRoutes::kRankingPath, FakeReply::json(200, envelope({{"rankings", {row}}})));
       EXPECT_EQ(rankings(0, "jamb").failure, "Unexpected Error");
     }},
    {"ARefusalCarriesTheServicesMessage",
     [](RankingFixture& f) {
       // The refusal lies in the body alone: HTTP reports 200, so the data source has to look at
       // the status field to notice it.
       const std::string refusal = R"({"status":0,"message":"Leaderboard closed"})";
       f.service.on("GET", RankingRoutes::kRankingPath, FakeReply::json(200, refusal));
       f.service.on("GET", RankingRoutes::kHistoryPrefix + "3", FakeReply::json(200, refusal));
       EXPECT_EQ(rankings(0, "jamb").failure, "Leaderboard closed");
       EXPECT_EQ(history(3).failure, "Leaderboard closed");
       // No reply is set for member 999 in this test, so the text comes from the demo routes
       // themselves.
       EXPECT_EQ(history(999).failure, "Member not found");
     }},
    {"NoServiceMeansNoInternetConnection",
     [](RankingFixture& f) {
       f.serviceDown();
       EXPECT_EQ(rankings(0, "jamb").failure, "No internet connection");
       EXPECT_EQ(history(1).failure, "No internet connection");
     }},
    {"TheAddressAlwaysAsksTwentyTwoAndEscapesNothing",
     [](RankingFixture& f) {
       RankingRemoteDatasourceImpl remote;
       // Asks for 10 rows although the address below must still say limit=22: the argument does
       // not reach the request.
       awaitTask(remote.getRankings(10, 44, "weekly", std::nullopt, QStringLiteral("5-2025")));
       awaitTask(remote.getRankings(22, 0, "custom", QStringLiteral("custom"), std::nullopt));
       const std::vector<std::string> targets = f.rankingTargets();
       ASSERT_EQ(targets.size(), 2u);
       // An absent option leaves its key out altogether: the first address has no simulator, the
       // second no week. The comparison also fixes the order of the keys.
       EXPECT_EQ(targets[0], "/api/classroom/v2/exam_ranking?limit=22&offset=44&view_option=weekly&week=5-2025");
       EXPECT_EQ(targets[1], "/api/classroom/v2/exam_ranking?limit=22&offset=0&view_option=custom&simulator=custom");
       for (const RecordedRequest& request : f.service.requests())
         for (const auto& [name, value] : request.headers) EXPECT_NE(name, "Authorization");
     }},
    {"TheEmptyWeekHasNoRows",
     [](RankingFixture&) {
       EXPECT_TRUE(rankings(0, "weekly", std::nullopt, QStringLiteral("3-2025")).rows.isEmpty());
       // The same call with another week fills a page, which shows that the week made the
       // difference above.
       EXPECT_EQ(rankings(0, "weekly", std::nullopt, QStringLiteral("5-2025")).rows.size(), 22);
     }},
    {"AHistoryKeepsItsRecordsInOrder",
     [](RankingFixture&) {
       const HistoryReply reply = history(1);
       // Stops the test here on a wrong size, since the records at 0 and 13 are read below.
       ASSERT_EQ(reply.logs.data.size(), 14);
       const ExamData& first = reply.logs.data[0];
       EXPECT_EQ(first.id, 100);
       EXPECT_EQ(first.subjects, QStringList({"Use of English", "Mathematics", "Physics", "Chemistry"}));
       EXPECT_EQ(first.examDate, 1760000000);
       // Scores are compared as texts, so the decimal in "47.0" has to survive the reading.
       EXPECT_EQ(first.score, "47.0");
       EXPECT_EQ(first.jambScore, "188.0");
       EXPECT_EQ(first.exam.id, 9100);
       EXPECT_EQ(first.exam.simulator, "jamb");
       // Ids run from 100 for the first record to 113 for the fourteenth, so both ends of the list
       // are checked.
       EXPECT_EQ(reply.logs.data[13].id, 113);
     }},
    {"AnExamWithoutSimulatorIsCbtAndANullModeIsAccepted",
     [](RankingFixture& f) {
       f.service.on("GET", RankingRoutes::kHistoryPrefix + "1",
                    FakeReply::json(200, historyWith(1, [](Json& data) {
                                      // A reference into the history, so that both changes land in
                                      // the reply and not in a copy.
                                      Json& exam = data["exam_logs"]["data"][0]["exam"];
                                      exam.erase("simulator");
                                      exam["mode"] = nullptr;
                                    })));
       const HistoryReply reply = history(1);
       // Checked before the records, so that a reply refused by the reader shows its failure text.
       EXPECT_EQ(reply.failure, QString());
       ASSERT_FALSE(reply.logs.data.isEmpty());
       EXPECT_EQ(reply.logs.data[0].exam.simulator, "CBT");
     }},
    {"ANullJambAverageIsAccepted",
     [](RankingFixture& f) {
       f.service.on("GET", RankingRoutes::kHistoryPrefix + "1",
                    FakeReply::json(200, historyWith(1, [](Json& data) { data["total_jamb_avg"] = nullptr; })));
       EXPECT_EQ(history(1).logs.data.size(), 14);
     }},
    {"AnUnreadableHistoryIsUnexpected",
     [](RankingFixture& f) {
       // One fault per entry, at different depths: a text for a number, a null for a number, a
       // number among texts, a key missing at the top and a key missing inside an exam.
       const std::vector<std::function<void(Json&)>> changes{
           [](Json& data) { data["total"] = "14"; },
           [](Json& data) { data["exam_logs"]["from"] = nullptr; },
           [](Json& data) { data["exam_logs"]["data"][0]["subjects"] = Json::array({1}); },
           [](Json& data) { data.erase("week_exam"); },
           [](Json& data) { data["exam_logs"]["data"][0]["exam"].erase("best_exam_id"); },
       };
       for (std::size_t i = 0; i < changes.size(); ++i) {
         f.service.on("GET", RankingRoutes::kHistoryPrefix + "1", FakeReply::json(200, historyWith(1, changes[i])));
         // The printed index tells which of the changes was accepted by mistake.
         EXPECT_EQ(history(1).failure, "Unexpected Error") << i;
       }
       // A body that is not JSON, under HTTP 200, must end in the same text as JSON of the wrong
       // shape.
       f.service.on("GET", RankingRoutes::kHistoryPrefix + "1", FakeReply::text(200, "<html>down</html>"));
       EXPECT_EQ(history(1).failure, "Unexpected Error");
     }},
};

// Names the tests after their rows, as in Ranking/RankingData.Holds/ANullIdReadsAsZero, instead of
// by index.
INSTANTIATE_TEST_SUITE_P(Ranking, RankingData, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace ranking_data_test
