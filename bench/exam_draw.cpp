// A full JAMB draw (English and three subjects, 180 questions, passages and the novel pool on)
// from a bank of 100,000 synthetic questions of realistic length (about 1 KB of text each, eight
// subjects) and 5,000 passages, with the draw index and without it. The organising pause of the
// question state holder is not part of it: the figure is the draw alone, queries and joined read.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bank_seeding.h"
#include "core/data/datasources/database/database.h"
#include "fake_service/question_bank_routes.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"

namespace {

constexpr int kQuestions = 100000;
constexpr int kPassages = 5000;
constexpr int kPage = 1000;

// The bank file, written once per run through the typed layer.
struct Bank {
  // Members are destroyed in reverse order, so the store goes first, then the database handle, and
  // the folder is deleted last, after the objects that use the file in it.
  QTemporaryDir dir;
  std::shared_ptr<Database> database;
  std::unique_ptr<LocalQuestionDatasourceImpl> store;

  Bank() {
    database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("database.db"))));
    store = std::make_unique<LocalQuestionDatasourceImpl>(database);
    const DemoQuestionBank bank = synthesiseQuestionBank(kQuestions, kPassages);
    // The lambda borrows the local bank and the database by reference, which holds because waitFor
    // returns only once the batch has finished.
    QCoro::waitFor(database->batch([&](Batch& batch) {
      bank_seeding::insertPassages(*database, batch, bank);
      batch.insert(database->novels(), NovelsCompanion{.id = 1,
                                                       .title = QStringLiteral("The Novel"),
                                                       .description = QString(),
                                                       .isCurrent = true,
                                                       .image = QString(),
                                                       .updatedAt = 1});
    }));
    bank_seeding::storeQuestions(*database, bank, kPage);
  }
};

// Built on the first call and shared by every benchmark after that, so a change one of them makes
// to the file, such as dropping the index, carries over to the next.
Bank& bank() {
  static Bank instance;
  return instance;
}

Subject subject(qint64 id) { return Subject(id, QStringLiteral("S"), QStringLiteral("s"), QStringLiteral("S")); }

// Of the 180 questions 60 are English, which leaves 120 for the other three subjects. An empty
// year list is how the benchmarks ask for a draw without years.
GetJambQuestionsParams fullJamb(QList<int> years) {
  GetJambQuestionsParams params;
  params.subjects = {subject(2), subject(1), subject(3), subject(4)};
  params.totalQuestions = 180;
  params.englishQuestions = 60;
  params.examBody = QStringLiteral("jamb");
  params.isComprehension = true;
  params.isNovel = true;
  params.simulator = Simulator::jamb;
  params.examYears = std::move(years);
  return params;
}

// Can be called whatever state the index is in, as both statements do nothing when there is
// nothing to change. SQLite matches by name alone: an index of this name with other columns would
// be kept as it is.
void setIndex(bool present) {
  const QString sql = present ? QStringLiteral(
                                    "CREATE INDEX IF NOT EXISTS \"questions_draw_index\" ON \"questions\" "
                                    "(\"cat_id\", \"type\", \"ref_id\", \"exam_body\", \"exam_year\", "
                                    "\"novel_id\", \"question_id\")")
                              : QStringLiteral("DROP INDEX IF EXISTS \"questions_draw_index\"");
  QCoro::waitFor(bank().database->customStatement(sql));
}

// The bools serve as subscripts, so best[1][0] is the draw with the index and without years. An
// entry stays 0 when a filter leaves its benchmark out.
double best[2][2] = {{0, 0}, {0, 0}};  // [with index][with years], milliseconds

// Switching the index and the warming draw happen outside the state loop, so neither counts in the
// library's time or in the best.
void draw(benchmark::State& state, bool indexed, bool years) {
  setIndex(indexed);
  const GetJambQuestionsParams params = fullJamb(years ? QList<int>{2015, 2012, 2019} : QList<int>{});
  QCoro::waitFor(bank().store->getRandomQuestion(params));  // warm the page cache
  // Larger than any real draw, so the first iteration always replaces it.
  double fastest = 1e300;
  qint64 drawn = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const QuestionsBySubject questions = QCoro::waitFor(bank().store->getRandomQuestion(params));
    // The clock is read before the questions are counted, so the best leaves the counting out,
    // while the library's own time for the iteration includes it.
    fastest =
        std::min(fastest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    // Reset for each draw, so the counter shows the size of the last one and not a sum over the
    // iterations.
    drawn = 0;
    for (const auto& entry : questions.entries()) drawn += entry.second.size();
  }
  best[indexed][years] = fastest;
  state.counters["questions"] = static_cast<double>(drawn);
  state.counters["best_ms"] = fastest;
  // Leaves the index in place for whatever runs next, also after a run that dropped it.
  setIndex(true);
}

void BM_FullJambDraw_Indexed(benchmark::State& state) { draw(state, true, false); }
void BM_FullJambDrawWithYears_Indexed(benchmark::State& state) { draw(state, true, true); }
void BM_FullJambDraw_NoIndex(benchmark::State& state) { draw(state, false, false); }
void BM_FullJambDrawWithYears_NoIndex(benchmark::State& state) { draw(state, false, true); }

// Real time counts what the draw spends waiting, which the calling thread's CPU time would miss.
BENCHMARK(BM_FullJambDraw_Indexed)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK(BM_FullJambDrawWithYears_Indexed)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
// Fixed at 3 iterations against 30 with the index, so this best is the least of fewer draws.
BENCHMARK(BM_FullJambDraw_NoIndex)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FullJambDrawWithYears_NoIndex)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Must exist before bank(), whose waitFor calls run a Qt event loop.
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  bank();  // written before any timing starts
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("best full JAMB draw: %.1f ms with the index, %.1f ms without\n", best[1][0], best[0][0]);
  std::printf("best full JAMB draw with years: %.1f ms with the index, %.1f ms without\n", best[1][1], best[0][1]);
  return 0;
}
