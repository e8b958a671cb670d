// Keeping the bank in step with the service: the starter set, the full download, the update
// check, the update jobs and their download records, against the fake service and a real file.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string_view>

#include "question_bank_fixture.h"
#include "support/short_inactivity.h"

namespace question_bank_sync_test {

// The tests append "/count" to these list paths to reach the matching count route. requestsTo
// keeps a list path apart from its count path, so the number of pages asked for and the number of
// counts asked for can be checked separately.
const std::string kNewQuestions = "/api/classroom/new_question";
const std::string kUpdatedQuestions = "/api/classroom/updated_question";
const std::string kUpdatedRefs = "/api/classroom/updated_question_ref";

using Progress = std::tuple<int, int, bool, bool>;

// Flattens the logged progress states, in the order they were published, to total pages, current
// page, done and update flag. An expected {3, 1, false, false} therefore reads as page 1 of 3, run
// not ended, not an update job. States of other kinds are left out, so errors have to be checked
// through the log separately.
std::vector<Progress> progressOf(const BatchStateLog& log) {
  std::vector<Progress> found;
  for (const QuestionBatchProgress& p : log.all<QuestionBatchProgress>())
    found.emplace_back(p.totalPages, p.currentPage, p.isDone, p.isUpdate);
  return found;
}

template <class S>
bool is(const std::shared_ptr<BatchQuestionBloc>& bloc) {
  return std::holds_alternative<S>(bloc->state());
}

// Both halves are needed. Idle alone would also accept a run that ended in an error, and a fitting
// state alone does not say that the run behind it has finished.
bool idleWith(const std::shared_ptr<BatchQuestionBloc>& bloc, bool (*done)(const BatchQuestionState&)) {
  return !bloc->isRunning() && done(bloc->state());
}

// The last page is reported with isDone false first and the end of the run with isDone true, so
// {3, 3, false, false} does not count as downloaded but {3, 3, true, false} does. Any other kind
// of state gives a null pointer and false.
bool downloaded(const BatchQuestionState& state) {
  const auto* p = std::get_if<QuestionBatchProgress>(&state);
  return p && p->isDone;
}
// A failed check counts as an end too. The wait then stops at once and the assertion after it
// shows the failure, instead of the wait running out.
bool counted(const BatchQuestionState& state) {
  return std::holds_alternative<BatchQuestionUpdateFetched>(state) ||
         std::holds_alternative<BatchQuestionUpdateError>(state);
}

// Empty until a question record has been saved, which is how the tests tell "nothing recorded"
// from a record with date 0.
std::optional<QuestionLog> questionLog(QuestionBankFixture& f) { return awaitTask(f.appData->getQuestionData()); }
qint64 passageLog(QuestionBankFixture& f) { return awaitTask(f.appData->getQuestionRefData()); }

// ---- the starter set

TEST(QuestionBankSync, AnEmptyBankGetsTheStarterSetAndASecondRunDoesNothing) {
  QuestionBankFixture f;
  f.serve(QuestionBankFixture::bank(600, 30));
  GetNewQuestions getNewQuestions(f.repository);
  // The passage record is taken from the real clock here, so it cannot be compared with one fixed
  // value. Readings before and after the call give the range it must fall in.
  const qint64 before = currentTimestampInSeconds();
  const auto first = awaitTask(getNewQuestions.call(GetNewQuestionsParams{}));
  const qint64 after = currentTimestampInSeconds();
  ASSERT_TRUE(first.has_value());
  // Without this check the loop over the exam years would pass on an empty list.
  ASSERT_FALSE(first->isEmpty());
  for (const QuestionEntity& q : *first) EXPECT_TRUE(q.examYear >= 2000 && q.examYear <= 2002) << q.examYear;
  EXPECT_EQ(f.storedQuestions(), first->size());
  // All 30 served passages are kept, whatever the years of the questions that were picked.
  const auto passages = awaitTask(f.database->customSelect(QStringLiteral("SELECT COUNT(*) FROM question_ref")));
  EXPECT_EQ(passages.front().values().front().toInteger(), 30);
  // The starter set records page 1 but leaves the date at 0, whereas a full download records the
  // stamp of its run.
  EXPECT_EQ(questionLog(f), (QuestionLog{0, 1}));
  EXPECT_GE(passageLog(f), before);  // "now", without the hour
  EXPECT_LE(passageLog(f), after);

  // The second call must succeed with an empty list and send no request at all, so the request
  // count is noted before it and compared after it.
  const std::size_t asked = f.service.requestCount();
  const auto second = awaitTask(getNewQuestions.call(GetNewQuestionsParams{}));
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(second->isEmpty());
  EXPECT_EQ(f.service.requestCount(), asked);
}

TEST(QuestionBankSync, AStarterSetTheServiceRefusesLeavesNoRecord) {
  QuestionBankFixture f;
  // The refusal comes inside an HTTP 200 reply: status 0 marks it, and its message is what the
  // caller gets to see.
  f.service.on("GET", kNewQuestions, FakeReply::json(200, R"({"status":0,"message":"Try later","data":null})"));
  const auto result = awaitTask(GetNewQuestions(f.repository).call(GetNewQuestionsParams{}));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message, QStringLiteral("Try later"));
  EXPECT_FALSE(questionLog(f).has_value());
  EXPECT_EQ(f.storedQuestions(), 0);
}

