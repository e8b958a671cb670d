// The question search index on a bank of 100,000 synthetic questions (about 1 KB of text each):
// filling it for a file that has none, batch by batch behind the other database jobs (the
// longest single batch, which is what a job queued behind the fill may wait, and the whole
// fill); and what the index adds to a download's write, 2,500 questions stored in one
// transaction with and without it.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bank_seeding.h"
#include "core/data/datasources/database/database.h"
#include "core/data/datasources/database/question_search_index.h"
#include "fake_service/question_bank_routes.h"

namespace {

constexpr int kQuestions = 100000;
constexpr int kDownload = 2500;
constexpr int kPage = 1000;

using Clock = std::chrono::steady_clock;

const DemoQuestionBank& bank() {
  static const DemoQuestionBank synthesised = synthesiseQuestionBank(kQuestions, 0);
  return synthesised;
}

// Stores questions [first, first + count) of the bank under ids from `firstId`, in one transaction.
void store(Database& database, std::size_t first, std::size_t count, qint64 firstId) {
  QCoro::waitFor(database.batch([&](Batch& batch) {
    for (std::size_t i = 0; i < count; ++i)
      batch.insert(database.questions(), bank_seeding::record(bank().questions[first + i], firstId + qint64(i)),
                   InsertMode::insertOrReplace);
  }));
}

void dropIndex(Database& database) {
  for (const char* statement : {"DROP TRIGGER questions_fts_insert", "DROP TRIGGER questions_fts_delete",
                                "DROP TRIGGER questions_fts_update", "DROP TABLE questions_fts"})
    QCoro::waitFor(database.customStatement(QString::fromLatin1(statement)));
}

// A file of the whole bank without the index, as a file from before the index leaves it.
struct UnindexedBank {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("database.db"));

  UnindexedBank() {
    Database database(connect(path));
    QCoro::waitFor(database.customSelect(QStringLiteral("SELECT 1")));
    dropIndex(database);
    for (std::size_t first = 0; first < bank().questions.size(); first += kPage)
      store(database, first, kPage, qint64(first) + 1);
  }
};

void BM_FillOfTheWholeBank(benchmark::State& state) {
  UnindexedBank source;
  double longestMs = 0, totalMs = 0;
  int batches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    QFile::copy(source.path, copy);
    state.ResumeTiming();
    // The same steps the worker runs, one per job; here timed one by one.
    Database database(connect(copy));
    const auto run = QCoro::waitFor(runOnWorker<std::vector<double>>(database.connection(), [](SqlExecutor& executor) {
      std::vector<double> steps;
      questionSearchIndex::ensure(executor);
      for (bool more = true; more;) {
        const auto start = Clock::now();
        more = questionSearchIndex::fillStep(executor);
        steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
      return steps;
    }));
    // The opener ran the first batch before the job; its file was then filled further here.
    longestMs = std::max(longestMs, *std::max_element(run.begin(), run.end()));
    for (double ms : run) totalMs += ms;
    batches = int(run.size());
  }
  state.counters["longest_batch_ms"] = longestMs;
  state.counters["fill_ms_per_run"] = totalMs / double(state.iterations());
  state.counters["batches_after_the_first"] = batches;
}
BENCHMARK(BM_FillOfTheWholeBank)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// A download of 2,500 new questions over a stored bank, with the index (the default) or without.
void BM_DownloadWrite(benchmark::State& state) {
  const bool indexed = state.range(0) != 0;
  QTemporaryDir dir;
  Database database(connect(dir.filePath(QStringLiteral("database.db"))));
  QCoro::waitFor(database.customSelect(QStringLiteral("SELECT 1")));
  if (!indexed) dropIndex(database);
  store(database, 0, 20000, 1);
  qint64 nextId = 1000000;
  for (auto _ : state) {
    store(database, 20000, kDownload, nextId);
    nextId += kDownload;
  }
  state.SetLabel(indexed ? "with the index" : "without the index");
}
BENCHMARK(BM_DownloadWrite)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
