// How fast a thread shows: a page of 20 comment cards (HTML bodies, one picture each, already in
// the image cache) built and painted into the thread list as the page arrives (target 50 ms), and
// one more page of 20 appended at the foot (target 50 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "core/apis/service_address.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/theme/app_theme.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "support/fake_service.h"
#include "widget_bench_main.h"

namespace {

// The page size used by both runs. Each ThreadWindow prepares 3 * kPage = 60 comments, so the row
// counts given to showRows, 20 and then 40, stay inside that list; a count above 60 would take
// rows.at past its end.
constexpr int kPage = 20;

std::string pictureBytes() {
  QImage image(320, 112, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The author's picture and the attached one share a single address for every index, so one cached
// picture serves all the cards. Only the id, name and answer number differ: index 7 gives id 1007
// and "Member 7".
comments::Comment commentAt(int index, const QString& host) {
  comments::Comment comment;
  comment.id = 1000 + index;
  comment.comment = QStringLiteral(
                        "<p>Answer <b>%1</b>: take <span>x = 2</span> and check the working in "
                        "<a href=\"https://kelvora.ng/notes\">the notes</a>.</p>")
                        .arg(index);
  comment.createdAt = QStringLiteral("06 Dec 2025, 09:46");
  comment.postedBy.displayName = QStringLiteral("Member %1").arg(index);
  comment.postedBy.imageUrl = host + QStringLiteral("/storage/p.png");
  comment.images.append({host + QStringLiteral("/storage/p.png")});
  return comment;
}

struct ThreadWindow {
  QWidget window;
  // Created without a parent; adding it to the column below makes it a child of the window, which
  // then deletes it.
  StatusListView* view = new StatusListView;
  QList<comments::Comment> rows;
  QImage frame{1280, 720, QImage::Format_ARGB32_Premultiplied};

  explicit ThreadWindow(QString host) {
    const ThemeData theme = AppTheme::theme(false);
    window.setPalette(theme.palette);
    window.setFont(theme.font);
    window.setStyleSheet(theme.styleSheet);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(view);
    view->setRowSpacing(12);
    // The builder captures this and reads rows only when a card is built, so it can be set before
    // the list is filled, but showRows must wait until the constructor is done.
    view->setRowBuilder([this](int index) -> QWidget* { return new CommentCard(rows.at(index), nullptr); });
    for (int i = 0; i < 3 * kPage; ++i) rows.append(commentAt(i, host));
    window.resize(1280, 720);
    window.show();
  }
  void paint() {
    // Pending layout requests are delivered first, so the render draws the cards at their final
    // geometry.
    QApplication::sendPostedEvents();
    window.render(&frame);
  }
};

// Member order matters: address reads the base URL of service while it is being initialised, so
// service must be declared first.
struct Service {
  FakeService service;
  ServiceAddress::Override address{QString::fromStdString(service.baseUrl())};
  Service() {
    service.on("GET", "/storage/p.png", FakeReply::text(200, pictureBytes(), "image/png"));
    // The picture goes into the cache once, as after the first thread the student opened.
    ThreadWindow warm(QString::fromStdString(service.baseUrl()));
    warm.view->showRows(kPage, StatusListView::Foot::loading);
    warm.paint();
    QElapsedTimer waited;
    waited.start();
    // Turns the event loop until every picture in the window reports loaded, for at most 3
    // seconds. A window with no NetworkImage children leaves the flag true and ends the wait on
    // the first turn.
    while (waited.elapsed() < 3000) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      bool loaded = true;
      for (NetworkImage* image : warm.window.findChildren<NetworkImage*>())
        loaded = loaded && image->status() == NetworkImage::Status::loaded;
      if (loaded) break;
    }
  }
};

// Built on the first call, since its warm-up window needs a running QApplication. Both benchmarks
// call it ahead of their loops, which keeps the warm-up out of the timings.
Service& service() {
  static Service instance;
  return instance;
}

void BM_TwentyCardsToFirstPaint(benchmark::State& state) {
  const QString host = QString::fromStdString(service().service.baseUrl());
  for (auto _ : state) {
    state.PauseTiming();
    auto thread = std::make_unique<ThreadWindow>(host);
    // Painting the empty window first leaves only the building and painting of the cards to the
    // timed part.
    thread->paint();
    state.ResumeTiming();
    thread->view->showRows(kPage, StatusListView::Foot::loading);
    thread->paint();
    state.PauseTiming();
    thread.reset();
    // Runs the deletions left by the closed window while the clock is paused, so they don't fall
    // into the next iteration's time.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TwentyCardsToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_AppendAPageOfTwenty(benchmark::State& state) {
  const QString host = QString::fromStdString(service().service.baseUrl());
  for (auto _ : state) {
    state.PauseTiming();
    auto thread = std::make_unique<ThreadWindow>(host);
    thread->view->showRows(kPage, StatusListView::Foot::loading);
    QScrollBar* bar = thread->view->list()->verticalScrollBar();
    // Starts at the foot of the first page, where the next one joins.
    bar->setValue(bar->maximum());
    thread->paint();
    state.ResumeTiming();
    // The count is the total, not the increase: 40 keeps the first 20 rows and adds indexes 20 to
    // 39.
    thread->view->showRows(2 * kPage, StatusListView::Foot::loading);
    bar->setValue(bar->maximum());  // the student scrolls on into the new cards
    thread->paint();
    state.PauseTiming();
    thread.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppendAPageOfTwenty)->Unit(benchmark::kMillisecond);

}  // namespace

KELVORA_WIDGET_BENCHMARK_MAIN();
