// How fast the performance analysis shows its figures over a long exam log (2,000 exams with
// 8,000 subject rows): from the page's requests to the statistics, the subject rows and the chart
// painted once; and how long the chart of 2,000 points takes to paint. Targets: 300 ms and 8 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "core/common/widgets/chart/line_chart.h"
#include "core/data/datasources/database/database.h"
#include "core/di/provider_scope.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "features/test/data/datasources/local_exam_datasource_impl.h"
#include "features/test/data/repositories/exam_repository_impl.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/exam_performance_cubit.h"
#include "features/test/presentation/pages/performance/performance_page.h"
#include "features/test/presentation/pages/performance/performance_statistics.h"

#include "widget_bench_main.h"

namespace {

constexpr int kExams = 2000;
// summary() sets aside 200 question ids per exam and uses 40 for each subject, so more than five
// subjects would make neighbouring exams share ids.
constexpr int kSubjectsPerExam = 4;

class NoYears : public ExamYearsUseCase {
 public:
  QCoro::Task<Result<QList<int>>> call(NoParam) override { co_return QList<int>{}; }
};

// The real per-subject read, counting its answers so that a run waits for both requests.
class CountingOverall : public GetOverallPerformanceLog {
 public:
  using GetOverallPerformanceLog::GetOverallPerformanceLog;
  QCoro::Task<Result<OverallPerformance>> call(GetOverallPerformanceLogParams params) override {
    auto task = GetOverallPerformanceLog::call(std::move(params));
    Result<OverallPerformance> result = co_await std::move(task);
    // Raised after the await, for a value and an error alike, so the page benchmark sees the count
    // move only once the read has ended.
    ++answered;
    co_return result;
  }
  int answered = 0;
};

// Runs a nested event loop until the task is done, so events are still handled while the caller
// stands still.
template <class T>
T wait(QCoro::Task<T> task) {
  return QCoro::waitFor(std::move(task));
}

// A finished exam of four subjects with 40 questions each, spread over the simulators and the year.
ExamSummary summary(int n) {
  static const char* const kSimulators[] = {"jamb", "custom", "waec", "neco", "challenge"};
  ExamSummary s;
  QStringList ids, questions, answers;
  // Each exam uses 160 ids of its block of 200, so no two exams share a question: exam 0 has
  // 100000 to 100159 and exam 1 starts at 100200.
  qint64 question = 100000 + qint64(n) * 200;
  for (int k = 0; k < kSubjectsPerExam; ++k) {
    // Four neighbours on a ring of 12 ids, so an exam does not repeat a subject: n = 10 gives 11,
    // 12, 1 and 2.
    const qint64 subject = 1 + (n + k) % 12;
    ids << QString::number(subject);
    QStringList own;
    for (int q = 0; q < 40; ++q) {
      own << QString::number(question++);
      answers << QStringLiteral("a");
    }
    questions << own;
    // The remainder by 41 keeps the count between 0 and 40, within the subject's 40 questions. For
    // n = 3 the subjects get 21, 32, 2 and 13, so the exam has 68 right of 160.
    const int correct = (n * 7 + k * 11) % 41;
    s.subjectsStat.append({subject, own.join(QLatin1Char(',')), 40, correct, correct, 0, 0});
    s.correctNum += correct;
    s.totalNum += 40;
  }
  s.questions = questions.join(QLatin1Char(','));
  s.answers = answers.join(QLatin1Char(','));
  s.subjects = ids.join(QLatin1Char(','));
  s.score = s.correctNum * 100 / s.totalNum;
  s.mode = QStringLiteral("p");
  s.duration = s.timeSpent = 1800;
  // Four hours between exams: the last, n = 1999, lies 7,996 hours or about 333 days back, so the
  // whole log fits in one year.
  s.examDate = s.startTime = s.endTime = QDateTime::currentDateTime().addSecs(-qint64(n) * 3600 * 4);
  s.simulator = QString::fromLatin1(kSimulators[n % 5]);
  return s;
}

// Members are destroyed in reverse order, so the repository and the database give up their shares
// before the temporary directory is removed.
struct LogRig {
  QTemporaryDir dir;
  std::shared_ptr<Database> database;
  std::shared_ptr<ExamRepositoryImpl> repo;