TEST(QuestionBankSync, AStarterSetThatComesBackBadlyFailsOnceAndLeavesNoRecord) {
  // Starts from a well-formed question and makes one text a single byte longer than the limit, so
  // the length is the only thing that can make the reply fail.
  Json longRecord = QuestionBankFixture::bank(1).questions.at(0);
  longRecord["question"] = std::string(json::kMaxTextBytes + 1, 'q');
  const std::string longText = R"({"status":1,"data":[)" + longRecord.dump() + "]}";
  // The padding alone is as long as the reply limit, so the JSON around it takes the whole reply
  // over. The JSON is well formed and its data list is empty, which leaves size as the only reason
  // to refuse it.
  const std::string huge = R"({"status":1,"data":[],"padding":")" + std::string(kMaxReplyBytes, ' ') + R"("})";
  struct Row {
    const char* name;
    FakeReply reply;
    QString message;
  };
  // The rows fall into three groups. A connection that stalls or resets reads as no internet, a
  // refusal with a message shows that message, and a reply that cannot be used reads as an unknown
  // error, with a note added when it is too large.
  const Row rows[] = {
      {"too large", FakeReply::json(200, huge), "Unknown Error (the service's reply is too large)"},
      {"a text too long", FakeReply::json(200, longText), "Unknown Error"},
      {"stalled", FakeReply::stalled(), "No internet connection"},
      {"reset", FakeReply::reset(), "No internet connection"},
      {"refused", FakeReply::json(200, R"({"status":0,"message":"Try later"})"), "Try later"},
      {"refused without a message", FakeReply::json(200, R"({"status":0})"), "Unknown Error"},
      {"html 200", FakeReply::text(200, "<html>Maintenance</html>"), "Unknown Error"},
      {"html 404", FakeReply::text(404, "<html>Not Found</html>"), "Unknown Error"},
      {"html 500", FakeReply::text(500, "<html>Server Error</html>"), "Unknown Error"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Only the stalled reply needs the short wait; a busy machine can pause longer than that while
    // a huge reply streams in, which must not read as a lost connection.
    const bool stalls = std::string_view(row.name) == "stalled";
    // Declared before the fixture, so the wait is in force while the fixture is built and is put
    // back only after the fixture is gone. The row is picked by its name, so renaming the stalled
    // row would give it the long wait.
    ShortInactivity shortTimeout(stalls ? std::chrono::milliseconds(300) : std::chrono::milliseconds(20000));
    QuestionBankFixture f;
    f.service.on("GET", kNewQuestions, row.reply);
    const auto result = awaitTask(GetNewQuestions(f.repository).call(GetNewQuestionsParams{}));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, row.message);
    // The starter set asks once and gives up, unlike the page downloads below, which ask for a
    // failed page again.
    EXPECT_EQ(f.requestsTo(kNewQuestions).size(), 1u);
    EXPECT_FALSE(questionLog(f).has_value());
    EXPECT_EQ(f.storedQuestions(), 0);
  }
}

// ---- the full download

