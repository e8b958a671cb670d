// How fast the account's result views show their first screen on a well-used installation:
// 2,000 logged exams of four subjects each on the exam history page, and 300 bookmarked questions
// with maths on the saved questions page (target 300 ms each, from the page's request to its
// first painted frame with rows).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoroTask>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

#include "core/common/widgets/lists/status_list_view.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/database.h"
#include "core/di/provider_scope.h"
#include "core/theme/app_theme.h"
#include "features/my_account/presentation/pages/exam_history.h"
#include "features/my_account/presentation/pages/saved_questions.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "features/test/data/datasources/local_exam_datasource_impl.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/repositories/exam_repository_impl.h"
#include "features/test/data/repositories/question_repository_impl.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/exam_submitter_cubit.h"
#include "features/test/presentation/cubit/save_question_cubit.h"

namespace {

// With four subjects to each log, this makes 8,000 subject rows beside the 2,000 logs.
constexpr int kLogs = 2000;
constexpr int kSubjectsPerLog = 4;
constexpr int kBookmarks = 300;

// Years of the bank are not read here.
class NoExamYears : public UseCase<QList<int>, NoParam> {
 public:
  QCoro::Task<Result<QList<int>>> call(NoParam) override { co_return QList<int>{}; }
};

// One database file, filled once, with the holders over it as the program wires them.
struct Installation {
  // Declared first and so destroyed last: the folder with the database file is removed only after
  // this object has let go of the database and the holders over it.
  QTemporaryDir dir;
  std::shared_ptr<Database> database;
  std::shared_ptr<ExamCubitCubit> exam;
  std::shared_ptr<SaveQuestionCubit> saved;
  std::shared_ptr<ExamSubmitterCubit> submitter = std::make_shared<ExamSubmitterCubit>();

  // Builds all rows in memory, writes them in one batch, and only then wires the holders. It waits
  // on coroutines, so the application object must already exist.
  Installation() {
    database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("database.db"))));
    const QDateTime when(QDate(2025, 3, 5), QTime(9, 0));
    std::vector<ExamLogCompanion> logs;
    std::vector<ExamSubjectLogCompanion> subjects;
    // The ids are given explicitly, from 1, so the subject rows can name their exam without
    // reading generated keys back.
    for (int i = 1; i <= kLogs; ++i) {
      logs.push_back(ExamLogCompanion{.id = i,
                                      .questions = QStringLiteral("1,2,3"),
                                      .answers = QStringLiteral("a,b,c"),
                                      .subjects = QStringLiteral("1,2,3,4"),
                                      .correctNum = 120,
                                      .score = 60,
                                      .jambScore = 240,
                                      .mode = QStringLiteral("p"),
                                      .totalNum = 180,
                                      .wrongNum = 60,
                                      .atteptedNum = 180,
                                      .timeSpent = 3900,
                                      .duration = 3900,
                                      .examDate = when,
                                      .startTime = when,
                                      .endTime = when.addSecs(65 * 60),
                                      .simulator = i % 3 ? QStringLiteral("jamb") : QStringLiteral("custom")});
      // The second subject has 60 questions and the others 40, which gives 40 + 60 + 40 + 40 =
      // 180, the log's total; 4 × 30 correct answers likewise give its 120.
      for (int s = 1; s <= kSubjectsPerLog; ++s)
        subjects.push_back(ExamSubjectLogCompanion{.examId = i,
                                                   .subjectId = s,
                                                   .questions = QStringLiteral("1,2,3"),
                                                   .totalQuestions = s == 2 ? 60 : 40,
                                                   .numAttempted = 40,
                                                   .correctNum = 30});
    }
    std::vector<QuestionsCompanion> questions;
    std::vector<SavedQuestionsCompanion> bookmarks;
    for (int i = 1; i <= kBookmarks; ++i) {
      // Both %1 markers take the id, so question 7 reads x^2 - 7 and the root of 7. That formula
      // therefore differs in every row, while the sum and the options repeat.
      questions.push_back(QuestionsCompanion{
          .id = i,
          .questionId = i,
          .catId = 1,
          .refId = 0,
          .examBody = QStringLiteral("jamb"),
          .examYear = 2020,
          .question = QStringLiteral("<p>Find \\(x\\) when \\(\\frac{x^2 - %1}{x + 1} = \\sqrt{%1}\\) and "
                                     "\\(\\sum_{k=1}^{n} k = \\frac{n(n+1)}{2}\\).</p>")
                          .arg(i),
          .optionA = QStringLiteral("\\(\\frac{1}{2}\\)"),
          .optionB = QStringLiteral("\\(\\sqrt{2}\\)"),
          .optionC = QStringLiteral("\\(x^2\\)"),
          .optionD = QStringLiteral("\\(\\pi r^2\\)"),
          .optionE = QString(),
          .correctAnswer = QStringLiteral("a"),
          .photo = QString(),
          .explanation = QStringLiteral("because"),
          .isHidden = false,
          .type = QStringLiteral("obj"),
          .editorImages = QStringLiteral("[]"),
          .dateAdded = 1700000000,
          .dateUpdated = 1700000001});
      bookmarks.push_back(SavedQuestionsCompanion{.questionId = i, .createdAt = when, .systemUserId = std::nullopt});
    }
    const ExamLogTable logTable = database->examLog();
    const ExamSubjectLogTable subjectTable = database->examSubjectLog();
    const QuestionsTable questionTable = database->questions();
    const SavedQuestionsTable savedTable = database->savedQuestions();
    // The closure copies the table handles and the row vectors, so it does not lean on this
    // constructor's locals. Waiting here means that no holder is built before the rows are
    // written. Rows that name another row's id follow it: logs before their subjects, questions
    // before their bookmarks.
    QCoro::waitFor(database->batch([=](Batch& batch) {
      batch.insertAll(logTable, logs);
      batch.insertAll(subjectTable, subjects);
      batch.insertAll(questionTable, questions);
      batch.insertAll(savedTable, bookmarks);
    }));

    auto systemUsers = std::make_shared<SystemUserCubit>();
    auto examRepository = std::make_shared<ExamRepositoryImpl>(std::make_shared<LocalExamDatasourceImpl>(database));
    exam = std::make_shared<ExamCubitCubit>(
        std::make_shared<ClearHistory>(examRepository), std::make_shared<LogExam>(examRepository),
        std::make_shared<GetExamCorrections>(examRepository), std::make_shared<GetExamHistory>(examRepository),
        std::make_shared<GetExamLog>(examRepository), std::make_shared<GetExamPerformanceLog>(examRepository),
        std::make_shared<NoExamYears>(), systemUsers);
    // Only the local data source is supplied and the other three arguments are null, so the
    // benchmarks must keep to calls that get by without them.
    auto questionRepository = std::make_shared<QuestionRepositoryImpl>(
        nullptr, std::make_shared<LocalQuestionDatasourceImpl>(database), nullptr, nullptr);
    saved = std::make_shared<SaveQuestionCubit>(std::make_shared<ClearQuestion>(questionRepository),
                                                std::make_shared<DeleteQuestion>(questionRepository),
                                                std::make_shared<GetSavedQuestions>(questionRepository),
                                                std::make_shared<SaveQuestion>(questionRepository), systemUsers);
  }
};