  LogRig() {
    database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("database.db"))));
    auto store = std::make_shared<LocalExamDatasourceImpl>(database);
    repo = std::make_shared<ExamRepositoryImpl>(store);
    for (int n = 0; n < kExams; ++n) wait(store->logExam(summary(n)));
  }
};

// Built on the first call and shared by the benchmarks that read the log. They call it before
// their timing loops, so filling the database is not measured.
LogRig& logs() {
  static LogRig rig;
  return rig;
}

// From the page's creation (its two requests) to its statistics, subject rows and chart on screen.
void BM_PerformancePageShowsItsFigures(benchmark::State& state) {
  LogRig& rig = logs();
  auto exam = std::make_shared<ExamCubitCubit>(
      std::make_shared<ClearHistory>(rig.repo), std::make_shared<LogExam>(rig.repo),
      std::make_shared<GetExamCorrections>(rig.repo), std::make_shared<GetExamHistory>(rig.repo),
      std::make_shared<GetExamLog>(rig.repo), std::make_shared<GetExamPerformanceLog>(rig.repo),
      std::make_shared<NoYears>(), std::make_shared<SystemUserCubit>());
  auto counting = std::make_shared<CountingOverall>(rig.repo);
  auto overall = std::make_shared<ExamPerformanceCubit>(counting);
  // The providers hand out these same two holders in each pass, so state from the page before can
  // still be there. The loop below therefore watches the answer count, which a leftover state
  // cannot raise.
  ProviderScope scope({Provider::of<ExamCubitCubit>([exam] { return exam; }),
                       Provider::of<ExamPerformanceCubit>([overall] { return overall; })});
  scope.resize(1280, 720);
  scope.show();
  QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Taken before the page is made, since its creation starts the requests; read later, it could
    // already include this page's answer, and the loop would wait for another.
    const int answered = counting->answered;
    auto* page = new PerformancePage(&scope);
    scope.setChild(page);
    while (!page->statistics()->shown() || counting->answered == answered)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::sendPostedEvents();
    scope.render(&frame);
    state.PauseTiming();
    delete page;
    // sendPostedEvents() leaves deferred deletions alone unless asked for that type. Naming it
    // here clears them while the clock is paused.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.SetLabel(QStringLiteral("%1 exams, %2 subject rows").arg(kExams).arg(kExams * kSubjectsPerExam).toStdString());
}
BENCHMARK(BM_PerformancePageShowsItsFigures)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two reads behind the page, alone: the statistics and the per-subject percentages.
void BM_ReadStatistics(benchmark::State& state) {
  LogRig& rig = logs();
  for (auto _ : state) benchmark::DoNotOptimize(wait(rig.repo->getExamPerformance(std::nullopt)));
}
BENCHMARK(BM_ReadStatistics)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadSubjectPercentages(benchmark::State& state) {
  LogRig& rig = logs();
  for (auto _ : state) benchmark::DoNotOptimize(wait(rig.repo->getOverallPerformance(QString(), QString())));
}
BENCHMARK(BM_ReadSubjectPercentages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChartPaintsTwoThousandPoints(benchmark::State& state) {
  LineChart chart(288, nullptr, [] { return qint64(0); });
  chart.setAxisTitles(QStringLiteral("Exams"), QStringLiteral("Score (%)"));
  chart.resize(1000, 288);
  QList<QPointF> points;
  // The heights stay within 0 to 100 and jump from point to point, 0, 37, 74, 10, so the line is
  // steep and broken, not flat.
  for (int i = 0; i < kExams; ++i) points.append({double(i + 1), double((i * 37) % 101)});
  chart.setPoints(points);
  QImage frame(1000, 288, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    chart.render(&frame);
    benchmark::DoNotOptimize(frame.bits());
  }
}
BENCHMARK(BM_ChartPaintsTwoThousandPoints)->Unit(benchmark::kMillisecond);

}  // namespace

KELVORA_WIDGET_BENCHMARK_MAIN()
