// Writing the question bank: 100,000 rows of about 2 KB in pages of 1000, one transaction per
// page, through the typed layer (records, validation, worker thread) and through a bare
// prepared INSERT on the SQLite C API, both on a fresh file with SQLite's default settings and
// the same schema: the program's own, made by the database layer, search index included. Two
// states of that index are compared: a download's window (the rows written are left to the fill
// that follows the download, as the download's pages write them) and the index kept row by row
// (as every other write keeps it). Figures are rows per second of the best run; the ratios are
// printed at the end, with the schema they compare.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <random>

#include "core/data/datasources/database/database.h"
#include "core/data/datasources/database/question_search_index.h"

namespace {

constexpr int pageSize = 1000;
constexpr int pageCount = 100;

// About 2 KB of question text per row, like a downloaded page.
struct Texts {
  std::string question, explanation, options[5], editorImages = "[]", examBody = "jamb", correct = "b", type = "obj",
                                                 photo;
};

Texts makeTexts(int seed) {
  std::mt19937 random(seed);
  static const char* vocabulary[] = {"the",
                                     "velocity",
                                     "of",
                                     "a",
                                     "particle",
                                     "is",
                                     "given",
                                     "by",
                                     "find",
                                     "value",
                                     "when",
                                     "<b>x</b>",
                                     "\\(\\frac{1}{2}mv^2\\)",
                                     "equation",
                                     "Lagos"};
  auto words = [&](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += std::string(vocabulary[random() % 15]) + " ";
    return text;
  };
  Texts texts;
  texts.question = "<p>" + words(110) + "</p>";
  texts.explanation = "<p>" + words(100) + "</p>";
  for (auto& option : texts.options) option = words(6);
  return texts;
}

const std::vector<Texts>& corpus() {
  static const std::vector<Texts> texts = [] {
    std::vector<Texts> all;
    for (int i = 0; i < 64; ++i) all.push_back(makeTexts(i));
    return all;
  }();
  return texts;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

QuestionsCompanion record(qint64 id) {
  const Texts& t = corpus()[id % corpus().size()];
  return QuestionsCompanion{.id = id,
                            .questionId = id,
                            .catId = 1 + id % 37,
                            .refId = 0,
                            .examBody = q(t.examBody),
                            .examYear = 2000 + id % 24,
                            .question = q(t.question),
                            .optionA = q(t.options[0]),
                            .optionB = q(t.options[1]),
                            .optionC = q(t.options[2]),
                            .optionD = q(t.options[3]),
                            .optionE = q(t.options[4]),
                            .correctAnswer = q(t.correct),
                            .photo = q(t.photo),
                            .explanation = q(t.explanation),
                            .isHidden = true,
                            .type = q(t.type),
                            .editorImages = q(t.editorImages),
                            .dateAdded = 1700000000 + id,
                            .dateUpdated = 1700000000 + id,
                            .novelId = std::nullopt,
                            .answerImage = std::nullopt};
}

// The index's two states; each run starts from a fresh file in that state.
enum Schema { downloadWindow = 0, rowByRow = 1 };
const char* const schemaNames[] = {"questions + search index in a download's window (rows left to the fill)",
                                   "questions + search index kept row by row (triggers)"};

double bestTyped[2] = {0, 0}, bestTypedAwaited[2] = {0, 0}, bestBare[2] = {0, 0};  // rows per second

void noteBest(double& best, double seconds) { best = std::max(best, pageCount * pageSize / seconds); }

// Brings a file the database layer has opened (its schema made) into the state compared.
void prepareSchema(Database& database, Schema schema) {
  QCoro::waitFor(database.getData());  // opens the file and creates the schema, index included
  if (schema == downloadWindow) {
    QCoro::waitFor(runOnWorker<void>(database.connection(), [](SqlExecutor& executor) {
      executor.inTransaction([](SqlExecutor& inner) { questionSearchIndex::beginBulkWrite(inner); });
    }));
  }
}

// `inFlight` pages are handed to the worker before the oldest is awaited: 1 awaits every page
// before composing the next; 2 composes the next page while the worker writes the previous one.
void typedLayer(benchmark::State& state, std::size_t inFlight, double* bests) {
  const auto schema = static_cast<Schema>(state.range(0));
  double& best = bests[schema];
  // The download builds its records from the reply; build them ahead so both paths start from ready data.
  std::vector<std::vector<QuestionsCompanion>> pages(pageCount);
  for (int page = 0; page < pageCount; ++page) {
    for (int i = 0; i < pageSize; ++i) pages[page].push_back(record(page * pageSize + i + 1));
  }
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    auto database = std::make_unique<Database>(connect(dir.filePath("database.db")));
    prepareSchema(*database, schema);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    std::deque<QCoro::Task<void>> pending;
    for (const auto& page : pages) {
      pending.push_back(database->batch([&](Batch& batch) { batch.insertAll(database->questions(), page); }));
      if (pending.size() == inFlight) {
        QCoro::waitFor(std::move(pending.front()));
        pending.pop_front();
      }
    }
    for (auto& task : pending) QCoro::waitFor(std::move(task));
    noteBest(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    database.reset();
    state.ResumeTiming();
  }
  state.counters["rows_per_second"] = best;
  state.SetLabel(schemaNames[schema]);
}

void BM_TypedLayer(benchmark::State& state) { typedLayer(state, 2, bestTyped); }
BENCHMARK(BM_TypedLayer)->Arg(downloadWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_TypedLayer)->Arg(rowByRow)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_TypedLayerAwaitingEachPage(benchmark::State& state) { typedLayer(state, 1, bestTypedAwaited); }
BENCHMARK(BM_TypedLayerAwaitingEachPage)
    ->Arg(downloadWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

void check(int code, sqlite3* db) {
  if (code != SQLITE_OK && code != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

void BM_BareInsert(benchmark::State& state) {
  const auto schema = static_cast<Schema>(state.range(0));
  double& best = bestBare[schema];
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    {
      // The same schema as the typed layer's, made by the database layer and left in the file.
      Database database(connect(dir.filePath("database.db")));
      prepareSchema(database, schema);
    }
    sqlite3* db = nullptr;
    check(sqlite3_open(dir.filePath("database.db").toUtf8().constData(), &db), db);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO questions (id, question_id, cat_id, ref_id, exam_body, exam_year, question, "
                             "option_a, option_b, option_c, option_d, option_e, correct_answer, photo, explanation, "
                             "is_hidden, type, editor_images, date_added, date_updated, novel_id, answer_image) VALUES "
                             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &insert, nullptr),
          db);
    auto text = [&](int index, const std::string& value) {
      sqlite3_bind_text(insert, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    };
    for (int page = 0; page < pageCount; ++page) {
      check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
      for (int i = 0; i < pageSize; ++i) {
        const qint64 id = page * pageSize + i + 1;
        const Texts& t = corpus()[id % corpus().size()];
        sqlite3_bind_int64(insert, 1, id);
        sqlite3_bind_int64(insert, 2, id);
        sqlite3_bind_int64(insert, 3, 1 + id % 37);
        sqlite3_bind_int64(insert, 4, 0);
        text(5, t.examBody);
        sqlite3_bind_int64(insert, 6, 2000 + id % 24);
        text(7, t.question);
        for (int option = 0; option < 5; ++option) text(8 + option, t.options[option]);
        text(13, t.correct);
        text(14, t.photo);
        text(15, t.explanation);
        sqlite3_bind_int64(insert, 16, 1);
        text(17, t.type);
        text(18, t.editorImages);
        sqlite3_bind_int64(insert, 19, 1700000000 + id);
        sqlite3_bind_int64(insert, 20, 1700000000 + id);
        sqlite3_bind_null(insert, 21);
        sqlite3_bind_null(insert, 22);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
      }
      check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    sqlite3_finalize(insert);
    noteBest(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  state.counters["rows_per_second"] = best;
  state.SetLabel(schemaNames[schema]);
}
BENCHMARK(BM_BareInsert)->Arg(downloadWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BareInsert)->Arg(rowByRow)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (int schema : {downloadWindow, rowByRow}) {
    if (bestBare[schema] <= 0) continue;
    std::printf("schema: %s\n", schemaNames[schema]);
    std::printf("  bare INSERT %.0f rows/s\n", bestBare[schema]);
    if (bestTyped[schema] > 0)
      std::printf("  typed layer %.0f rows/s, ratio %.2f\n", bestTyped[schema], bestTyped[schema] / bestBare[schema]);
    if (bestTypedAwaited[schema] > 0) {
      std::printf("  typed layer awaiting each page %.0f rows/s, ratio %.2f\n", bestTypedAwaited[schema],
                  bestTypedAwaited[schema] / bestBare[schema]);
    }
  }
  return 0;
}
