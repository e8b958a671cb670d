// How long the exam page takes to move to another question and lay it out: plain questions, and
// maths-heavy ones (a passage, fractions, roots, a matrix and a table). Each move builds the new
// question card, as Next does, lays it out and paints the page once; the target is one frame, 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "core/data/datasources/database/database.h"
#include "core/di/provider_scope.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "features/test/data/datasources/local_exam_datasource_impl.h"
#include "features/test/data/repositories/exam_repository_impl.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/pages/exam/exam_question_page_desktop.h"

#include "widget_bench_main.h"

namespace {

constexpr int kQuestions = 40;

class NoYears : public ExamYearsUseCase {
 public:
  QCoro::Task<Result<QList<int>>> call(NoParam) override { co_return QList<int>{}; }
};

QuestionEntity question(qint64 id, bool maths) {
  QuestionEntity q;
  q.id = q.questionId = id;
  q.catId = 1;
  q.type = QStringLiteral("obj");
  q.correctAnswer = QStringLiteral("a");
  const QString n = QString::number(id);
  if (!maths) {
    q.question = QStringLiteral("<p>Which of the following words is closest in meaning to the word in question ") + n +
                 QStringLiteral("?</p>");
    q.optionA = QStringLiteral("Abundant");
    q.optionB = QStringLiteral("Scarce");
    q.optionC = QStringLiteral("Ordinary");
    q.optionD = QStringLiteral("Hidden");
    return q;
  }
  q.content = QStringLiteral("<p>A car of mass \\(m = ") + n +
              QStringLiteral(
                  "\\,\\text{kg}\\) moves with velocity \\(v(t) = 3t^2 - 2t\\) "
                  "and the road rises at \\(\\sin\\theta = \\frac{1}{") +
              n + QStringLiteral("}\\).</p>");
  q.question = QStringLiteral("<p>Find \\(x\\) for which \\(\\frac{") + n + QStringLiteral("x + 1}{x - 3} = \\sqrt{") +
               n +
               QStringLiteral(
                   "}\\).</p><table><tr><th>t</th><th>0</th><th>1</th></tr>"
                   "<tr><td>\\(v\\)</td><td>0</td><td>\\(\\frac{1}{2}\\)</td></tr></table>");
  q.optionA = QStringLiteral("\\(") + n + QStringLiteral("\\,\\text{m/s}^2\\)");
  q.optionB = QStringLiteral("<p>\\(x = \\frac{") + n + QStringLiteral("}{7}\\)</p>");
  q.optionC = QStringLiteral("\\(\\sqrt[3]{") + n + QStringLiteral("} + \\pi\\)");
  q.optionD = QStringLiteral("\\(\\sum_{i=1}^{n} i = \\frac{n(n+1)}{2}\\)");
  q.optionE = QStringLiteral("\\(\\begin{bmatrix} ") + n + QStringLiteral(" & 0 \\\\ 0 & 1 \\end{bmatrix}\\)");
  return q;
}

// The page over a running exam of kQuestions questions, shown at desktop size.
struct ExamPageRig {
  QTemporaryDir dir;
  std::shared_ptr<ExamCubitCubit> cubit;
  std::unique_ptr<ProviderScope> scope;
  ExamQuestionPageDesktop* page = nullptr;
  QImage frame{1280, 860, QImage::Format_ARGB32_Premultiplied};

  explicit ExamPageRig(bool maths) {
    auto database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("database.db"))));
    auto repo = std::make_shared<ExamRepositoryImpl>(std::make_shared<LocalExamDatasourceImpl>(database));
    cubit = std::make_shared<ExamCubitCubit>(std::make_shared<ClearHistory>(repo), std::make_shared<LogExam>(repo),
                                             std::make_shared<GetExamCorrections>(repo),
                                             std::make_shared<GetExamHistory>(repo), std::make_shared<GetExamLog>(repo),
                                             std::make_shared<GetExamPerformanceLog>(repo), std::make_shared<NoYears>(),
                                             std::make_shared<SystemUserCubit>());
    ExamStart start;
    QList<QuestionEntity> questions;
    for (int i = 0; i < kQuestions; ++i) questions.append(question(1000 + i, maths));
    start.questions.insert(1, questions);
    start.subjects.append(
        Subject(1, QStringLiteral("Mathematics"), QStringLiteral("mathematics"), QStringLiteral("M")));
    start.currentQuestionNumber = 1;
    start.currentSubjectId = 1;
    start.startTime = QDateTime::currentSecsSinceEpoch();
    start.endTime = *start.startTime + 7200;
    start.examType = QStringLiteral("jamb");
    start.mode = ExamMode::jambPractice();
    cubit->startExam(std::move(start));
    auto shared = cubit;
    scope = std::make_unique<ProviderScope>(
        std::vector<Provider>{Provider::of<ExamCubitCubit>([shared] { return shared; })});
    page = new ExamQuestionPageDesktop(scope.get());
    scope->setChild(page);
    scope->resize(1280, 860);
    scope->show();
    QApplication::processEvents();
  }

  // One move as Next makes it, laid out; back to the first question at the end.
  void move() {
    page->handleQuestionChange();
    if (cubit->exam()->canNext())
      cubit->handleNext();
    else
      cubit->jumpIndex(0);
    // Layout requests are posted: send them, then paint the page once, as the next frame would.
    QApplication::sendPostedEvents();
    page->render(&frame);
    benchmark::DoNotOptimize(page->card());
  }
};

void BM_SwitchQuestion(benchmark::State& state) {
  ExamPageRig rig(state.range(0) != 0);
  for (auto _ : state) rig.move();
  state.SetLabel(state.range(0) != 0 ? "maths-heavy" : "plain");
}
BENCHMARK(BM_SwitchQuestion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

KELVORA_WIDGET_BENCHMARK_MAIN()