TEST(QuestionBankSync, AFullDownloadOf2500QuestionsPublishesPages1To3ThenDone) {
  QuestionBankFixture f;
  f.store(QuestionBankFixture::bank(50, 4, 99));  // an old bank, replaced
  // Questions come in pages of 1000, so 2500 of them make three pages: 1000, 1000 and 500.
  f.serve(QuestionBankFixture::bank(2500, 30));
  auto bloc = f.bloc();
  // The log has to listen before the event is added, because the bloc can publish from inside add
  // and a later log would miss the loading state.
  BatchStateLog log(bloc);
  bloc->add(FetchBatchQuestionEvent{});
  ASSERT_TRUE(waitUntil([&] { return idleWith(bloc, downloaded); }));
  EXPECT_TRUE(std::holds_alternative<BatchQuestionLoading>(log.states.front()));
  EXPECT_EQ(
      progressOf(log),
      (std::vector<Progress>{{3, 1, false, false}, {3, 2, false, false}, {3, 3, false, false}, {3, 3, true, false}}));
  EXPECT_TRUE(log.errors().empty());
  // Exactly 2500 means that no row of the earlier bank of 50 is left over beside the new ones.
  EXPECT_EQ(f.storedQuestions(), 2500);
  // Two passage pages (the second empty) and three question pages are each followed by the pause.
  EXPECT_EQ(f.pauses, 5);
  EXPECT_EQ(questionLog(f), (QuestionLog{QuestionBankFixture::kRunStamp, 3}));
  EXPECT_EQ(passageLog(f), QuestionBankFixture::kRunStamp);
  // The full download asks for the size once and ends without an update check.
  EXPECT_EQ(f.requestsTo(kNewQuestions + "/count").size(), 1u);
  EXPECT_TRUE(f.requestsTo(kUpdatedQuestions + "/count").empty());
}

TEST(QuestionBankSync, AFullDownloadThatCannotCountLeavesTheOldBank) {
  QuestionBankFixture f;
  f.store(QuestionBankFixture::bank(50, 4));
  f.service.on("GET", kNewQuestions + "/count", FakeReply::text(503, "503 Service Unavailable", "text/plain"));
  auto bloc = f.bloc();
  BatchStateLog log(bloc);
  bloc->add(FetchBatchQuestionEvent{});
  ASSERT_TRUE(waitUntil([&] { return !bloc->isRunning(); }));
  // The 503 body is not shown to the user; the bloc publishes its own general message in its
  // place.
  EXPECT_EQ(log.errors(), (std::vector<QString>{"Unknown error occurred"}));
  EXPECT_EQ(f.storedQuestions(), 50);
  // The count comes before the passages and before the old bank is touched, so a failed count
  // stops the run with all 50 questions still there.
  EXPECT_TRUE(f.requestsTo(kUpdatedRefs).empty());
}

TEST(QuestionBankSync, AFullDownloadKeepsTheOldBankWhileTheFirstPassagePageFails) {
  QuestionBankFixture f;
  f.store(QuestionBankFixture::bank(50, 4));
  f.serve(QuestionBankFixture::bank(1200, 10));
  // Set after serve, so that this refusal takes the place of the passage route serve has just put
  // in.
  f.service.on("GET", kUpdatedRefs, FakeReply::json(200, R"({"status":0,"message":"Busy","data":null})"));
  auto bloc = f.bloc();
  BatchStateLog log(bloc);
  bloc->add(FetchBatchQuestionEvent{});
  ASSERT_TRUE(waitUntil([&] { return f.requestsTo(kUpdatedRefs).size() >= 3; }));  // asked again and again
  // The test ends the run itself here, as the passage page goes on being refused and there is no
  // finished state to wait for.
  bloc->close();
  // At least three requests failed with the same message, yet the log holds it once: a repeated
  // equal error is not published again.
  EXPECT_EQ(log.errors(), (std::vector<QString>{"Busy"}));  // published once
  EXPECT_EQ(f.storedQuestions(), 50);
  EXPECT_TRUE(f.requestsTo(kNewQuestions).empty());
}

