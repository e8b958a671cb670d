// The question download end to end, without the pauses between pages: 100 pages of 1000
// realistic questions served over loopback by the fake service, decoded and converted off the
// UI thread, each page stored in one transaction, through the real holder, use case, repository
// and stores. Reported: questions per second, and the longest stall of the UI thread while it
// runs (a 1 ms timer on the UI thread records the largest gap between its ticks). The download's
// pages leave the search index to the fill that follows it: reported too, the seconds from the
// download's end until the index holds the whole bank (the stall probe still running), and then
// one past-question search for "the" in subject 1 of the 100,000 questions (as the past-question
// page benchmark asks it), answered by the index.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "core/apis/service_address.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/question_search_index.h"
#include "core/storage/memory_preference_store.h"
#include "fake_service/question_bank_routes.h"
#include "features/study/data/datasources/past_question_local_datasource_impl.h"
#include "features/test/data/datasources/question_remote_datasource_impl.h"
#include "features/test/data/repositories/question_repository_impl.h"
#include "features/test/presentation/bloc/batch_question_bloc.h"
#include "support/fake_service.h"
#include "ui_stall_probe.h"

namespace {

constexpr int kPages = 100;
constexpr int kQuestions = kPages * 1000;

struct NeverOffline : ConnectionChecker {
  QCoro::Task<bool> isConnected() override { co_return true; }
};

struct Served {
  FakeService service;
  std::unique_ptr<QuestionBankRoutes> routes;
  std::optional<ServiceAddress::Override> address;
  // The same questions as records, for the store-only figure.
  std::vector<QList<QuestionEntity>> pages;

  Served() {
    DemoQuestionBank bank = synthesiseQuestionBank(kQuestions, 500, 11);
    pages.resize(kPages);
    for (std::size_t i = 0; i < bank.questions.size(); ++i)
      pages[i / 1000].append(QuestionModel::fromJson(bank.questions[i]));
    routes = std::make_unique<QuestionBankRoutes>(service, std::move(bank));
    address.emplace(QString::fromStdString(service.baseUrl()));
  }
};

Served& served() {
  static Served instance;
  return instance;
}

struct DownloadRun {
  double seconds = -1;
  qint64 longestStall = 0;
  double catchUpSeconds = 0;
  double searchTheMs = 0;
};

// One download into a fresh file; answers its seconds, the UI thread's longest stall (through the
// index's catch-up), the catch-up's seconds and the search's milliseconds.
DownloadRun downloadOnce() {
  QTemporaryDir dir;
  auto database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("bank.db"))));
  auto local = std::make_shared<LocalQuestionDatasourceImpl>(database);
  auto appData = std::make_shared<AppDataLocalDataSourceImpl>(std::make_shared<MemoryPreferenceStore>());
  auto images = std::make_shared<QuestionImagePrecache>([](const QUrl&) -> ImageRequest* { return nullptr; });
  auto remote = std::make_shared<QuestionRemoteDatasourceImpl>(nullptr, images);
  auto repository = std::make_shared<QuestionRepositoryImpl>(remote, local, std::make_shared<NeverOffline>(), appData);
  BatchQuestionBloc::Options options;
  options.pause = [] { return QCoro::sleepFor(std::chrono::milliseconds(0)); };
  auto bloc = std::make_shared<BatchQuestionBloc>(
      std::make_shared<FetchBatchQuestions>(repository), std::make_shared<FetchBatchQuestionsRefs>(repository),
      std::make_shared<FetchBatchUpdateQuestions>(repository), std::make_shared<GetHasQuestions>(repository), local,
      appData, std::move(options));
  QCoro::waitFor(local->questionLength());  // the file is open and its schema made before the clock starts

  QEventLoop loop;
  QObject::connect(bloc.get(), &StateNotifier::changed, &loop, [&] {
    const auto* progress = std::get_if<QuestionBatchProgress>(&bloc->state());
    if ((progress && progress->isDone) || std::holds_alternative<BatchQuestionError>(bloc->state())) loop.quit();
  });
  UiStallProbe probe;

  QElapsedTimer clock;
  clock.start();
  probe.start();
  bloc->add(FetchNewBatchQuestion{kPages});
  loop.exec();
  DownloadRun run;
  run.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  // The fill runs behind the other jobs once the run is over; the UI thread asks now and then.
  QElapsedTimer catchUp;
  catchUp.start();
  for (;;) {
    const bool ready = QCoro::waitFor(runOnWorker<bool>(database->connection(), &questionSearchIndex::ready));
    if (ready) break;
    QCoro::waitFor(QCoro::sleepFor(std::chrono::milliseconds(20)));
  }
  run.catchUpSeconds = static_cast<double>(catchUp.nsecsElapsed()) / 1e9;
  probe.stop();
  run.longestStall = probe.longestMs();
  PastQuestionLocalDatasourceImpl past(database);
  QCoro::waitFor(past.getPastQuestions(QString(), 20, 0, 0, QStringLiteral("the"), QString(), 1, 0, 0));  // warm
  QElapsedTimer search;
  search.start();
  QCoro::waitFor(past.getPastQuestions(QString(), 20, 0, 0, QStringLiteral("the"), QString(), 1, 0, 0));
  run.searchTheMs = static_cast<double>(search.nsecsElapsed()) / 1e6;
  if (std::holds_alternative<BatchQuestionError>(bloc->state())) run.seconds = -1;
  if (QCoro::waitFor(local->questionLength()) != kQuestions) run.seconds = -1;
  return run;
}

