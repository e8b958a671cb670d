// Sending a finished exam to the online ranking: the exact body, the member's token, the mark on
// the log row, and how each kind of failure reaches the student.

#include <gtest/gtest.h>

#include "result_fixture.h"
#include "support/closed_port.h"

namespace result_upload_test {

// Both ends of an exam fall on the same fixed day, so the span is just the difference of the clock
// times: 10:00:00 to 10:45:30 is 45 minutes 30 seconds.
QDateTime at(const char* time) {
  return QDateTime(QDate(2024, 3, 5), QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss")));
}

// A WAEC log of two subjects: questions 11-15 (the last two theory) and one without questions.
ExamLogEntity waecLog() {
  ExamLogEntity log;
  log.id = 9;
  log.questions = QStringLiteral("11,12,13,14,15");
  // Questions, answers and times are matched by position. 12 has "-" and 14 and 15 have ".", so
  // only 11 (b, 4 seconds) and 13 (c, 9 seconds) reach attempted_questions.
  log.answers = QStringLiteral("b,-,c,.,.");
  log.questionTimeSpent = QStringLiteral("4,0,9,30,12");
  log.subjects = QStringLiteral("2,5");
  log.mode = QStringLiteral("p");
  log.duration = 1800;
  log.simulator = QStringLiteral("waec");
  log.examDate = QDateTime::fromSecsSinceEpoch(1700000000);
  log.startTime = at("10:00:00");
  log.endTime = at("10:45:30");
  ExamSubjectLogEntity english;
  english.subjectId = 2;
  english.questions = QStringLiteral("11,12,13,14,15");
  // The theory questions are the tail of the list: with 2 of 5 being theory, subject_questions
  // keeps 11, 12 and 13.
  english.totalTheoryNum = 2;
  ExamSubjectLogEntity empty;
  // With no questions text the subject is still sent, as {"5":[]}, so both entries of subjects
  // have their partner in subject_questions.
  empty.subjectId = 5;
  log.subjectLogs = {english, empty};
  return log;
}

TEST(ResultUploadBody, IsExactlyWhatTheServiceReads) {
  // Three members hold JSON texts; time_spent is only the seconds part of the 45:30 span.
  const std::string expected =
      R"({"attempted_questions":"{\"11\":{\"answer\":\"b\",\"time_spent\":\"4\"},\"13\":{\"answer\":\"c\",)"
      R"(\"time_spent\":\"9\"}}",)"
      R"("duration":"1800","mode":"p","simulator":"waec","subject_questions":"[{\"2\":[11,12,13]},{\"5\":[]}]",)"
      R"("subjects":"[\"2\",\"5\"]","time_spent":30,"exam_date":1700000000,"source":"desktop"})";
  // The whole text is compared, so member order and value kinds count too: duration goes as the
  // text "1800", time_spent as the number 30.
  EXPECT_EQ(RemoteExamDatasourceImpl::uploadBody(waecLog()).dump(), expected);
  // The same literal must also pass the route's own check, which keeps this expectation and that
  // check in agreement.
  EXPECT_EQ(exam_result_route::problemWith(expected), std::nullopt);
}

TEST(ResultUploadBody, AttemptedQuestionsKeepOnlyAnsweredObjectiveOnes) {
  struct Row {
    const char* questions;
    const char* answers;
    const char* times;
    const char* expected;
  };
  const Row rows[] = {
      // A repeated question keeps its first place and takes the later answer.
      {"7,8,7", "a,b,c", "1,2,3", R"({"7":{"answer":"c","time_spent":"3"},"8":{"answer":"b","time_spent":"2"}})"},
      // A log kept without per-question times sends 0 seconds.
      {"7,8", "a,-", "", R"({"7":{"answer":"a","time_spent":"0"}})"},
      {"7,8", "-,.", "5,6", "{}"},
  };
  for (const Row& row : rows) {
    // Only the three position-matched lists change from row to row; the rest of the log stays as
    // waecLog() made it.
    ExamLogEntity log = waecLog();
    log.questions = QString::fromLatin1(row.questions);
    log.answers = QString::fromLatin1(row.answers);
    log.questionTimeSpent = QString::fromLatin1(row.times);
    const Json body = RemoteExamDatasourceImpl::uploadBody(log);
    // The member is a JSON text inside the JSON body, so it is read out as a string; dumping it
    // would add a second layer of quotes and escapes.
    EXPECT_EQ(body["attempted_questions"].get<std::string>(), row.expected) << row.questions;
  }
}

TEST(ResultUploadBody, TimeSpentIsTheSecondsPartOfTheSpan) {
  struct Row {
    const char* end;
    qint64 seconds;
  };
  // From the 10:00:00 start, 11:02:59 is 62 minutes 59 seconds and gives 59; a span of whole
  // minutes gives 0.
  for (const Row& row : {Row{"10:45:30", 30}, Row{"10:45:00", 0}, Row{"11:02:59", 59}}) {
    ExamLogEntity log = waecLog();
    log.endTime = at(row.end);
    EXPECT_EQ(RemoteExamDatasourceImpl::uploadBody(log)["time_spent"], row.seconds) << row.end;
  }
}

TEST_F(ResultTest, UploadCarriesTheTokenAndMarksOnlyTheFlag) {
  auth.storeSignedIn(QStringLiteral("tok-ada-123"));
  const ExamLogEntity log = logged(QStringLiteral("jamb"), {{2, 30, 40}, {1, 20, 40}});
  // Read after the exam is logged and before it is sent, so the later comparison shows only what
  // the upload changed.
  const std::vector<ExamLogData> before = logRows();

  const Result<bool> result = awaitTask(sendResultOnline()->call(SendResultOnlineParams{log}));

  ASSERT_TRUE(result) << result.error().message.toStdString();
  const std::vector<RecordedRequest> sent = uploads();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].header("Authorization"), "Bearer tok-ada-123");
  EXPECT_EQ(sent[0].header("Accept"), "application/json");
  EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
  // The exact text of the body is pinned by the tests above; here it only has to arrive unaltered.
  EXPECT_EQ(sent[0].body, RemoteExamDatasourceImpl::uploadBody(log).dump());