TEST(QuestionBankSync, ADroppedConnectionMidDownloadRetriesThePageAndEndsComplete) {
  QuestionBankFixture f;
  f.serve(QuestionBankFixture::bank(1100, 10));
  // The handler is kept by the service, which belongs to the fixture and so outlives this local
  // variable. Sharing the counter keeps it valid for as long as the handler is.
  auto dropped = std::make_shared<std::atomic<int>>(0);
  QuestionBankRoutes* routes = &f.routes;
  f.service.handle("GET", kNewQuestions, [routes, dropped](const RecordedRequest& request) {
    // The offset is tested first, so only requests for the second page move the counter. fetch_add
    // returns the value before adding: 0 on the first try, which is dropped, and 1 on the next,
    // which goes through to the normal routes.
    if (request.queryValue("offset") == "1000" && dropped->fetch_add(1) == 0) return FakeReply::dropped();
    return routes->reply(request);
  });
  auto bloc = f.bloc();
  BatchStateLog log(bloc);
  bloc->add(FetchBatchQuestionEvent{});
  ASSERT_TRUE(waitUntil([&] { return idleWith(bloc, downloaded); }));
  EXPECT_EQ(log.errors(), (std::vector<QString>{"No internet connection"}));
  // The page that was dropped reports nothing. Page 2 shows up once, after its second try, and
  // then again as the end of the run.
  EXPECT_EQ(progressOf(log), (std::vector<Progress>{{2, 1, false, false}, {2, 2, false, false}, {2, 2, true, false}}));
  std::vector<std::string> offsets;
  for (const RecordedRequest& r : f.requestsTo(kNewQuestions)) offsets.push_back(*r.queryValue("offset"));
  // The 1100 questions fill offsets 0 and 1000. Offset 1000 appears twice because of the dropped
  // reply, and offset 2000 lies past the last question. The dropped page does not send the run
  // back to offset 0.
  EXPECT_EQ(offsets, (std::vector<std::string>{"0", "1000", "1000", "2000"}));
  EXPECT_EQ(f.storedQuestions(), 1100);
}

TEST(QuestionBankSync, ASecondFullDownloadWhileOneRunsIsRefused) {
  QuestionBankFixture f;
  f.serve(QuestionBankFixture::bank(1500, 5));
  auto bloc = f.bloc();
  BatchStateLog log(bloc);
  bloc->add(FetchBatchQuestionEvent{});
  // Added with no wait in between, so the second event meets the run the first has just begun. It
  // must be refused without disturbing that run, which still asks for one count and stores all
  // 1500 questions.
  bloc->add(FetchBatchQuestionEvent{});
  ASSERT_TRUE(waitUntil([&] { return idleWith(bloc, downloaded); }));
  EXPECT_EQ(log.errors(), (std::vector<QString>{"Update in progress"}));
  EXPECT_EQ(f.requestsTo(kNewQuestions + "/count").size(), 1u);
  EXPECT_EQ(f.storedQuestions(), 1500);
}

// ---- the update check

TEST(QuestionBankSync, TheUpdateCheckCountsNewChangedAndPassageUpdates) {
  struct Row {
    int stored;  // questions in the local bank, ids 1..stored
    bool fromIdSent;
    qint64 newQuestions;
  };
  // Below 5000 the service counts every question it has; from 5000 on only those after the last id.
  const Row rows[] = {{4999, false, 5006}, {5000, true, 6}};
  for (const Row& row : rows) {
    QuestionBankFixture f;
    DemoQuestionBank served = QuestionBankFixture::bank(5006, 8);
    DemoQuestionBank held;
    // The local bank is copied before the dates below are changed. Changing the served bank first
    // would give both sides the same dates.
    held.questions.assign(served.questions.begin(), served.questions.begin() + row.stored);
    held.passages = served.passages;
    f.store(held);
    awaitTask(f.appData->saveQuestionData(QuestionBankFixture::kRunStamp, 5));
    awaitTask(f.appData->saveQuestionRefData(QuestionBankFixture::kRunStamp));
    // Three questions and two passages get a date later than the saved records, which gives the 3
    // and the 2 in the expected counts.
    for (int i : {10, 20, 30}) served.questions[i]["date_updated"] = QuestionBankFixture::kLater;
    for (int i : {1, 2}) served.passages[i]["update_date"] = QuestionBankFixture::kLater;
    f.serve(served);

    auto bloc = f.bloc();
    BatchStateLog log(bloc);
    bloc->add(FetchBatchUpdatesEvent{});
    ASSERT_TRUE(waitUntil([&] { return idleWith(bloc, counted); }));
    ASSERT_TRUE(std::holds_alternative<BatchQuestionUpdateFetching>(log.states.front()));
    const auto* fetched = std::get_if<BatchQuestionUpdateFetched>(&bloc->state());
    ASSERT_NE(fetched, nullptr) << row.stored;
    // With 4999 stored all 5006 served questions are counted, though only 7 are missing. With 5000
    // stored only those after id 5000 are, and 5006 - 5000 = 6.
    EXPECT_EQ(fetched->info, (QuestionUpdateInfo{row.newQuestions, 3, 2})) << row.stored;
    const auto counts = f.requestsTo(kNewQuestions + "/count");
    ASSERT_EQ(counts.size(), 1u);
    // Below the limit the parameter has to be absent, not empty or zero, hence the empty optional.
    const std::optional<std::string> expected = row.fromIdSent ? std::optional<std::string>("5000") : std::nullopt;
    EXPECT_EQ(counts.front().queryValue("from_id"), expected) << row.stored;
  }
}

