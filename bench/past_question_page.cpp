// The past-question browser on a bank of 100,000 synthetic questions (about 1 KB of text each,
// eight subjects, 5,000 passages; KELVORA_BENCH_QUESTIONS sets another size): one request (count
// and page of 20, one job on the database worker) for a subject, for a subject with the search
// "the" and with a word ("velocity"), and for a subject's topic of 500 questions; and a page switch
// in the reader, from the box's request to 20 cards laid out. Each request reports its best and
// its worst time.

#include <benchmark/benchmark.h>

#include <QCoroTask>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>

#include "bank_seeding.h"
#include "core/data/datasources/database/database.h"
#include "core/di/provider_scope.h"
#include "fake_service/question_bank_routes.h"
#include "features/study/data/datasources/past_question_local_datasource_impl.h"
#include "features/study/data/datasources/past_question_remote_datasource_impl.h"
#include "features/study/data/repositories/past_question_repository_impl.h"
#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/study/presentation/pages/past_questions/past_question_page_desktop.h"
#include "widget_bench_main.h"

namespace {

// KELVORA_BENCH_QUESTIONS=300000 asks for a larger bank: the pause the C library's allocator could
// take once after such a bulk write shows in the worst request.
int bankQuestions() {
  const int asked = qEnvironmentVariableIntValue("KELVORA_BENCH_QUESTIONS");
  return asked > 0 ? asked : 100000;
}
constexpr int kPassages = 5000;
constexpr int kBatch = 1000;
constexpr qint64 kTopic = 900;

// The bank file, written once per run, with a topic of 500 questions of subject 1.
struct Bank {
  QTemporaryDir dir;
  std::shared_ptr<Database> database;
  std::shared_ptr<PastQuestionLocalDatasourceImpl> local;

  Bank() {
    database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("database.db"))));
    local = std::make_shared<PastQuestionLocalDatasourceImpl>(database);
    const DemoQuestionBank bank = synthesiseQuestionBank(bankQuestions(), kPassages);
    QCoro::waitFor(database->batch([&](Batch& batch) { bank_seeding::insertPassages(*database, batch, bank); }));
    std::vector<qint64> topicIds;
    bank_seeding::storeQuestions(*database, bank, kBatch, [&](const QuestionsCompanion& row) {
      if (row.catId.value() == 1 && topicIds.size() < 500 && row.id.value() % 3 == 0)
        topicIds.push_back(row.id.value());
    });
    QString ids = QStringLiteral("[");
    for (std::size_t i = 0; i < topicIds.size(); ++i)
      ids += (i ? QStringLiteral(",") : QString()) + QString::number(topicIds[i]);
    ids += QLatin1Char(']');
    QCoro::waitFor(database->customStatement(
        QStringLiteral("INSERT INTO topics (id, title, slug, subject_id, parent_id, question_ids, has_content) "
                       "VALUES (?, 'Topic', 'topic', 1, 0, ?, 0)"),
        {kTopic, ids}));
  }
};

Bank& bank() {
  static Bank instance;
  return instance;
}

void request(benchmark::State& state, QString search, qint64 topic) {
  Bank& b = bank();
  auto read = [&] {
    return QCoro::waitFor(b.local->getPastQuestions(QString(), 20, 0, 0, search, QString(), 1, topic, 0));
  };
  PastQuestion page = read();  // warm the page cache
  double fastest = 1e300, slowest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    page = read();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    fastest = std::min(fastest, ms);
    slowest = std::max(slowest, ms);
  }
  state.counters["count"] = static_cast<double>(page.count);
  state.counters["rows"] = static_cast<double>(page.questions.size());
  state.counters["best_ms"] = fastest;
  state.counters["worst_ms"] = slowest;
}

void BM_SubjectPageAndCount(benchmark::State& state) { request(state, QString(), 0); }
void BM_SubjectSearchThe(benchmark::State& state) { request(state, QStringLiteral("the"), 0); }
// A word of a few trigrams: the index finds the rows holding them, the LIKE keeps those with the word.
void BM_SubjectSearchWord(benchmark::State& state) { request(state, QStringLiteral("velocity"), 0); }
void BM_SubjectTopicOf500(benchmark::State& state) { request(state, QString(), kTopic); }

// From a box's request to the next page's 20 cards built and laid out in the reader.
void BM_ReaderPageSwitch(benchmark::State& state) {
  Bank& b = bank();
  auto repository =
      std::make_shared<PastQuestionRepositoryImpl>(b.local, std::make_shared<PastQuestionRemoteDatasourceImpl>());
  auto cubit = std::make_shared<PastQuestionsCubit>(
      std::make_shared<GetFilterOptions>(repository), std::make_shared<GetPastQuestions>(repository),
      std::make_shared<GetVideoFilters>(repository), std::make_shared<GetPastQuestionsVideos>(repository));
  ProviderScope scope({Provider::of<PastQuestionsCubit>([cubit] { return cubit; })});
  auto* reader = new PastQuestionPageDesktop({}, &scope);
  scope.setChild(reader);
  scope.resize(880, 720);
  scope.show();
  QCoro::waitFor(cubit->getPastQuestions({.subject = 1, .page = 1}));
  int page = 1;
  double fastest = 1e300;
  for (auto _ : state) {
    page = page == 1 ? 2 : 1;
    const auto start = std::chrono::steady_clock::now();
    reader->getQuestions(page);
    // The request is answered on the worker; the cards are built and laid out when it is published.
    while (reader->currentPage() != page || reader->cards().size() != 20 || cubit->state().index() != 0 ||
           std::get<PastQuestionsInitial>(cubit->state()).page != page)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents();
    fastest =
        std::min(fastest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["best_ms"] = fastest;
}

BENCHMARK(BM_SubjectPageAndCount)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK(BM_SubjectSearchThe)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK(BM_SubjectSearchWord)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK(BM_SubjectTopicOf500)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK(BM_ReaderPageSwitch)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

KELVORA_WIDGET_BENCHMARK_MAIN()
