// What the program keeps of the pages a student leaves, and how long its history grows: the whole
// program in-process against the demo service, signed in as the demo member, walks from Home to
// Chat and back by the sidebar 200 times (after two to warm up) at a student's pace, one page a
// second, and prints its resident memory (VmRSS) and the router's history length after the first
// round trip and after 50, 100 and 200, with the live widgets. Each figure is taken once the visit
// is over (no request to the service for 3 s). Target: every later figure within 10 % of the
// first, for the pages left behind give their memory back, and the history no longer than after
// the first round trip.
//
//   build-release/bench_home_chat_round_trips [--data tools/fake_service/data] [--round-trips 200]
//                                             [--page-ms 1000]
//
// --page-ms is the least time a page stays on show before the next tap (from tap to tap); a
// shorter one walks faster than a student. Figures are taken at 50, 100 and 200 round trips when
// the walk gets there, and at its end.
//
// It starts the program as the end-to-end tests do, so it sits in the build folder beside
// data/app.so. A build without tests reads the demo service's own addresses: it then serves on
// 127.0.0.1:8765 and 8766, which must be free.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "core/router/app_router.h"
#include "demo_program.h"
#include "runner.h"

namespace {

using namespace program_steps;

constexpr int kStartWait = 60000;
constexpr int kPageWait = 30000;
// Round trips before the first figure: the first ones fill what the program keeps for its whole
// run (fonts, style sheets, the pictures' cache, the holders' lists).
constexpr int kWarmUpTrips = 2;
// The least time a page stays on show, from tap to tap: a student reads before tapping again.
constexpr int kStudentPageMs = 1000;
// The round trips after which a figure is taken (and after the last).
constexpr int kFigureTrips[] = {1, 50, 100, 200};

// Taps the sidebar entry, waits for its page, then lets the page stay on show until `pageMs` have
// passed since the tap. A student's next tap comes through the event loop, which has run in
// between: the page is drawn and the pages left behind are deleted. The wait for the page returns
// without running the loop when the page shows at once, so without the pause the walk would
// measure dropped pages that no student's program keeps.
bool tap(QWidget* window, const QString& entry, const QString& location, int pageMs) {
  QElapsedTimer onShow;
  onShow.start();
  const bool shown = visitBySidebar(window, entry, location, kPageWait);
  QTest::qWait(std::max(1, pageMs - static_cast<int>(onShow.elapsed())));
  return shown;
}

// A figure of this process's memory in KiB from /proc/self/status ("VmRSS", "RssAnon", ...).
long statusKiB(const QByteArray& field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
  return -1;
}
long residentKiB() { return statusKiB("VmRSS"); }

int countOf(QWidget* window, const char* className) {
  int count = 0;
  for (QWidget* widget : window->findChildren<QWidget*>())
    if (qstrcmp(widget->metaObject()->className(), className) == 0) ++count;
  return count;
}

// Waits until the visit is over: nothing asked of the service for a while (the page's lists and
// pictures have come, so what the first visit fills is in the first figure), and the pages left
// have gone and the program has given their memory back (2 s after the router's last change).
void settle(const FakeService& service) {
  constexpr int kQuietMs = 3000;
  constexpr int kMostMs = 30000;
  QElapsedTimer waited;
  waited.start();
  std::size_t seen = service.requestCount();
  QElapsedTimer quiet;
  quiet.start();
  while (quiet.elapsed() < kQuietMs && waited.elapsed() < kMostMs) {
    QTest::qWait(100);
    if (service.requestCount() != seen) {
      seen = service.requestCount();
      quiet.restart();
    }
  }
}

void report(const char* when, long kib, long firstKiB, QWidget* window) {
  const double change = firstKiB > 0 ? 100.0 * double(kib - firstKiB) / double(firstKiB) : 0.0;
  AppRouter* router = programRouter(window);
  std::printf(
      "%-22s resident %7.1f MiB (%+6.1f %%; anonymous %.1f, files %.1f, shared %.1f), %5lld widgets, %d frames, "
      "%d chat hubs, history %d pages\n",
      when, double(kib) / 1024.0, change, double(statusKiB("RssAnon")) / 1024.0, double(statusKiB("RssFile")) / 1024.0,
      double(statusKiB("RssShmem")) / 1024.0, static_cast<long long>(QApplication::allWidgets().size()),
      countOf(window, "DesktopMainPage"), countOf(window, "ChatPageDesktop"), router ? router->depth() : 0);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = "tools/fake_service/data";
  int roundTrips = 200;
  int pageMs = kStudentPageMs;
  // Other arguments (the benchmark filters scripts/bench hands every program) are not ours.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--data")
      data = argv[++i];
    else if (std::string(argv[i]) == "--round-trips")
      roundTrips = std::max(2, std::atoi(argv[++i]));
    else if (std::string(argv[i]) == "--page-ms")
      pageMs = std::max(0, std::atoi(argv[++i]));
  }
  data = std::filesystem::absolute(data).string();

  // The program's home, data and cache folders in a folder of their own.
  QTemporaryDir home;
  demo_program::useOwnFolders(home);
  QApplication application(argc, argv);
  demo_program::DemoService demo(data);
  if (!demo.ready()) return 1;
  const FakeService& service = demo.service();

  bool walked = false;
  QTimer::singleShot(0, [&] {
    QWidget* window = nullptr;
    if (QTest::qWaitFor([&] { return (window = visibleMainWindow()) != nullptr; }, kStartWait) &&
        QTest::qWaitFor([&] { return demo_program::memberUnlocked(window, QStringLiteral("Chat")); }, kStartWait)) {
      std::printf("Home -> Chat -> Home by the sidebar, %d round trips after %d to warm up, %d ms a page at least\n",
                  roundTrips, kWarmUpTrips, pageMs);
      long first = 0;
      walked = true;
      for (int trip = 1 - kWarmUpTrips; trip <= roundTrips && walked; ++trip) {
        walked = tap(window, QStringLiteral("Chat"), QStringLiteral("/chats"), pageMs) &&
                 tap(window, QStringLiteral("Home"), QStringLiteral("/main/0"), pageMs);
        if (!walked) break;
        if (trip == roundTrips || std::ranges::find(kFigureTrips, trip) != std::end(kFigureTrips)) {
          settle(service);
          const long kib = residentKiB();
          if (trip == 1) first = kib;
          const std::string when =
              trip == 1 ? std::string("after the first visit") : "after " + std::to_string(trip) + " round trips";
          report(when.c_str(), kib, first, window);
        }
      }
      if (!walked) std::fprintf(stderr, "a page did not show\n");
    } else {
      std::fprintf(stderr, "the member's main frame did not show\n");
    }
    if (QWidget* open = visibleMainWindow()) open->close();
  });
  const int status = RunRunner();
  return status == 0 && walked ? 0 : 1;
}
