/*
 * Sets up everything a correction test needs and gives it short ways to look at the result. A test
 * logs an exam with logExam(), passes the returned id to openPage(), and then acts on the page and
 * reads card(), topSheet(), snackText() or requestsTo(). SetUp() must have run first, because it
 * fills the question bank and points the service address at the fake service. The ids in the bank,
 * in the logged exam and in the fake replies belong together and have to change together.
 */
#pragma once

// The correction page as the app shows it: a provider scope with a real ExamCubitCubit over a
// temporary exam log and a real SaveQuestionCubit, the fake service answering the question
// details, the report categories and the reports, and a gate the test opens to end the
// explanation sheet's wait before a refetch.

#include <QAction>
#include <QApplication>
#include <QCoroSignal>
#include <QUrlQuery>
#include <QtTest/QTest>
#include <memory>

#include "core/apis/service_address.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "exam_state_fixture.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/repositories/question_repository_impl.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/test/presentation/pages/correction/exam_correction_page.h"
#include "features/test/presentation/pages/correction/question_correction_exam_card.h"
#include "support/fake_service.h"
#include "support/settle.h"

class CorrectionFixture : public ExamStateTest {
 protected:
  void SetUp() override {
    // Each question has 10 comments per id step and a video named after it.
    service_.handle("GET", "/api/classroom/question_data", [](const RecordedRequest& request) {
      // The id shapes the reply, so a test can tell whose details it sees: question 12 gets 120
      // comments and the video "v12". A request without an id counts as 0.
      const int id = std::stoi(request.queryValue("question_id").value_or("0"));
      return FakeReply::json(200, R"({"status": 1, "message": "ok", "data": {"comment_count": )" +
                                      std::to_string(id * 10) + R"(, "video": {"video_code": "v)" + std::to_string(id) +
                                      R"(", "start_time": 45}}})");
    });
    service_.on("GET", "/api/classroom/v2/reported-question-subjects",
                FakeReply::json(200, R"({"status": 1, "message": "ok", "data": {"subjects": )"
                                     R"({"3": "Wrong answer", "7": "Typing error"}}})"));
    // Report paths go on after the prefix, so they are matched by their beginning and not
    // registered one by one. This reply carries its text in "msg", unlike the "message" of the
    // others.
    service_.setFallback([](const RecordedRequest& request) -> std::optional<FakeReply> {
      if (request.method == "POST" && request.path.rfind("/api/classroom/report/", 0) == 0)
        return FakeReply::json(200, R"({"status": 1, "msg": "Thank you"})");
      return std::nullopt;
    });
    // Held as a member so that the override lasts for the whole test and not just for SetUp().
    address_ = std::make_unique<ServiceAddress::Override>(QString::fromStdString(service_.baseUrl()));

    std::vector<QuestionsCompanion> bank{questionRecord(11, 2), questionRecord(12, 2), questionRecord(13, 2),
                                         questionRecord(31, 9), questionRecord(32, 9)};
    const QuestionsTable table = sharedDatabase()->questions();
    // Table and records are captured by value, so the batch does not depend on these locals.
    awaitTask(sharedDatabase()->batch([table, bank](Batch& batch) { batch.insertAll(table, bank); }));
  }
  void TearDown() override {
    // Waits still pending end now and find their sheets gone; what they started ends here too.
    window_.reset();
    // Releases whatever still waits on the gate. Without it such a wait would never end and
    // settled() could not see it finish.
    gate_.trigger();
    EXPECT_TRUE(settled());
  }

  // An exam over subject 2 (11 right, 12 wrong, 13 unanswered), subject 6 that drew nothing
  // and subject 9; `placeholderFirst` puts subject 6 first. 1 h 5 min long.
  qint64 logExam(const QString& simulator = QStringLiteral("jamb"), bool placeholderFirst = false) {
    // Returns the id of the new log; the tests use that id plus one for a log that cannot be read.
    ExamCubitInitial exam;
    // The exam keeps its subjects in the order of insertion, so the moment of this insert decides
    // which tab comes first.
    if (placeholderFirst) exam.questions.insert(6, {QuestionEntity::placeholder()});
    exam.questions.insert(2, {examQuestion(11, 2), examQuestion(12, 2), examQuestion(13, 2)});
    if (!placeholderFirst) exam.questions.insert(6, {QuestionEntity::placeholder()});
    exam.questions.insert(9, {examQuestion(31, 9), examQuestion(32, 9)});
    // Question id, chosen letter and seconds spent; 75 shows as "1 min 15 sec". Questions 13 and
    // 32 are left out and so count as unanswered.
    exam.attemptedQuestions = {
        {11, QStringLiteral("A"), 5}, {12, QStringLiteral("B"), 75}, {31, QStringLiteral("C"), 9}};
    exam.currentSimulator = simulator == QLatin1String("custom") ? Simulator::custom : Simulator::jamb;
    ExamSummary summary = ExamCubitCubit::scoreExam(exam, std::nullopt, QDateTime::currentDateTime());
    // Scoring knows only custom and jamb here, so the name is written over the summary afterwards.
    // That is how "waec" or "challenge" gets into a log.
    summary.simulator = simulator;
    summary.startTime = QDateTime::fromSecsSinceEpoch(1700000000);
    // 3900 seconds are 65 minutes, shown as "1 Hours 5 Mins".
    summary.endTime = summary.startTime.addSecs(3900);
    return logDirect(summary);
  }

  // Can be called again within a test: the cubits, the window and page_ are then replaced, and
  // pointers into the earlier page must not be used any more.
  ExamCorrectionPage* openPage(qint64 logId) {
    auto repo = repository();
    exams_ = std::make_shared<ExamCubitCubit>(
        std::make_shared<ClearHistory>(repo), std::make_shared<LogExam>(repo),
        std::make_shared<GetExamCorrections>(repo), std::make_shared<GetExamHistory>(repo),
        std::make_shared<GetExamLog>(repo), std::make_shared<GetExamPerformanceLog>(repo),
        std::make_shared<FixedExamYears>(years_), systemUsers_);
    auto local = std::make_shared<LocalQuestionDatasourceImpl>(sharedDatabase());
    // Only the local datasource is supplied; a test that leads the repository to one of the other
    // three has to provide it first.
    auto questions = std::make_shared<QuestionRepositoryImpl>(nullptr, local, nullptr, nullptr);
    saved_ = std::make_shared<SaveQuestionCubit>(
        std::make_shared<ClearQuestion>(questions), std::make_shared<DeleteQuestion>(questions),
        std::make_shared<GetSavedQuestions>(questions), std::make_shared<SaveQuestion>(questions), systemUsers_);
    // The providers capture copies of the shared pointers, so an earlier window keeps its own
    // cubits even after the members have been replaced.
    auto exams = exams_;
    auto saved = saved_;
    window_ = std::make_unique<ProviderScope>(
        std::vector<Provider>{Provider::of<ExamCubitCubit>([exams] { return exams; }),
                              Provider::of<SaveQuestionCubit>([saved] { return saved; })});
    // A guarded pointer, because a wait may start when the fixture's action is already gone; it
    // then ends at once. The gate remembers nothing: a trigger before the wait begins does not
    // release it.
    QPointer<QAction> gate(&gate_);
    auto* page = new ExamCorrectionPage(QString::number(logId), window_.get(), [gate]() -> QCoro::Task<> {
      if (gate) co_await qCoro(gate.data(), &QAction::triggered);
    });
    window_->setChild(page);
    window_->resize(1280, 860);
    window_->show();
    page_ = page;
    // View 0 is the state before the log has been read. Both outcomes end the wait, 1 for a
    // failure and 2 for the questions, so tests check which one they got.
    EXPECT_TRUE(QTest::qWaitFor([page] { return page->shownView() != 0; }));
    return page;
  }

  // Ask again after each change of question instead of keeping the pointer; it is null once the
  // page is gone.
  QuestionCorrectionExamCard* card() { return page_ ? page_->card() : nullptr; }
  OverlayHost* host() { return OverlayHost::of(window_.get()); }
  template <class T>
  T* topSheet() {
    OverlaySheet* top = host()->top();
    return top ? qobject_cast<T*>(top->content()) : nullptr;
  }
  static QString snackText() { return SnackBar::current() ? SnackBar::current()->message() : QString(); }
  // Compares the whole path, so a report request is found only by its full path and not by the
  // prefix used in SetUp().
  std::vector<RecordedRequest> requestsTo(const std::string& path) {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service_.requests())
      if (request.path == path) found.push_back(request);
    return found;
  }

  // Declared before the address override and the window, so the service is destroyed after both.
  FakeService service_;
  std::unique_ptr<ServiceAddress::Override> address_;
  QAction gate_;
  std::shared_ptr<ExamCubitCubit> exams_;
  std::shared_ptr<SaveQuestionCubit> saved_;
  std::unique_ptr<ProviderScope> window_;
  QPointer<ExamCorrectionPage> page_;
};