void BM_DownloadAndStore100Pages(benchmark::State& state) {
  served();
  qint64 worstStall = 0;
  double best = 0, catchUp = 1e300, searchThe = 1e300;
  for (auto _ : state) {
    const DownloadRun run = downloadOnce();
    if (run.seconds < 0) {
      state.SkipWithError("the download did not complete");
      return;
    }
    state.SetIterationTime(run.seconds);
    best = std::max(best, kQuestions / run.seconds);
    worstStall = std::max(worstStall, run.longestStall);
    catchUp = std::min(catchUp, run.catchUpSeconds);
    searchThe = std::min(searchThe, run.searchTheMs);
  }
  state.counters["best_index_catch_up_s"] = catchUp;
  state.counters["best_search_the_ms"] = searchThe;
  state.counters["questions_per_s"] =
      benchmark::Counter(kQuestions * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["best_questions_per_s"] = best;
  state.counters["longest_ui_stall_ms"] = static_cast<double>(worstStall);
}
BENCHMARK(BM_DownloadAndStore100Pages)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

// The two halves alone: fetching and decoding the pages, and storing them.
void BM_FetchAndDecode100Pages(benchmark::State& state) {
  served();
  auto images = std::make_shared<QuestionImagePrecache>([](const QUrl&) -> ImageRequest* { return nullptr; });
  QuestionRemoteDatasourceImpl remote(nullptr, images);
  for (auto _ : state) {
    for (int page = 0; page < kPages; ++page) {
      const QList<QuestionModel> questions = QCoro::waitFor(remote.getBatchQuestions(std::nullopt, 1000, page * 1000));
      if (questions.size() != 1000) state.SkipWithError("short page");
    }
  }
  state.counters["questions_per_s"] =
      benchmark::Counter(kQuestions * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FetchAndDecode100Pages)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

void BM_Store100Pages(benchmark::State& state) {
  const std::vector<QList<QuestionEntity>>& pages = served().pages;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    auto database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("bank.db"))));
    LocalQuestionDatasourceImpl local(database);
    QCoro::waitFor(local.questionLength());
    state.ResumeTiming();
    for (const QList<QuestionEntity>& page : pages) QCoro::waitFor(local.setQuestions(page));
  }
  state.counters["questions_per_s"] =
      benchmark::Counter(kQuestions * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Store100Pages)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

// The data tools page's path: one plain page of 5000 questions fetched, decoded off the UI thread
// and handed to the store, whose write runs on the database's worker. Reported: the longest
// stall of the UI thread from the request until the page is stored.
void BM_DataToolsPageOf5000(benchmark::State& state) {
  served();
  auto images = std::make_shared<QuestionImagePrecache>([](const QUrl&) -> ImageRequest* { return nullptr; });
  auto remote = std::make_shared<QuestionRemoteDatasourceImpl>(nullptr, images);
  qint64 worstStall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    auto database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("bank.db"))));
    auto local = std::make_shared<LocalQuestionDatasourceImpl>(database);
    QCoro::waitFor(local->questionLength());
    UiStallProbe probe;
    probe.start();
    state.ResumeTiming();
    QList<QuestionModel> page = QCoro::waitFor(remote->getAllNewQuestions(5000, 0));
    QList<QuestionEntity> questions;
    questions.reserve(page.size());
    for (QuestionModel& model : page) questions.append(std::move(static_cast<QuestionEntity&>(model)));
    QCoro::waitFor(local->setQuestions(std::move(questions)));
    state.PauseTiming();
    probe.stop();
    worstStall = std::max(worstStall, probe.longestMs());
    if (QCoro::waitFor(local->questionLength()) != 5000) state.SkipWithError("the page was not stored");
    state.ResumeTiming();
  }
  state.counters["questions_per_s"] =
      benchmark::Counter(5000 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["longest_ui_stall_ms"] = static_cast<double>(worstStall);
}
BENCHMARK(BM_DataToolsPageOf5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
