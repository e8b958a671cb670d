// Formula cost: the first layout of typical question formulas (parse and lay out, cache
// bypassed) and painting an already typeset formula into an image.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "core/common/widgets/math/math_formula.h"

namespace {

// BM_FirstLayout_Each picks an entry by its index, so inserting or moving a formula changes which
// one a numbered run measures.
const char* const kFormulas[] = {
    R"(x = \frac{-b \pm \sqrt{b^2 - 4ac}}{2a})",
    R"(\frac{1}{2} + \frac{1}{3} = \frac{5}{6})",
    R"(\sin^2\theta + \cos^2\theta = 1)",
    R"(\lim_{x \to 0} \frac{\sin x}{x} = 1)",
    R"(\int_{0}^{1} x^2 \, dx = \frac{1}{3})",
    R"(\sum_{k=1}^{n} k = \frac{n(n+1)}{2})",
    R"(\begin{pmatrix} 1 & 2 \\ 3 & 4 \end{pmatrix})",
    R"(f(x) = \begin{cases} x^2 & \text{if } x \geq 0 \\ -x & \text{if } x < 0 \end{cases})",
    R"(2H_2 + O_2 \rightarrow 2H_2O)",
    R"(N_2 + 3H_2 \rightleftharpoons 2NH_3)",
    R"(\angle ABC = 90^\circ)",
    R"(\left( \frac{\frac{a}{b}}{c} \right)^2)",
    R"(\sqrt[3]{27} = 3)",
    R"(\vec{F} = m\vec{a},\ E_k = \tfrac{1}{2}mv^2)",
    R"(A \cup B = \{x \in \mathbb{R} : x > 0\})",
};
constexpr int kCount = int(std::size(kFormulas));

MathStyle benchStyle() {
  MathStyle style;
  style.pixelSize = 16;
  style.display = true;
  return style;
}

// Reports the time per formula alongside the time per pass over all of them.
void perFormula(benchmark::State& state, int formulasPerIteration) {
  // The rate is formulas times iterations divided by time, and kInvert turns it into time per
  // formula: a pass of 30 µs over 15 formulas reports 2 µs.
  state.counters["per_formula"] = benchmark::Counter(
      formulasPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FirstLayout_All(benchmark::State& state) {
  const MathStyle style = benchStyle();
  // The sources are converted to QString before the loop, so decoding UTF-8 stays out of the
  // measured time.
  std::vector<QString> sources;
  for (const char* tex : kFormulas) sources.push_back(QString::fromUtf8(tex));
  for (auto _ : state) {
    for (const QString& tex : sources) benchmark::DoNotOptimize(MathFormula::typesetUncached(tex, style));
  }
  perFormula(state, kCount);
}
BENCHMARK(BM_FirstLayout_All)->Unit(benchmark::kMicrosecond);

void BM_FirstLayout_Each(benchmark::State& state) {
  const QString tex = QString::fromUtf8(kFormulas[state.range(0)]);
  const MathStyle style = benchStyle();
  for (auto _ : state) benchmark::DoNotOptimize(MathFormula::typesetUncached(tex, style));
  // The argument in the benchmark's name is only an index, so the label shows the first 40
  // characters of the formula.
  state.SetLabel(tex.left(40).toStdString());
}
// DenseRange includes both ends, so the last index is kCount - 1; kCount itself would read past
// the array.
BENCHMARK(BM_FirstLayout_Each)->DenseRange(0, kCount - 1)->Unit(benchmark::kMicrosecond);

void BM_CachedLookup_All(benchmark::State& state) {
  const MathStyle style = benchStyle();
  std::vector<QString> sources;
  for (const char* tex : kFormulas) sources.push_back(QString::fromUtf8(tex));
  // This untimed pass typesets every formula once with the same style, so the loop below repeats
  // requests already made.
  for (const QString& tex : sources) MathFormula::typeset(tex, style);
  for (auto _ : state) {
    for (const QString& tex : sources) benchmark::DoNotOptimize(MathFormula::typeset(tex, style));
  }
  perFormula(state, kCount);
}
BENCHMARK(BM_CachedLookup_All)->Unit(benchmark::kMicrosecond);

void BM_CachedPaint_All(benchmark::State& state) {
  const MathStyle style = benchStyle();
  // Holding the shared pointers keeps the formulas alive and leaves only paint() in the loop, with
  // no lookup.
  std::vector<std::shared_ptr<const MathFormula>> formulas;
  for (const char* tex : kFormulas) formulas.push_back(MathFormula::typeset(QString::fromUtf8(tex), style));
  QImage image(600, 120, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  for (auto _ : state) {
    // Every formula is drawn at the same point and the image is not cleared between passes, so the
    // strokes pile up; only the time matters here, not the picture.
    for (const auto& formula : formulas) formula->paint(painter, QPointF(4, 60));
  }
  perFormula(state, kCount);
}
BENCHMARK(BM_CachedPaint_All)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // QGuiApplication chooses its platform plugin while being constructed, so this must come first.
  // A value already set in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  // The one-off cost of reading the font and its MATH table, paid by the first formula.
  QElapsedTimer timer;
  timer.start();
  MathFormula::typesetUncached(QStringLiteral("x"), benchStyle());
  std::printf("Font load and first formula: %.2f ms\n", timer.nsecsElapsed() / 1e6);

  // Initialize takes the flags it knows out of argv, so whatever is left is reported as
  // unrecognised and ends the run with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