  std::vector<ExamLogData> expected = before;
  // The exam just logged is the last row. Whole rows are compared, so a change to another column,
  // or to an older row, fails the test as well.
  expected.back().isSubmittedOnline = true;
  EXPECT_EQ(logRows(), expected);
}

TEST_F(ResultTest, FailedUploadsGiveTheirMessageAndLeaveTheLogUnsent) {
  struct Row {
    const char* name;
    // Runs after the member is stored and before the upload, so a row can take away the session or
    // the connection, or set the reply.
    std::function<void(ResultTest&)> arrange;
    QString message;
    // Set where the message goes on with error detail after a fixed beginning; then only that
    // beginning is compared.
    bool prefixOnly;
  };
  // Canned replies outlast their row, so the rows that need the checking route come first.
  const Row rows[] = {
      {"no member token", [](ResultTest& t) { awaitTask(t.auth.session->clearData()); },
       QStringLiteral("Unauthenticated."), false},
      {"offline", [](ResultTest& t) { t.auth.goOffline(); }, QStringLiteral("No internet connection"), false},
      {"service refusal",
       [](ResultTest& t) {
         t.auth.service.on("POST", exam_result_route::kPath,
                           FakeReply::json(422, R"({"message":"Ranking is closed"})"));
       },
       QStringLiteral("Ranking is closed"), false},
      {"body that is no JSON",
       [](ResultTest& t) { t.auth.service.on("POST", exam_result_route::kPath, FakeReply::text(200, "<html>")); },
       QStringLiteral("Unexpected Error "), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new address override and a new stored sign-in start each row, so the session cleared by
    // the first one does not fail the rows after it.
    auth.address.reset();
    auth.address.emplace(QString::fromStdString(auth.service.baseUrl()));
    auth.storeSignedIn();
    row.arrange(*this);
    // A new log for each row, so the flag read by its id at the end belongs to this upload and not
    // to an earlier one.
    const ExamLogEntity log = logged(QStringLiteral("custom"), {{1, 29, 50}});

    const Result<bool> result = awaitTask(sendResultOnline()->call(SendResultOnlineParams{log}));

    ASSERT_FALSE(result);
    if (row.prefixOnly)
      EXPECT_TRUE(result.error().message.startsWith(row.message)) << result.error().message.toStdString();
    else
      EXPECT_EQ(result.error().message, row.message);
    // After a failure the row must stay unsent; a flag set too early would pass the result off as
    // delivered.
    EXPECT_EQ(submittedFlag(log.id), false);
  }
}

TEST_F(ResultTest, UnreadableLogFailsBeforeAnythingIsSent) {
  auth.storeSignedIn();
  ExamLogEntity log = logged(QStringLiteral("jamb"), {{2, 3, 4}});
  // Only the copy handed to the call is spoilt, with an id that is no number; the stored row keeps
  // its readable questions.
  log.questions = QStringLiteral("1,x");

  const Result<bool> result = awaitTask(sendResultOnline()->call(SendResultOnlineParams{log}));

  ASSERT_FALSE(result);
  EXPECT_TRUE(result.error().message.startsWith(QStringLiteral("Unexpected Error ")))
      << result.error().message.toStdString();
  // No request at all may have gone out: the body has to be built, and fail, before the service is
  // contacted.
  EXPECT_TRUE(uploads().empty());
  EXPECT_EQ(submittedFlag(log.id), false);
}

}  // namespace result_upload_test
