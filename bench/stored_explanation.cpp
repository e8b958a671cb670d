// Opening an AI explanation that was stored far longer than any view lays out (2 MB, kept before
// replies were bounded): the text is read from a real SQLite file, the sheet is built and shown
// at 1280 x 720 and types for three seconds. Reported: the longest stall of the UI thread over
// that time (a 1 ms timer on the UI thread records the largest gap between its ticks), and the
// length of the text the sheet holds. Also: a stored question explanation shown whole.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/data/datasources/database/connection/database_connection.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/presentation/widgets/academic_text/typewriter_academic_text_display.h"
#include "features/test/presentation/widgets/ai_explanation/ai_explanation_modal.h"
#include "features/test/presentation/widgets/math_text/math_text.h"
#include "ui_stall_probe.h"

#include "widget_bench_main.h"

namespace {

constexpr qsizetype kStoredLength = 2 * 1024 * 1024;

QString paragraphs() {
  QString text;
  while (text.size() < kStoredLength) text += QStringLiteral("**Step.** The product $x^2 y$ is taken once more.\n\n");
  return text;
}

QString oneLine() {
  QString text;
  while (text.size() < kStoredLength) text += QStringLiteral("the same words again and again ");
  return text;
}

// Stores the text as question 41's AI explanation and reads it back, as the sheet's opener does.
QString storedAndReadBack(const QString& text) {
  QTemporaryDir dir;
  auto database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("bank.db"))));
  auto local = std::make_shared<LocalQuestionDatasourceImpl>(database);
  QuestionEntity question;
  question.id = question.questionId = 41;
  question.catId = 1;
  question.examBody = QStringLiteral("jamb");
  question.examYear = 2019;
  question.type = QStringLiteral("obj");
  question.question = QStringLiteral("What is 120/2?");
  question.correctAnswer = QStringLiteral("b");
  QCoro::waitFor(local->setQuestions({question}));
  QCoro::waitFor(local->setAiExplanation(text, 41));
  return QCoro::waitFor(local->getQuestions()).at(0).aiExplanation.value_or(QString());
}

// Builds and shows the sheet, lets it type for three seconds; answers the longest UI stall in ms.
qint64 openAndType(const QString& explanation, qsizetype& shownLength) {
  UiStallProbe probe;
  probe.start();

  // Building the sheet happens before the loop runs: its time shows as the first gap.
  QWidget window;
  window.resize(1280, 720);
  auto* sheet = new AiExplanationModal(explanation, &window);
  sheet->setGeometry(0, 216, 1280, 504);
  window.show();
  QEventLoop loop;
  QTimer::singleShot(3000, &loop, &QEventLoop::quit);
  loop.exec();
  probe.stop();
  shownLength = sheet->typewriter()->text().size();
  return probe.longestMs();
}

void run(benchmark::State& state, const QString& text) {
  const QString stored = storedAndReadBack(text);
  qint64 worst = 0;
  qsizetype shown = 0;
  for (auto _ : state) worst = std::max(worst, openAndType(stored, shown));
  state.counters["stored_chars"] = static_cast<double>(stored.size());
  state.counters["shown_chars"] = static_cast<double>(shown);
  state.counters["longest_ui_stall_ms"] = static_cast<double>(worst);
}

void BM_OpenStoredExplanationOfParagraphs(benchmark::State& state) { run(state, paragraphs()); }
BENCHMARK(BM_OpenStoredExplanationOfParagraphs)->Unit(benchmark::kSecond)->Iterations(2);

void BM_OpenStoredExplanationOfOneLine(benchmark::State& state) { run(state, oneLine()); }
BENCHMARK(BM_OpenStoredExplanationOfOneLine)->Unit(benchmark::kSecond)->Iterations(2);

// A question's explanation of the given length in characters (2 MB: stored far too long), shown
// whole in the explanation sheet's text view (no typing): the time to build, show and lay it out,
// all on the UI thread.
void BM_ShowStoredQuestionExplanation(benchmark::State& state) {
  QString stored;
  while (stored.size() < state.range(0)) stored += QStringLiteral("<p>The product \\(x^2 y\\) is taken once more.</p>");
  for (auto _ : state) {
    QWidget window;
    window.resize(1280, 720);
    auto* column = new QVBoxLayout(&window);
    auto* text = new MathText(stored, Qt::black, Qt::white);
    column->addWidget(text);
    window.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(text->heightForWidth(1200));
    state.counters["shown_chars"] = static_cast<double>(text->text().size());
  }
}
BENCHMARK(BM_ShowStoredQuestionExplanation)
    ->Arg(16 * 1024)
    ->Arg(64 * 1024)
    ->Arg(kStoredLength)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

KELVORA_WIDGET_BENCHMARK_MAIN()