// Built on the first call, not before main, because seeding needs the application object. Both
// benchmarks, and the repeated runs the library makes to settle its iteration count, share the one
// filled database.
Installation& installation() {
  static Installation shared;
  return shared;
}

// The page in a 1280 x 720 window of the light look, from its request to its first frame with
// rows painted. The first run also pays for loading fonts and styles, as a program's first page does.
template <class Page, class View>
void firstScreen(benchmark::State& state) {
  // Fetched ahead of the loop, so seeding the database on the first call is not part of the
  // measured time.
  Installation& data = installation();
  const ThemeData theme = AppTheme::theme(false);
  QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // The holders hold another view's state, so the page waits for its own read.
    state.PauseTiming();
    // Without these two reads, a later iteration could find the previous page's rows still in the
    // shared holders and time little more than painting.
    QCoro::waitFor(data.exam->getExamYear());
    QCoro::waitFor(data.saved->getSavedQuestions(-1));
    state.ResumeTiming();
    // Each iteration makes a new scope, but the providers hand out the same long-lived holders.
    // Building the scope, styling it and creating the page all count towards the measured time.
    auto scope = std::make_unique<ProviderScope>(std::vector<Provider>{
        Provider::of<ExamCubitCubit>([&data] { return data.exam; }),
        Provider::of<ExamSubmitterCubit>([&data] { return data.submitter; }),
        Provider::of<SaveQuestionCubit>([&data] { return data.saved; }),
    });
    scope->setPalette(theme.palette);
    scope->setStyleSheet(theme.styleSheet);
    scope->resize(1280, 720);
    // The scope is the page's parent, so releasing the scope below deletes the page and its list
    // too.
    auto* page = new Page(scope.get());
    scope->setChild(page);
    scope->show();
    StatusListView* list = static_cast<View*>(page)->listView();
    // The content phase alone is not enough: until at least one row has been built, the frame
    // would be painted without rows.
    while (list->phase() != StatusListView::Phase::content || list->list()->builtRowCount() == 0) {
      // Neither of these phases leads to rows by itself, so the run is reported as an error
      // instead of waiting on. The early return still releases the scope.
      if (list->phase() == StatusListView::Phase::failed || list->phase() == StatusListView::Phase::empty) {
        state.SkipWithError("the page showed no rows");
        return;
      }
      // Each turn handles events for about 5 ms at most before the list is looked at again, which
      // keeps the overshoot after the rows appear small.
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      QApplication::sendPostedEvents();
    }
    // Paints the whole widget tree into the image before returning, so the measured time ends with
    // a finished frame and not merely with built rows.
    scope->render(&frame);
    // Reported beside the time, so a result can be checked against the amount of data the list
    // held.
    state.counters["rows"] = list->list()->rowCount();
    // Tearing the page down is left out of the time. No outer event loop runs here, so objects
    // handed to deleteLater are deleted explicitly; otherwise they could linger into the next
    // iteration's measurement.
    state.PauseTiming();
    scope.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

void BM_ExamHistoryFirstScreen(benchmark::State& state) { firstScreen<ExamHistory, ExamHistoryList>(state); }
// Wall-clock time is used because the page also waits for its data, and the main thread's CPU time
// would leave such waiting out.
BENCHMARK(BM_ExamHistoryFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SavedQuestionsFirstScreen(benchmark::State& state) { firstScreen<SavedQuestions, SavedQuestionsView>(state); }
BENCHMARK(BM_SavedQuestionsFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform plugin while being
  // constructed. A value already set is kept, so the benchmarks can also run on a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt takes its own options out of the arguments first, and the benchmark library then parses
  // what remains.
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
