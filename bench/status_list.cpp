// How fast a long list page shows: 2,000 rows to the first painted frame (only the rows in view
// are built; target 100 ms), and 22 more rows appended at the end and painted as the next page
// arrives while the student is at the foot of the list (target one frame, 16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "core/common/widgets/furniture/list_action.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/theme/app_theme.h"

#include "widget_bench_main.h"

namespace {

constexpr int kRows = 2000;
constexpr int kPage = 22;

// A list page's window at a student's 1280 x 720 in the light look, rows as the shared list row.
struct ListWindow {
  QWidget window;
  StatusListView* view = new StatusListView;
  QImage frame{1280, 720, QImage::Format_ARGB32_Premultiplied};

  ListWindow() {
    const ThemeData theme = AppTheme::theme(false);
    window.setPalette(theme.palette);
    window.setFont(theme.font);
    window.setStyleSheet(theme.styleSheet);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view);
    view->setRowSpacing(8);
    view->setRowBuilder([](int row) {
      return new ListAction(QStringLiteral("WAEC Mathematics study group %1").arg(row + 1),
                            QStringLiteral("%1 Members").arg(40 + row), [] {});
    });
    window.resize(1280, 720);
  }
  void paint() {
    // Layout requests are posted: send them, then paint once, as the next frame would.
    QApplication::sendPostedEvents();
    window.render(&frame);
  }
};

void BM_TwoThousandRowsToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    auto list = std::make_unique<ListWindow>();
    list->window.show();
    list->view->showRows(kRows, StatusListView::Foot::loading);
    list->paint();
    benchmark::DoNotOptimize(list->view->list()->builtRowCount());
    state.PauseTiming();
    list.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TwoThousandRowsToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_AppendAPageAtTheFoot(benchmark::State& state) {
  ListWindow list;
  list.window.show();
  int rows = kRows;
  list.view->showRows(rows, StatusListView::Foot::loading);
  QScrollBar* bar = list.view->list()->verticalScrollBar();
  bar->setValue(bar->maximum());
  list.paint();
  for (auto _ : state) {
    rows += kPage;
    list.view->showRows(rows, StatusListView::Foot::loading);
    bar->setValue(bar->maximum());  // the student scrolls on into the new rows
    list.paint();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_AppendAPageAtTheFoot)->Unit(benchmark::kMillisecond);

}  // namespace

KELVORA_WIDGET_BENCHMARK_MAIN()
