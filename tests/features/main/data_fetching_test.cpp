// The question data tools page over real parts: the fake service's question endpoints on
// loopback, the question store on a SQLite file, the page's widgets offscreen. Only the pause
// between pages is the test's.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <memory>

#include "core/common/widgets/button.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/state/start_detached.h"
#include "features/main/presentation/pages/data/data_fetching.h"
#include "features/test/data/datasources/local_exam_datasource_impl.h"
#include "features/test/presentation/bloc/batch_question_bloc.h"
#include "features/test/question_bank_fixture.h"
#include "support/settle.h"

namespace data_fetching_test {

// Requests are matched on the path without its query. The count endpoints are these paths with
// "/count" added, and count as separate paths: a count request does not show among the requests to
// kUpdated itself.
const std::string kNew = "/api/classroom/new_question";
const std::string kUpdated = "/api/classroom/updated_question";
const std::string kTopics = "/api/classroom/v2/topics-questions";
using Action = DataFetching::Action;

// One page over its own bank, documents folder and window, built anew for each case. Members go in
// reverse order, so the window is destroyed while the bank and the folder it was set up with are
// still there. The page is held by a QPointer because a test may delete it; the pointer then reads
// null.
struct DataTools {
  QuestionBankFixture bank;
  TestDir documents;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QPointer<DataFetching> page;
  int pauses = 0;
  // Runs inside each pause, after the counter has gone up, so a test can act in the middle of a
  // run: between two pages, or after the last one but before the run has ended.
  std::function<void()> onPause;

  // With `withDownload` "Get new questions" runs the question download over the same bank.
  std::shared_ptr<BatchQuestionBloc> download;

  // Without the download, options.download stays unset and "Get new questions" just reads the last
  // stored id; the topics test relies on that.
  explicit DataTools(bool withDownload = false) {
    window->resize(1280, 720);
    DataFetching::Options options;
    if (withDownload) {
      download = bank.bloc();
      options.download = download;
    }
    options.local = bank.local;
    options.remote = bank.remote;
    options.documentsFolder = documents.path();
    // The lambda keeps `this`, so the fixture must stay where it was built while the page can
    // still pause.
    options.pause = [this] {
      ++pauses;
      if (onPause) onPause();
      return QCoro::sleepFor(std::chrono::milliseconds(0));
    };
    page = new DataFetching(window.get(), std::move(options));
    page->resize(window->size());
    window->show();
  }

  // Taps the action and waits for its run to end.
  void run(Action action) {
    // The listener is connected before the click, so that an end reported during the click itself
    // would still be seen. It ignores the end of any other action.
    bool ended = false;
    const auto connection = QObject::connect(page.data(), &DataFetching::runEnded, [&](Action done) {
      if (done == action) ended = true;
    });
    page->button(action)->click();
    EXPECT_TRUE(waitUntil([&] { return ended; }));
    // The listener writes to a local of this function, so it has to go before the function
    // returns. The wait above is an EXPECT, not an ASSERT, which means a run that times out still
    // gets here.
    QObject::disconnect(connection);
  }