TEST(QuestionBankSync, WithoutADownloadRecordNothingCountsAsChanged) {
  QuestionBankFixture f;
  f.serve(QuestionBankFixture::bank(30, 2));
  auto bloc = f.bloc();
  bloc->add(FetchBatchUpdatesEvent{});
  ASSERT_TRUE(waitUntil([&] { return idleWith(bloc, counted); }));
  const auto* fetched = std::get_if<BatchQuestionUpdateFetched>(&bloc->state());
  ASSERT_NE(fetched, nullptr);
  // The two kinds differ without a record. Both passages are still counted, while the changed
  // questions are put at 0 without asking the service, which the next check confirms.
  EXPECT_EQ(fetched->info, (QuestionUpdateInfo{30, 0, 2}));
  EXPECT_TRUE(f.requestsTo(kUpdatedQuestions + "/count").empty());
}

TEST(QuestionBankSync, ApplyingIsRefusedUnlessTheCountsAreShown) {
  QuestionBankFixture f;
  f.serve(QuestionBankFixture::bank(1500, 2));
  auto bloc = f.bloc();
  BatchStateLog log(bloc);
  bloc->add(FetchBatchQuestionsUpdatesEvent{});  // nothing counted yet
  // The number is the count of pages the job expects: 1500 questions make 2 pages. The job starts
  // inside add, so the loading state can be checked on the next line without a wait.
  bloc->add(FetchNewBatchQuestion{2});           // a job under way
  ASSERT_TRUE(is<BatchQuestionLoading>(bloc));
  bloc->add(FetchBatchQuestionsUpdatesEvent{});
  bloc->add(FetchBatchUpdatesEvent{});  // waits for the run
  // An update job ends with a check of its own, and the check asked for while it ran must not add
  // a second one.
  ASSERT_TRUE(waitUntil([&] { return idleWith(bloc, counted); }));
  std::vector<QString> errors = log.errors();
  // One refusal comes from before the job and one from during it. Both are logged although the
  // messages are equal, because the loading state was published between them.
  EXPECT_EQ(errors, (std::vector<QString>{"Update in progress", "Update in progress"}));
  // One check, after the job, and not before it ended.
  EXPECT_EQ(f.requestsTo(kNewQuestions + "/count").size(), 1u);
}

TEST(QuestionBankSync, NoUpdateAvailableThenTheCountsAgain) {
  QuestionBankFixture f;
  DemoQuestionBank served = QuestionBankFixture::bank(40, 3);
  f.store(served);
  awaitTask(f.appData->saveQuestionData(QuestionBankFixture::kRunStamp, 1));
  awaitTask(f.appData->saveQuestionRefData(QuestionBankFixture::kRunStamp));
  served.questions.clear();  // nothing new for this bank of under 5000
  f.serve(served);
  auto bloc = f.bloc();
  bloc->add(FetchBatchUpdatesEvent{});
  ASSERT_TRUE(waitUntil([&] { return idleWith(bloc, counted); }));
  // Created only after the check has ended, so the log holds just the states that applying
  // publishes.
  BatchStateLog log(bloc);
  bloc->add(FetchBatchQuestionsUpdatesEvent{});
  // Checked without a wait: both states are published before add returns. The error comes first
  // and the counts follow it, so the screen ends on the counts and not on the error.
  ASSERT_EQ(log.states.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<BatchQuestionError>(log.states[0]));
  EXPECT_EQ(std::get<BatchQuestionError>(log.states[0]).message, QStringLiteral("No update available"));
  ASSERT_TRUE(std::holds_alternative<BatchQuestionUpdateFetched>(log.states[1]));
  EXPECT_EQ(std::get<BatchQuestionUpdateFetched>(log.states[1]).info, (QuestionUpdateInfo{0, 0, 0}));
}

