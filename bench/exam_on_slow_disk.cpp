// A student's exam on a slow disk, in the whole program in-process against the demo service: every
// flush to disk (fsync, fdatasync: SQLite's commits, QSaveFile, QSettings) takes 300 ms from the
// program's start on, as on a busy school hard disk. The program starts as a guest, the member
// signs in from the sidebar's sheet, sets up a JAMB practice of English, Mathematics, Physics and
// Chemistry from the demo bank, signs the class's system user in (which starts the exam), answers
// the first question and submits, up to the result page with its score. For each step it notes
// the window's longest turn (the longest time its event loop went without a turn, from the press
// to one second after what the student waits for has shown), how long the student waited, and
// the flushes the window's thread and the other threads asked for meanwhile. Targets: the longest
// turn far under one flush, and no flush on the window's thread.
//
//   build-release/bench_exam_on_slow_disk [--flush-ms 300] [--data tools/fake_service/data]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "demo_program.h"
#include "e2e/exam_steps.h"
#include "features/system_user/data/datasources/local_system_user_datasources_impl.h"
#include "runner.h"
#include "support/disk_flushes.h"
#include "ui_stall_probe.h"

namespace {

using namespace exam_steps;

// A slow disk makes every step slower: these waits only name a hang.
constexpr int kWait = 120000;
// What a step brings after what the student waits for has shown (the page's loads, its pictures).
constexpr int kTailMs = 1000;

const QString kSystemUser = QStringLiteral("tola");
const QString kSystemPassword = QStringLiteral("exam-hall-7");

struct Step {
  qint64 longestMs = 0;
  qint64 waitedMs = 0;
  int flushesHere = 0;
  int flushesElsewhere = 0;
  bool reached = false;
};

// Presses, then waits until `reached` holds, and one second more.
Step measure(const std::function<void()>& press, const std::function<bool()>& reached) {
  UiStallProbe probe;
  QElapsedTimer clock;
  const int here = disk_flushes::onWatchedThread();
  const int elsewhere = disk_flushes::elsewhere();
  probe.start();
  clock.start();
  press();
  Step step;
  step.reached = QTest::qWaitFor(reached, kWait);
  step.waitedMs = clock.elapsed();
  QTest::qWait(kTailMs);
  probe.stop();
  step.longestMs = probe.longestMs();
  step.flushesHere = disk_flushes::onWatchedThread() - here;
  step.flushesElsewhere = disk_flushes::elsewhere() - elsewhere;
  return step;
}

void report(const char* what, const Step& step) {
  std::printf("%-58s longest turn %5lld ms; waited %6lld ms; flushes on the window's thread %2d, elsewhere %3d%s\n",
              what, static_cast<long long>(step.longestMs), static_cast<long long>(step.waitedMs), step.flushesHere,
              step.flushesElsewhere, step.reached ? "" : " (never came)");
  std::fflush(stdout);
}

QWidget* window() { return program_steps::visibleMainWindow(); }

bool failed(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  return false;
}

// The student's road from the guest's home to the exam's result; false where it stopped.
bool walk(QWidget* shown) {
  if (!fillMemberSignIn(shown, QStringLiteral("ada"), QStringLiteral("demo1234"), kWait))
    return failed("the member's sign-in sheet did not show");
  const Step signIn = measure([shown] { clickNamed(shown, QStringLiteral("loginButton"), kWait); },
                              [shown] { return memberSignedIn(shown); });
  report("sign-in: \"Login\" to the member's frame", signIn);
  if (!signIn.reached) return false;

  const QStringList subjects{QStringLiteral("Mathematics"), QStringLiteral("Physics"), QStringLiteral("Chemistry")};
  if (!setUpJambPractice(shown, subjects, kSystemUser, kSystemPassword, kWait))
    return failed("the JAMB practice could not be set up");
  const Step examStart = measure(
      [shown] {
        clickNamed(shownNamed(shown, QStringLiteral("loginToSystemUserModal")), QStringLiteral("loginButton"), kWait);
      },
      [shown] { return examOnShow(shown); });
  report("exam start: the system user's sign-in to the first question", examStart);
  if (!examStart.reached) return false;

  bool answered = false;
  const Step answer = measure([&answered, shown] { answered = answerFirstOption(shown, kWait); }, [] { return true; });
  report("an answer: the first option clicked", answer);
  if (!answered) return failed("the answer was not counted");
  if (!openSubmitSheet(shown, kWait)) return failed("the submit sheet did not show");
  const Step submit = measure(
      [shown] {
        clickNamed(shownNamed(shown, QStringLiteral("submitModal")), QStringLiteral("submitTestButton"), kWait);
      },
      [shown] { return resultOnShow(shown); });
  report("submit: \"Submit\" to the result page with its score", submit);
  return submit.reached;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = "tools/fake_service/data";
  int flushMs = 300;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--data")
      data = argv[++i];
    else if (std::string(argv[i]) == "--flush-ms")
      flushMs = std::max(0, std::atoi(argv[++i]));
  }
  data = std::filesystem::absolute(data).string();

  QTemporaryDir home;
  demo_program::useOwnFolders(home);
  QApplication application(argc, argv);
  demo_program::DemoService demo(data, demo_program::Start::asGuest);
  if (!demo.ready()) return 1;
  {
    // The class's system account, as the system-users page leaves it, at the disk's own speed.
    LocalSystemUserDatasourcesImpl users(std::make_shared<Database>(connect()));
    awaitTask(users.createSystemUser(QStringLiteral("Tola"), QStringLiteral("Adeyemi"), kSystemUser, kSystemPassword));
  }

  disk_flushes::watchThisThread();
  disk_flushes::setDelay(std::chrono::milliseconds(flushMs));
  std::printf("every flush to disk takes %d ms from the program's start on\n", flushMs);
  bool walked = false;
  QElapsedTimer sinceStart;
  sinceStart.start();
  QTimer::singleShot(0, [&] {
    std::printf("%-58s %5lld ms before the event loop's first turn\n", "the program's start",
                static_cast<long long>(sinceStart.elapsed()));
    const Step start = measure(
        [] {},
        [] { return window() && program_steps::shownSidebarEntry(window(), QStringLiteral("JAMB CBT Simulator")); });
    report("start: the guest's home with its sidebar", start);
    if (start.reached && window())
      walked = walk(window());
    else
      std::fprintf(stderr, "the window did not show\n");
    std::printf("flushes on the window's thread in all: %d, elsewhere: %d\n", disk_flushes::onWatchedThread(),
                disk_flushes::elsewhere());
    std::fflush(stdout);
    // The window closes at the disk's own speed.
    disk_flushes::setDelay(std::chrono::milliseconds(0));
    if (QWidget* open = window()) open->close();
  });
  const int status = RunRunner();
  return status == 0 && walked ? 0 : 1;
}
