// How long 50 question cards' worth of maths text take to build and lay out at a fixed width:
// question, five options and explanation on every card, a passage on every fifth, a table on
// every tenth; about 360 MathText views. "Fresh" gives every formula numbers of its own, so
// nothing comes from the formula cache; "repeated" builds the same cards again. Last, one
// typewriter frame (16 more characters, parsed, rebuilt and laid out) of a long AI explanation,
// measured over the whole text.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <memory>

#include "features/test/presentation/widgets/academic_text/typewriter_academic_text_display.h"
#include "features/test/presentation/widgets/math_text/math_text.h"

#include "widget_bench_main.h"

namespace {

constexpr int kCards = 50;
constexpr int kWidth = 700;

struct CardTexts {
  QString passage, question, explanation;
  QStringList options;
};

// The texts of card `n`; `salt` changes the numbers in every formula.
CardTexts card(int n, int salt) {
  const QString a = QString::number(n + salt * kCards + 2);
  const QString b = QString::number((n * 7 + salt) % 19 + 3);
  CardTexts texts;
  if (n % 5 == 0) {
    texts.passage = "<p>Read the passage and answer the question. A car of mass \\(m = " + a +
                    "\\,\\text{kg}\\) starts from rest and moves along a straight road. Its velocity after "
                    "\\(t\\) seconds is given by \\(v(t) = " +
                    b +
                    "t^2 - 2t\\) metres per second, and the road "
                    "rises at an angle \\(\\theta\\) where \\(\\sin\\theta = \\frac{1}{" +
                    b +
                    "}\\). Friction and air "
                    "resistance are neglected throughout, and \\(g = 10\\,\\text{m/s}^2\\).</p>";
  }
  texts.question = "<p>Find the value of \\(x\\) for which \\(\\frac{" + a + "x + 1}{x - " + b + "} = \\sqrt{" + a +
                   "}\\) and state the acceleration at \\(t = " + b + "\\,\\text{s}\\).</p>";
  if (n % 10 == 0) {
    texts.question +=
        "<table><tr><th>Time (s)</th><th>0</th><th>1</th><th>2</th><th>3</th></tr>"
        "<tr><td>Velocity \\(v\\)</td><td>0</td><td>" +
        a + "</td><td>" + b + "</td><td>\\(\\frac{" + a + "}{2}\\)</td></tr></table>";
  }
  for (int i = 0; i < 5; ++i) {
    const QString k = QString::number(n * 5 + i + salt * 1000);
    switch (i) {
      case 0: texts.options << "\\(" + k + "\\,\\text{m/s}^2\\)"; break;
      case 1: texts.options << "<p>\\(x = \\frac{" + k + "}{" + b + "}\\)</p>"; break;
      case 2: texts.options << "\\(\\sqrt[3]{" + k + "} + \\pi\\)"; break;
      case 3: texts.options << "<p>None of the above, since \\(" + k + " &gt; " + a + "\\)</p>"; break;
      default: texts.options << "\\(\\begin{bmatrix} " + k + " &amp; 0 \\\\ 0 &amp; " + b + " \\end{bmatrix}\\)"; break;
    }
  }
  texts.explanation = "<p>Differentiate: \\(a = \\frac{dv}{dt} = " + QString::number(2 * b.toInt()) +
                      "t - 2\\). At \\(t = " + b + "\\) this gives \\(a = " + a +
                      "\\,\\text{m/s}^2\\). Then \\(\\sum_{i=1}^{n} i = \\frac{n(n+1)}{2}\\) and "
                      "\\(\\lim_{x \\to 0} \\frac{\\sin x}{x} = 1\\) complete the working.</p>";
  return texts;
}

// Builds the 50 cards in one column and lays them out at the fixed width; returns the views.
int buildCards(QWidget& page, int salt) {
  auto* column = new QVBoxLayout(&page);
  int views = 0;
  const QColor ink(0x14, 0x14, 0x19), inkDark(0xE9, 0xE9, 0xED);
  for (int n = 0; n < kCards; ++n) {
    const CardTexts texts = card(n, salt);
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    if (!texts.passage.isEmpty()) {
      layout->addWidget(new MathText(texts.passage, ink, inkDark, 600, 1000 + n));
      ++views;
    }
    layout->addWidget(new MathText(texts.question, ink, inkDark, 600, 1000 + n));
    for (const QString& option : texts.options) layout->addWidget(new MathText(option, ink, inkDark, 500, 1000 + n));
    layout->addWidget(new MathText(texts.explanation, ink, inkDark, 500, 1000 + n));
    views += 7;
    column->addWidget(box);
  }
  page.resize(kWidth, page.heightForWidth(kWidth));
  column->activate();
  return views;
}

void BM_FiftyCardsFresh(benchmark::State& state) {
  int salt = 1;
  int views = 0;
  for (auto _ : state) {
    auto page = std::make_unique<QWidget>();
    views = buildCards(*page, ++salt);
    benchmark::DoNotOptimize(page->height());
    state.PauseTiming();  // tearing the cards down is not part of showing them
    page.reset();
    state.ResumeTiming();
  }
  state.counters["views"] = views;
}
BENCHMARK(BM_FiftyCardsFresh)->Unit(benchmark::kMillisecond);

void BM_FiftyCardsRepeated(benchmark::State& state) {
  {
    QWidget warm;
    buildCards(warm, 0);
  }
  for (auto _ : state) {
    auto page = std::make_unique<QWidget>();
    buildCards(*page, 0);
    benchmark::DoNotOptimize(page->height());
    state.PauseTiming();
    page.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FiftyCardsRepeated)->Unit(benchmark::kMillisecond);

// An explanation of about 2300 characters: headers, paragraphs with inline maths, lists,
// display maths.
QString explanation() {
  QString text;
  for (int i = 0; i < 8; ++i) {
    text += QString(
                "## Step %1\nWe differentiate **term by term**: $\\frac{d}{dx} x^%1 = %1x^{%2}$, and "
                "the constant term vanishes, so the *slope* at \\(x = %1\\) follows at once from the "
                "rule.\nThis continues the same paragraph with `code` and ~~noise~~.\n\n"
                "- first point $a_%1$\n- second point\n\n$$\n\\int_0^%1 x^2\\,dx\n$$\n\n")
                .arg(i + 2)
                .arg(i + 1);
  }
  return text;
}

void BM_TypewriterFrame(benchmark::State& state) {
  const QString text = explanation();
  qint64 now = 0;
  auto view = std::make_unique<TypewriterAcademicTextDisplay>(text, std::chrono::milliseconds(1), true, [] {});
  view->setClock([&now] { return now; });
  view->resize(kWidth, 600);
  view->show();
  QCoreApplication::processEvents();  // the first frame starts typing
  for (auto _ : state) {
    now += TypewriterAcademicTextDisplay::kFrameMs;
    view->advance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!view->isTyping()) {
      state.PauseTiming();
      now = 0;
      view = std::make_unique<TypewriterAcademicTextDisplay>(text, std::chrono::milliseconds(1), true, [] {});
      view->setClock([&now] { return now; });
      view->resize(kWidth, 600);
      view->show();
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
  }
  state.counters["chars"] = text.size();
}
BENCHMARK(BM_TypewriterFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

KELVORA_WIDGET_BENCHMARK_MAIN()