// ---- applying the updates

TEST(QuestionBankSync, MoreThan1000ChangedQuestionsAreAllAppliedFromOneStoredDate) {
  QuestionBankFixture f;
  DemoQuestionBank served = QuestionBankFixture::bank(1500, 2);
  f.store(served);
  constexpr qint64 kOldDate = QuestionBankFixture::kNow - 86400;
  awaitTask(f.appData->saveQuestionData(kOldDate, 2));
  // The first 1200 questions change, which is more than one page of 1000, so the job needs a
  // second page for the last 200.
  for (int i = 0; i < 1200; ++i) {
    served.questions[std::size_t(i)]["question"] = "<p>changed " + std::to_string(i) + "</p>";
    served.questions[std::size_t(i)]["date_updated"] = QuestionBankFixture::kNow;
  }
  f.serve(served);
  // Question 1 is among the changed ones. Its explanation exists only in the local bank, so
  // overwriting the row with the served record must not lose it.
  awaitTask(f.local->setAiExplanation(QStringLiteral("kept"), 1));
  auto bloc = f.bloc();
  BatchStateLog log(bloc);
  bloc->add(FetchUpdateBatchQuestion{});
  ASSERT_TRUE(waitUntil([&] { return idleWith(bloc, counted); }));
  // The end state equals the last page's progress, so it is not published again.
  EXPECT_EQ(progressOf(log), (std::vector<Progress>{{0, 1, false, true}, {0, 2, false, true}}));
  // Each page has to ask from the date stored before the run. If a new date were saved after page
  // 1, the filter would move under the offsets and the remaining 200 changes could be missed.
  for (const RecordedRequest& r : f.requestsTo(kUpdatedQuestions))
    EXPECT_EQ(r.queryValue("update_date"), std::optional<std::string>(std::to_string(kOldDate)));
  int changed = 0;
  for (const QuestionModel& q : awaitTask(f.local->getQuestions())) {
    changed += q.question.startsWith(QStringLiteral("<p>changed")) ? 1 : 0;
    if (q.questionId == 1) {
      EXPECT_EQ(q.aiExplanation, std::optional<QString>(QStringLiteral("kept")));
    }
  }
  EXPECT_EQ(changed, 1200);
  EXPECT_EQ(questionLog(f), (QuestionLog{QuestionBankFixture::kRunStamp, 2}));  // the page record stays
}

