// Opening Home as a student meets it: the whole program in-process against the demo service, on
// the platform it is given (xcb under Xvfb: bench/home_opening.sh), signed in as the demo member,
// goes from Chat to Home by the sidebar again and again once a few visits have put the pictures
// in the cache. For each opening it notes the window's longest turn (the longest time its event
// loop went without a turn, from the tap to 1.5 s after it: the page, then the lists and pictures
// its loads bring) and the CPU time the window's thread spent in that while, less what it spends
// idle. Target: the longest turn under 50 ms.
//
// It also watches the window's first frames as the X server shows them: the colour at the
// window's centre when it first shows, and when the splash's colours come. Target: the splash's
// colours in the first frame.
//
//   build-release/bench_home_opening [--data tools/fake_service/data] [--openings 20]
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_program.h"
#include "runner.h"
#include "ui_stall_probe.h"

namespace {

using namespace program_steps;

constexpr int kStartWait = 60000;
constexpr int kPageWait = 30000;
constexpr int kWarmUpTrips = 3;
// What one opening brings: the page, then its lists and pictures as its loads answer.
constexpr int kOpeningMs = 1500;
// The least time a page stays on show before the next tap.
constexpr int kStudentPageMs = 1000;

qint64 threadCpuUs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The brand gradient is red; the window's default face is grey.
bool splashColoured(const QColor& colour) { return colour.red() > 150 && colour.green() < 130 && colour.blue() < 130; }

// Samples the window's centre on the screen every millisecond until the splash's colours show.
class FirstFrames : public QObject {
 public:
  FirstFrames() {
    clock_.start();
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(1);
    connect(&tick_, &QTimer::timeout, this, [this] { sample(); });
    tick_.start();
  }

  void report() const {
    if (shownMs_ < 0) {
      std::printf("first frame: the window never showed\n");
    } else {
      std::printf("first frame: %s at %lld ms after start; the splash's colours ", qPrintable(first_.name()),
                  static_cast<long long>(shownMs_));
      if (splashMs_ < 0)
        std::printf("never came\n");
      else
        std::printf("at %lld ms (%lld ms after the first frame)\n", static_cast<long long>(splashMs_),
                    static_cast<long long>(splashMs_ - shownMs_));
    }
    std::fflush(stdout);
  }

 private:
  void sample() {
    if (clock_.elapsed() > 20000) {
      tick_.stop();
      return;
    }
    QWidget* window = visibleMainWindow();
    if (!window || !window->windowHandle() || !window->windowHandle()->isExposed()) return;
    const QRect inner = window->rect();
    const QImage pixel =
        window->screen()->grabWindow(window->winId(), inner.center().x(), inner.center().y(), 1, 1).toImage();
    if (pixel.isNull()) return;
    const QColor colour = pixel.pixelColor(0, 0);
    if (shownMs_ < 0) {
      shownMs_ = clock_.elapsed();
      first_ = colour;
    }
    if (splashColoured(colour)) {
      splashMs_ = clock_.elapsed();
      tick_.stop();
    }
  }

  QElapsedTimer clock_;
  QTimer tick_;
  qint64 shownMs_ = -1;
  qint64 splashMs_ = -1;
  QColor first_;
};

struct Opening {
  qint64 longestMs = 0;
  qint64 busyUs = 0;
};

// Taps the entry and lets the page stay on show for `pageMs` since the tap, as a student does.
Opening open(QWidget* window, const QString& entry, const QString& location, int pageMs, bool* shown) {
  UiStallProbe probe;
  QElapsedTimer onShow;
  const qint64 cpu = threadCpuUs();
  probe.start();
  onShow.start();
  *shown = visitBySidebar(window, entry, location, kPageWait);
  QTest::qWait(std::max(1, pageMs - static_cast<int>(onShow.elapsed())));
  probe.stop();
  return {probe.longestMs(), threadCpuUs() - cpu};
}

// What the window's thread spends in the same while with nothing to do but the probe's ticks.
qint64 idleUs(int ms) {
  UiStallProbe probe;
  const qint64 cpu = threadCpuUs();
  probe.start();
  QTest::qWait(ms);
  probe.stop();
  return threadCpuUs() - cpu;
}

qint64 median(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = "tools/fake_service/data";
  int openings = 20;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--data")
      data = argv[++i];
    else if (std::string(argv[i]) == "--openings")
      openings = std::max(1, std::atoi(argv[++i]));
  }
  data = std::filesystem::absolute(data).string();

  QTemporaryDir home;
  demo_program::useOwnFolders(home);
  QApplication application(argc, argv);
  demo_program::DemoService demo(data);
  if (!demo.ready()) return 1;

  FirstFrames frames;
  bool walked = false;
  QTimer::singleShot(0, [&] {
    QWidget* window = nullptr;
    if (QTest::qWaitFor([&] { return (window = visibleMainWindow()) != nullptr; }, kStartWait) &&
        QTest::qWaitFor([&] { return demo_program::memberUnlocked(window, QStringLiteral("Chat")); }, kStartWait)) {
      frames.report();
      walked = true;
      std::vector<qint64> longest;
      std::vector<qint64> busy;
      for (int trip = 1 - kWarmUpTrips; trip <= openings && walked; ++trip) {
        bool shown = false;
        open(window, QStringLiteral("Chat"), QStringLiteral("/chats"), kStudentPageMs, &shown);
        walked = shown;
        if (!walked) break;
        const Opening opening = open(window, QStringLiteral("Home"), QStringLiteral("/main/0"), kOpeningMs, &shown);
        walked = shown;
        if (trip > 0) {
          longest.push_back(opening.longestMs);
          busy.push_back(opening.busyUs);
        }
      }
      if (walked) {
        const qint64 idle = idleUs(kOpeningMs);
        std::printf(
            "opening Home from Chat by the sidebar, %d times after %d to warm up: the window's longest turn median "
            "%lld ms, worst %lld ms; its thread busy median %.1f ms, worst %.1f ms in the %d ms after the tap\n",
            openings, kWarmUpTrips, static_cast<long long>(median(longest)),
            static_cast<long long>(*std::max_element(longest.begin(), longest.end())),
            double(median(busy) - idle) / 1000.0, double(*std::max_element(busy.begin(), busy.end()) - idle) / 1000.0,
            kOpeningMs);
        std::fflush(stdout);
      } else {
        std::fprintf(stderr, "a page did not show\n");
      }
    } else {
      std::fprintf(stderr, "the member's main frame did not show\n");
    }
    if (QWidget* open = visibleMainWindow()) open->close();
  });
  const int status = RunRunner();
  return status == 0 && walked ? 0 : 1;
}