  // Gives whole targets, query included, so a test can check the offsets and their order as well
  // as the number of requests.
  std::vector<std::string> targets(const std::string& path) const {
    std::vector<std::string> out;
    for (const RecordedRequest& request : bank.requestsTo(path)) out.push_back(request.target);
    return out;
  }
};

// Targets are compared as text, so the order of the parameters counts: offset 5000 of kNew gives
// "/api/classroom/new_question?limit=5000&offset=5000".
std::string pageTarget(const std::string& path, int offset) {
  return path + "?limit=5000&offset=" + std::to_string(offset);
}

// With 6200 questions the page at offset 0 brings 5000 and the one at 5000 brings 1200, which is
// short and ends the run. With exactly 5000 the first page is full and cannot tell that nothing
// follows, so a second, empty page has to be asked for.
TEST(DataFetching, RunsPagesOfFiveThousandWhileAPageIsFull) {
  struct Row {
    const char* name;
    Action action;
    int bankSize;
    std::vector<int> offsets;
    qint64 total;
  };
  const Row rows[] = {
      {"a full page then a short one", Action::fetchBatch, 6200, {0, 5000}, 6200},
      {"a full page then an empty one", Action::fetchBatch, 5000, {0, 5000}, 5000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DataTools f;
    f.bank.serve(QuestionBankFixture::bank(row.bankSize, 0));
    EXPECT_EQ(f.page->totalLabel()->text(), QStringLiteral("Total Fetched:0"));
    f.run(row.action);
    std::vector<std::string> expected;
    for (int offset : row.offsets) expected.push_back(pageTarget(kNew, offset));
    EXPECT_EQ(f.targets(kNew), expected);
    EXPECT_EQ(f.page->totalFetched(), row.total);
    EXPECT_EQ(f.page->totalLabel()->text(), QStringLiteral("Total Fetched:%1").arg(row.total));
    // A pause follows every page, the last one too.
    EXPECT_EQ(f.pauses, static_cast<int>(row.offsets.size()));
    // The stored count is waited for, not read once, so the test does not depend on the writes
    // being done when the run reports its end.
    EXPECT_TRUE(waitUntil([&] { return f.bank.storedQuestions() == row.total; }));
  }
}

TEST(DataFetching, UpdateQuestionsPagesOnlyAfterACountFromAGoodReply) {
  struct Row {
    const char* name;
    std::optional<FakeReply> count;  // none: the service counts the bank's changed questions
    bool pages;
  };
  // The 503 row has digits in its body, so a reader that looked for a number without checking the
  // status would take 503 as a count and start paging.
  const Row rows[] = {
      {"a count of 0", FakeReply::text(200, "0", "text/plain"), false},
      {"an error page with digits", FakeReply::text(503, "503 Service Unavailable", "text/html"), false},
      {"no digits", FakeReply::text(200, "none", "text/plain"), false},
      {"the bank's changed questions", std::nullopt, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DataTools f;
    const DemoQuestionBank served = QuestionBankFixture::bank(2000, 0);
    // The expected count is worked out from the served bank itself: a question is changed when its
    // update date is later than its added date. At least one must be, or the last row would have
    // nothing to page for.
    qint64 changed = 0;
    for (const Json& question : served.questions)
      if (question["date_updated"].get<qint64>() > question["date_added"].get<qint64>()) ++changed;
    ASSERT_GT(changed, 0);
    f.bank.serve(served);
    const QString before = QStringLiteral("As stored before the update");
    // Every stored question first gets the same placeholder text, so afterwards any question with
    // another text must have been written by the update.
    if (row.pages) {
      DemoQuestionBank earlier = served;
      for (Json& question : earlier.questions) question["question"] = before.toStdString();
      f.bank.store(earlier);
    }
    // Set after the bank is served, this fixed reply stands in for the count the service would
    // work out itself.
    if (row.count) f.bank.service.on("GET", kUpdated + "/count", *row.count);
    f.run(Action::updateQuestions);
    ASSERT_EQ(f.targets(kUpdated + "/count"), std::vector<std::string>{kUpdated + "/count"});
    if (!row.pages) {
      EXPECT_TRUE(f.targets(kUpdated).empty());
      EXPECT_EQ(f.page->totalFetched(), 0);
      continue;
    }
    std::vector<std::string> expected;
    // The bound is inclusive because a count that fills its pages exactly is followed by an empty
    // page. Here at most 2000 questions are changed, so the one offset is 0.
    for (int offset = 0; offset <= changed; offset += DataFetching::kPageSize)
      expected.push_back(pageTarget(kUpdated, offset));
    EXPECT_EQ(f.targets(kUpdated), expected);
    EXPECT_EQ(f.page->totalFetched(), changed);
    // The store answers in the order it was asked, so this read follows the update's writes:
    // the changed questions read as the service has them, the others as they were.
    qint64 updated = 0;
    const QList<QuestionModel> stored = awaitTask(f.bank.local->getQuestions());
    // Adds 1 for each question whose text is no longer the placeholder.
    for (const QuestionModel& question : stored) updated += question.question != before;
    EXPECT_EQ(stored.size(), served.questions.size());
    EXPECT_EQ(updated, changed);
  }
}

// 10001 questions make two full pages and a third with one question, so a run that went on after
// the page was deleted would show as a third request and a stored count of 10001.
TEST(DataFetching, LeavingMidRunStoresThePageInFlightAndAsksForNoMore) {
  DataTools f;
  f.bank.serve(QuestionBankFixture::bank(10001, 0));
  // Each page takes a moment, so the second is still on its way when the member leaves.
  QuestionBankRoutes& routes = f.bank.routes;
  // The handler keeps a reference to the routes, which belong to the fixture's bank and so outlive
  // the page deleted below.
  f.bank.service.handle("GET", kNew, [&routes](const RecordedRequest& request) {
    FakeReply reply = routes.reply(request);
    reply.delay = std::chrono::milliseconds(300);
    return reply;
  });
  f.page->button(Action::fetchBatch)->click();
  // The second request has arrived but its delayed reply has not, so the deletion falls while that
  // page is in flight.
  ASSERT_TRUE(waitUntil([&] { return f.bank.requestsTo(kNew).size() == 2; }));
  delete f.page.data();
  ASSERT_TRUE(waitUntil([&] { return f.bank.storedQuestions() == 10000; }));
  // Another page would have followed at once: the pause is immediate here.
  ASSERT_TRUE(settled());
  EXPECT_EQ(f.bank.requestsTo(kNew).size(), 2U);
  // The one pause is that after the first page; the second page is stored after the member has
  // left, with no pause behind it.
  EXPECT_EQ(f.pauses, 1);
}

TEST(DataFetching, ASecondTapWhileARunGoesIsIgnored) {
  DataTools f;
  f.bank.serve(QuestionBankFixture::bank(6200, 0));
  int taps = 0;
  // Taps again from inside the first pause, when the run is between pages. The other extra tap
  // comes straight after the first click, so both moments are covered.
  f.onPause = [&] {
    if (taps++ == 0) f.page->button(Action::fetchBatch)->click();
  };
  f.page->button(Action::fetchBatch)->click();
  // Checked with no wait in between: the run must be marked as going before click() returns, or
  // the tap on the next line could start a second one.
  EXPECT_TRUE(f.page->isRunning(Action::fetchBatch));
  f.page->button(Action::fetchBatch)->click();
  ASSERT_TRUE(waitUntil([&] { return !f.page->isRunning(Action::fetchBatch); }));
  EXPECT_EQ(f.targets(kNew), (std::vector<std::string>{pageTarget(kNew, 0), pageTarget(kNew, 5000)}));
  EXPECT_EQ(f.page->totalFetched(), 6200);
  // Once the run has ended, a tap starts a new one.
  f.run(Action::fetchBatch);
  // Two requests for each of the two runs. The total is not reset by a new run, so fetching the
  // same 6200 questions twice gives 12400.
  EXPECT_EQ(f.bank.requestsTo(kNew).size(), 4U);
  EXPECT_EQ(f.page->totalFetched(), 12400);
}

TEST(DataFetching, AnExamLogWrittenDuringARunIsStored) {
  DataTools f;
  f.bank.serve(QuestionBankFixture::bank(6200, 0));
  // Works on the same database as the question store, so the log and the pages are written to one
  // file.
  LocalExamDatasourceImpl exams(f.bank.database);
  bool logged = false;
  f.onPause = [&] {
    // The run pauses twice, once after each page; the flag keeps it to one log, written after the
    // first.
    if (logged) return;
    logged = true;
    ExamSummary summary;
    summary.questions = QStringLiteral("1");
    summary.answers = QStringLiteral("a");
    summary.subjects = QStringLiteral("1");
    summary.simulator = QStringLiteral("jamb");
    summary.mode = QStringLiteral("practice");
    summary.totalNum = 1;
    summary.examDate = summary.startTime = summary.endTime = QDateTime::currentDateTime();
    // The hook is a plain function and cannot await, so the log is started and left to finish
    // beside the run. The history read at the end shows whether it landed.
    startDetached(exams.logExam(summary), nullptr, QStringLiteral("logging an exam"));
  };
  f.run(Action::fetchBatch);
  EXPECT_TRUE(waitUntil([&] { return f.bank.storedQuestions() == 6200; }));
  EXPECT_EQ(awaitTask(exams.getExamHistory(std::nullopt)).size(), 1);
}

TEST(DataFetching, TopicsAreReplacedAndTheLastIdIsRead) {
  DataTools f;
  DemoQuestionBank served = QuestionBankFixture::bank(30, 0);
  // Every topic gets subject 4, the subject the stored titles are read back for.
  const auto topic = [](int id, const char* title) {
    return Json{{"id", id},       {"parent_id", 0},     {"slug", title},        {"subject_id", 4},
                {"title", title}, {"content", nullptr}, {"has_content", false}, {"questions", Json::array()}};
  };
  served.topics = {topic(31, "Motion"), topic(32, "Waves")};
  f.bank.serve(served);
  f.bank.store(served);
  // A topic of an earlier list that the new one does not hold goes.
  TopicEntity old;
  old.id = 99;
  old.subjectId = 4;
  old.title = QStringLiteral("Old");
  old.slug = QStringLiteral("old");
  QList<TopicEntity> earlier{old};
  // Set after the bank is stored, so topic 99 is in the store when the run starts and its absence
  // afterwards is the run's doing.
  awaitTask(f.bank.local->setTopics(std::move(earlier)));
  f.run(Action::getTopics);
  // Reads the store afresh at each call and sorts, so the comparison does not depend on the order
  // the topics come back in.
  const auto titles = [&] {
    QStringList out;
    for (const TopicModel& stored : awaitTask(f.bank.local->getTopics(4))) out.append(stored.title);
    out.sort();
    return out;
  };
  EXPECT_TRUE(waitUntil([&] {
    return titles() == QStringList{QStringLiteral("Motion"), QStringLiteral("Waves")};
  })) << titles().join(',').toStdString();
  // Topics do not add to the question counter.
  EXPECT_EQ(f.page->totalFetched(), 0);
  // This fixture has no download, so the action reads the highest of the 30 stored ids and asks
  // the service for no page.
  f.run(Action::getNewQuestions);
  EXPECT_EQ(f.page->lastIdRead(), 30);
  EXPECT_EQ(f.targets(kNew).size(), 0U);
}

// "Get new questions" checks, downloads what is new through the question download and says how
// it went: its status line follows the check and the pages, and the counter takes the new questions.
TEST(DataFetching, GetNewQuestionsDownloadsThemAndShowsProgressAndOutcome) {
  DataTools f(true);
  // The service has 45 questions and the store the first 30 of them, with the same passages, so 15
  // questions are new.
  DemoQuestionBank served = QuestionBankFixture::bank(45, 4);
  DemoQuestionBank held;
  held.questions.assign(served.questions.begin(), served.questions.begin() + 30);
  held.passages = served.passages;
  f.bank.store(held);
  awaitTask(f.bank.appData->saveQuestionData(QuestionBankFixture::kRunStamp, 1));
  awaitTask(f.bank.appData->saveQuestionRefData(QuestionBankFixture::kRunStamp));
  f.bank.serve(served);
  QStringList shown;
  // Notes the status line at each change of the download's state, leaving out repeats in a row. Qt
  // calls slots in the order they were connected, so one the page connected while being built has
  // already run when the label is read here.
  QObject::connect(f.download.get(), &StateNotifier::changed, f.page.data(), [&] {
    const QString text = f.page->statusLabel()->text();
    if (shown.isEmpty() || shown.back() != text) shown.append(text);
  });

  f.run(Action::getNewQuestions);
  EXPECT_EQ(f.page->lastIdRead(), 30);
  EXPECT_EQ(f.bank.storedQuestions(), 45);
  // The counter takes the 15 new questions, not the 45 now stored.
  EXPECT_EQ(f.page->totalFetched(), 15);
  EXPECT_EQ(f.page->statusLabel()->text(), QStringLiteral("New questions downloaded: 15"));
  EXPECT_TRUE(shown.contains(QStringLiteral("Checking for new questions…"))) << shown.join('|').toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Downloading new questions: page 1 of 1")))
      << shown.join('|').toStdString();
  EXPECT_FALSE(f.bank.requestsTo(kNew).empty());
}

// A check that fails ends the run with the check's message.
TEST(DataFetching, GetNewQuestionsShowsAFailedCheck) {
  DataTools f(true);
  DemoQuestionBank served = QuestionBankFixture::bank(30, 4);
  f.bank.store(served);
  f.bank.serve(served);
  awaitTask(f.bank.appData->saveQuestionData(QuestionBankFixture::kRunStamp, 1));
  awaitTask(f.bank.appData->saveQuestionRefData(QuestionBankFixture::kRunStamp));
  // The store and the service hold the same 30 questions; what fails is the count request the
  // check makes.
  f.bank.service.on("GET", kNew + "/count", FakeReply::text(503, "503 Service Unavailable", "text/plain"));
  f.run(Action::getNewQuestions);
  // The pointer leads into the download's own state, so it is read at once, before anything can
  // change that state.
  const auto* failed = std::get_if<BatchQuestionUpdateError>(&f.download->state());
  ASSERT_NE(failed, nullptr);
  EXPECT_FALSE(failed->message.isEmpty());
  EXPECT_EQ(f.page->statusLabel()->text(), failed->message);
  EXPECT_EQ(f.bank.storedQuestions(), 30);
  EXPECT_EQ(f.page->totalFetched(), 0);
}

TEST(DataFetching, DeleteAsksFirstAndRemovesOnlyThatFile) {
  enum class Place { none, file, folder };
  struct Row {
    const char* name;
    Place place;
    // When set, it is the answer given: true taps confirm, false taps cancel.
    std::optional<bool> confirm;  // none: no question is asked
    // Whether something exists at the path afterwards. It is false for "no file" because nothing
    // was there to begin with.
    bool remains;
  };
  const Row rows[] = {
      {"no file", Place::none, std::nullopt, false},
      {"a folder of that name", Place::folder, std::nullopt, true},
      {"cancelled", Place::file, false, true},
      {"confirmed", Place::file, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DataTools f;
    const QString path = f.page->databaseFilePath();
    EXPECT_EQ(path, QDir(f.documents.path()).filePath(QStringLiteral("database.db")));
    if (row.place == Place::file) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // The content is no database, so the confirmed row also shows that the file goes by its
      // path, whatever is in it.
      file.write("not ours");
    }
    if (row.place == Place::folder) {
      ASSERT_TRUE(QDir().mkpath(path));
    }
    f.page->button(Action::deleteFile)->click();
    OverlayHost* host = OverlayHost::of(f.window.get());
    // Looked up straight after the click, with no wait, so the question must be up by the time
    // click() returns.
    OverlaySheet* sheet = host->top();
    ASSERT_EQ(sheet != nullptr, row.confirm.has_value());
    if (sheet) {
      auto* modal = qobject_cast<ConfirmModal*>(sheet->content());
      ASSERT_NE(modal, nullptr);
      // The question names the whole path, so the member knows which file goes.
      EXPECT_TRUE(modal->findChild<QLabel*>(QStringLiteral("message"))->text().contains(path));
      // Reading the answer is sound here: the assertion above has tied an open sheet to a row that
      // has one.
      const char* button = *row.confirm ? "confirmButton" : "cancelButton";
      auto* tap = modal->findChild<RoundedButton*>(QString::fromLatin1(button));
      ASSERT_NE(tap, nullptr);
      tap->click();
      // A closed sheet may still be on top of the host for a while, so either sign ends the wait.
      // The file is checked right after, so its removal must be done by then.
      EXPECT_TRUE(waitUntil([&] { return host->top() == nullptr || host->top()->isClosed(); }));
    }
    EXPECT_EQ(QFileInfo::exists(path), row.remains);
  }
}

}  // namespace data_fetching_test