TEST(QuestionBankSync, AppliedUpdatesRunOneJobAtATimeAndRecordTheRunOnce) {
  QuestionBankFixture f;
  DemoQuestionBank served = QuestionBankFixture::bank(1300, 6);
  DemoQuestionBank held;
  held.questions.assign(served.questions.begin(), served.questions.begin() + 1000);
  held.passages = served.passages;
  f.store(held);
  constexpr qint64 kOldDate = QuestionBankFixture::kNow - 86400;
  awaitTask(f.appData->saveQuestionData(kOldDate, 1));
  awaitTask(f.appData->saveQuestionRefData(kOldDate));
  for (int i : {3, 4}) served.questions[std::size_t(i)]["date_updated"] = QuestionBankFixture::kNow;
  served.passages[0]["update_date"] = QuestionBankFixture::kNow;
  f.serve(served);

  auto bloc = f.bloc();
  bloc->add(FetchBatchUpdatesEvent{});
  ASSERT_TRUE(waitUntil([&] { return idleWith(bloc, counted); }));
  // The local bank holds 1000 questions, fewer than 5000, so the new count is all 1300 served and
  // not the 300 missing. The counts must be shown before applying is allowed.
  ASSERT_EQ(std::get<BatchQuestionUpdateFetched>(bloc->state()).info, (QuestionUpdateInfo{1300, 2, 1}));
  // Forgets the requests of the first check, so that the order below begins with the first job.
  f.service.clearRequests();
  BatchStateLog log(bloc);
  bloc->add(FetchBatchQuestionsUpdatesEvent{});
  ASSERT_TRUE(bloc->isRunning());
  bloc->add(FetchBatchQuestionsUpdatesEvent{});  // refused while the jobs are queued
  ASSERT_TRUE(waitUntil([&] { return idleWith(bloc, counted); }));

  EXPECT_EQ(log.errors(), (std::vector<QString>{"Update in progress"}));
  // The jobs one after the other, then one check.
  std::vector<std::string> order;
  // Pages asked for one after the other from the same path become one entry. If two jobs
  // overlapped, a path would come up again later in the list and the comparison would fail.
  for (const RecordedRequest& r : f.service.requests())
    if (order.empty() || order.back() != r.path) order.push_back(r.path);
  EXPECT_EQ(order,
            (std::vector<std::string>{kUpdatedQuestions, kUpdatedRefs, kNewQuestions, kUpdatedQuestions + "/count",
                                      kNewQuestions + "/count", kUpdatedRefs + "/count"}));
  // The counted 1300 new questions give two pages. That job reports with the update flag off and
  // has an entry for its end, while the changed questions and the passages report with the flag
  // on.
  EXPECT_EQ(progressOf(log), (std::vector<Progress>{{0, 1, false, true},  // changed questions
                                                    {1, 1, false, true},  // passages, at their end
                                                    {2, 1, false, false},
                                                    {2, 2, false, false},
                                                    {2, 2, true, false}}));
  EXPECT_EQ(f.storedQuestions(), 1300);
  // The record moves from page 1 to page 2 and takes the stamp of this run.
  EXPECT_EQ(questionLog(f), (QuestionLog{QuestionBankFixture::kRunStamp, 2}));
  EXPECT_EQ(passageLog(f), QuestionBankFixture::kRunStamp);
  // The check after the run counts from the new records.
  EXPECT_EQ(f.requestsTo(kUpdatedQuestions + "/count").front().queryValue("update_date"),
            std::optional<std::string>(std::to_string(QuestionBankFixture::kRunStamp)));
}

