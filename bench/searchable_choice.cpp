// How long one keystroke in a searchable choice list takes over 1,000 choices: the rows narrowed
// (case-blind substring, or the caller's own test), the list view told, and the list painted once
// into a frame as the screen would show it. The target is one frame, 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>

#include "core/common/widgets/choice/searchable_choice_list.h"
#include "core/common/widgets/choice/searchable_choice_sheet.h"

#include "widget_bench_main.h"

namespace {

constexpr int kChoices = 1000;

// Names of a realistic spread: the countries, then made-up institutions, to 1,000 rows.
QList<ChoiceItem> choices() {
  QList<ChoiceItem> rows = countryChoices();
  const QStringList words = {"Federal", "State",     "University", "College", "Polytechnic",
                             "of",      "Education", "Technology", "Lagos",   "Ibadan",
                             "Kano",    "Enugu",     "Accra",      "Science", "Agriculture"};
  for (int i = 0; rows.size() < kChoices; ++i) {
    QString name;
    for (int w = 0; w < 4; ++w) name += words.at((i * (w + 3) + w * 7) % words.size()) + QLatin1Char(' ');
    name += QString::number(i);
    rows.append(ChoiceItem{QString::number(i), name, {}, {}, QStringLiteral("+%1").arg(i % 999)});
  }
  return rows;
}

// Types "south", then deletes it again, one key per iteration.
void BM_ChoiceKeystroke(benchmark::State& state) {
  const bool callersTest = state.range(0) == 1;
  SearchableChoiceList list(QStringLiteral("Start typing to search"));
  list.resize(640, 500);
  list.setFavourites({"NG", "GH"});
  if (callersTest) list.setMatcher(countryMatches);
  list.setRows(choices());
  list.show();
  QApplication::processEvents();
  QImage frame(list.size(), QImage::Format_ARGB32_Premultiplied);
  const QStringList typed = {"s", "so", "sou", "sout", "south", "sout", "sou", "so", "s", ""};
  int step = 0;
  qsizetype shown = 0;
  for (auto _ : state) {
    list.setQuery(typed.at(step++ % typed.size()));
    QApplication::sendPostedEvents();
    QPainter painter(&frame);
    list.render(&painter);
    painter.end();
    shown += list.listView()->model()->rowCount();
  }
  benchmark::DoNotOptimize(shown);
  state.counters["rows"] = kChoices;
}

// The narrowing alone, without the view: what a keystroke costs before anything is drawn.
void BM_ChoiceFilter(benchmark::State& state) {
  ChoiceFilter filter;
  filter.setFavourites({"NG", "GH"});
  filter.setRows(choices());
  const QStringList typed = {"s", "so", "sou", "sout", "south", "sout", "sou", "so", "s", ""};
  int step = 0;
  for (auto _ : state) {
    filter.apply(typed.at(step++ % typed.size()));
    benchmark::DoNotOptimize(filter.visible().size());
  }
}

}  // namespace

BENCHMARK(BM_ChoiceFilter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChoiceKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

KELVORA_WIDGET_BENCHMARK_MAIN()
