// The question download end to end, without the pauses between pages: 100 pages of 1000
// realistic questions served over loopback by the fake service, decoded and converted off the
// UI thread, each page stored in one transaction, through the real holder, use case, repository
// and stores. Reported: questions per second, and the longest stall of the UI thread while it
// runs (a 1 ms timer on the UI thread records the largest gap between its ticks).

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
#include "core/storage/memory_preference_store.h"
#include "fake_service/question_bank_routes.h"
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

// One download into a fresh file; answers its seconds and the UI thread's longest stall.
std::pair<double, qint64> downloadOnce() {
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
  probe.stop();
  const qint64 longestStall = probe.longestMs();
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  if (std::holds_alternative<BatchQuestionError>(bloc->state())) return {-1, longestStall};
  if (QCoro::waitFor(local->questionLength()) != kQuestions) return {-1, longestStall};
  return {seconds, longestStall};
}

void BM_DownloadAndStore100Pages(benchmark::State& state) {
  served();
  qint64 worstStall = 0;
  double best = 0;
  for (auto _ : state) {
    const auto [seconds, stall] = downloadOnce();
    if (seconds < 0) {
      state.SkipWithError("the download did not complete");
      return;
    }
    state.SetIterationTime(seconds);
    best = std::max(best, kQuestions / seconds);
    worstStall = std::max(worstStall, stall);
  }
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