TEST(QuestionBankSync, APageTheStoreRefusesIsTriedAgainThenEndsTheJob) {
  QuestionBankFixture f;
  f.serve(QuestionBankFixture::bank(1500, 2));
  // Makes SQLite refuse each insert into the questions table. The pages still arrive whole, so the
  // failure can come only from storing them.
  awaitTask(f.database->customStatement(
      QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON questions BEGIN SELECT RAISE(FAIL, 'disk full'); END")));
  auto bloc = f.bloc();
  BatchStateLog log(bloc);
  bloc->add(FetchNewBatchQuestion{2});
  // The job gives up by itself, and the check that follows an update job still runs after the
  // failure.
  ASSERT_TRUE(waitUntil([&] { return idleWith(bloc, counted); }));
  EXPECT_EQ(log.errors(), (std::vector<QString>{"Unknown error occurred"}));
  EXPECT_TRUE(progressOf(log).empty());               // nothing was reported for rows that were not kept
  EXPECT_LE(f.requestsTo(kNewQuestions).size(), 2u);  // the next page may have been on its way
  EXPECT_EQ(f.storedQuestions(), 0);
  EXPECT_FALSE(questionLog(f).has_value());
}

// ---- a download cut off

TEST(QuestionBankSync, ADownloadCutOffAfterFourPagesGoesOnFromThePageAfter) {
  // Both jobs share the question pages but keep their progress under different keys, held in job,
  // so a cut-off run is picked up by a run of its own kind.
  struct Row {
    const char* name;
    std::function<void(BatchQuestionBloc&)> start;
    QString job;
    bool (*done)(const BatchQuestionState&);  // the update jobs end with a fresh count
  };
  const std::vector<Row> rows{
      {"full download", [](BatchQuestionBloc& bloc) { bloc.add(FetchBatchQuestionEvent{}); }, "full", downloaded},
      {"new questions", [](BatchQuestionBloc& bloc) { bloc.add(FetchNewBatchQuestion{7}); }, "new", counted},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QuestionBankFixture f;
    f.serve(QuestionBankFixture::bank(6500, 10));  // seven pages of questions
    auto failing = std::make_shared<std::atomic<bool>>(true);
    QuestionBankRoutes* routes = &f.routes;
    f.service.handle("GET", kNewQuestions, [routes, failing](const RecordedRequest& request) {
      // Offset 4000 is page 5, as page 1 starts at offset 0. The shared flag lets the same handler
      // refuse this page in the first run and serve it in the second.
      if (*failing && request.queryValue("offset") == "4000") return FakeReply::text(503, "Busy", "text/plain");
      return routes->reply(request);
    });
    const auto fetched = [&f] {
      std::vector<std::string> offsets;
      for (const RecordedRequest& r : f.requestsTo(kNewQuestions)) offsets.push_back(*r.queryValue("offset"));
      return offsets;
    };

    // The first run stores four pages, then the program ends as soon as page 5 has failed (between
    // two requests, so that none of its requests is still on its way afterwards).
    {
      auto bloc = f.bloc();
      BatchQuestionBloc* holder = bloc.get();
      // Closing on the first error stops the job before it can ask for page 5 again. The lambda
      // holds a plain pointer because a shared one would make the bloc keep itself alive through
      // its own connection.
      QObject::connect(holder, &StateNotifier::changed, holder, [holder] {
        if (std::holds_alternative<BatchQuestionError>(holder->state())) holder->close();
      });
      row.start(*bloc);
      ASSERT_TRUE(waitUntil([&] { return bloc->isClosed(); }));
      EXPECT_EQ(fetched(), (std::vector<std::string>{"0", "1000", "2000", "3000", "4000"}));
    }
    EXPECT_EQ(f.storedQuestions(), 4000);
    // Four full pages make the 4000 stored questions, and the progress names page 4 as the last
    // one kept, with the stamp of the run.
    EXPECT_EQ(awaitTask(f.local->downloadProgress(row.job)),
              (BankDownloadProgress{row.job, std::nullopt, 4, QuestionBankFixture::kRunStamp}));

    // The next run asks for page 5 on, and nothing before it.
    *failing = false;
    f.service.clearRequests();
    auto bloc = f.bloc();
    BatchStateLog log(bloc);
    row.start(*bloc);
    ASSERT_TRUE(waitUntil([&] { return idleWith(bloc, row.done); }));
    // Page 4 was the last one kept, so the run resumes at offset 4 * 1000. Offset 7000 lies past
    // the 6500 questions.
    EXPECT_EQ(fetched(), (std::vector<std::string>{"4000", "5000", "6000", "7000"}));
    EXPECT_TRUE(f.requestsTo(kUpdatedRefs).empty());  // the passages were all stored before
    // Numbering goes on at page 5 of 7 instead of starting again at 1, so the progress shown
    // covers the whole download.
    EXPECT_EQ(
        progressOf(log),
        (std::vector<Progress>{{7, 5, false, false}, {7, 6, false, false}, {7, 7, false, false}, {7, 7, true, false}}));
    EXPECT_TRUE(log.errors().empty());
    // The 4000 questions from the first run are still there beside the 2500 fetched now; a resumed
    // full download does not empty the bank.
    EXPECT_EQ(f.storedQuestions(), 6500);
    EXPECT_EQ(questionLog(f), (QuestionLog{QuestionBankFixture::kRunStamp, 7}));
    // A download that ended leaves nothing to go on from.
    EXPECT_FALSE(awaitTask(f.local->downloadProgress(row.job)).has_value());
  }
}

TEST(QuestionBankSync, APageTheStoreRefusesRecordsNoProgress) {
  QuestionBankFixture f;
  QList<QuestionEntity> page;
  for (const auto& json : QuestionBankFixture::bank(3).questions) page.append(QuestionModel::fromJson(json));
  // Stored before the trigger exists, so there is a known progress of page 1 for the refused page
  // to leave unchanged.
  awaitTask(f.local->setQuestionsPage(page, BankDownloadProgress{"full", std::nullopt, 1, 5}));
  awaitTask(f.database->customStatement(
      QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON questions BEGIN SELECT RAISE(FAIL, 'disk full'); END")));
  // The store reports the refusal as an exception through the task, so a caller learns that
  // neither the rows nor page 2 were kept.
  EXPECT_THROW(awaitTask(f.local->setQuestionsPage(page, BankDownloadProgress{"full", std::nullopt, 2, 5})),
               std::exception);
  // The page that was not stored is not counted either.
  EXPECT_EQ(awaitTask(f.local->downloadProgress("full")), (BankDownloadProgress{"full", std::nullopt, 1, 5}));
  EXPECT_EQ(f.storedQuestions(), 3);
}

}  // namespace question_bank_sync_test
