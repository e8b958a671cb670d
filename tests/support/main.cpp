// Test main: one offscreen QApplication for the whole executable.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "shell/startup/app_startup.h"
#include "support/case_drain.h"

namespace {

// Many cases share one process, so the time limit that each case had as a process of its own is
// kept here: a case that runs past KELVORA_CASE_TIMEOUT seconds is named and the process ends, so a
// hang costs one case's limit and says where it was. Unset (a test executable run by hand), it is
// the limit most executables have.
class CaseWatchdog : public ::testing::EmptyTestEventListener {
 public:
  explicit CaseWatchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}

  ~CaseWatchdog() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void OnTestStart(const ::testing::TestInfo& info) override {
    std::lock_guard lock(mutex_);
    name_ = std::string(info.test_suite_name()) + "." + info.name();
    deadline_ = std::chrono::steady_clock::now() + limit_;
    running_ = true;
    wake_.notify_all();
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    std::lock_guard lock(mutex_);
    running_ = false;
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      if (!running_) {
        wake_.wait(lock);
        continue;
      }
      const auto deadline = deadline_;
      if (wake_.wait_until(lock, deadline) == std::cv_status::timeout && running_ && deadline_ == deadline &&
          !stopping_) {
        std::fprintf(stderr, "\n[  TIMEOUT ] %s ran past its limit of %lld s\n", name_.c_str(),
                     static_cast<long long>(limit_.count()));
        std::fflush(stderr);
        std::_Exit(1);
      }
    }
  }

  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string name_;
  std::chrono::steady_clock::time_point deadline_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

std::chrono::seconds caseLimit() {
  const int seconds = qEnvironmentVariableIntValue("KELVORA_CASE_TIMEOUT");
  return std::chrono::seconds(seconds > 0 ? seconds : 120);
}

}  // namespace

int main(int argc, char** argv) {
  // Test discovery runs the binary without the test environment, so default it here.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // As the program does: the default media back end lacks its plug-ins here.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  // As the program does at start, so that pages are measured and drawn in the font a student sees.
  useAppFonts();
  // Owned by gtest's listener list; removed before the end so that it stops before main returns.
  auto* watchdog = new CaseWatchdog(caseLimit());
  ::testing::UnitTest::GetInstance()->listeners().Append(watchdog);
  // Told of a case's end before the watchdog is: the case's time limit holds its leftovers too.
  ::testing::UnitTest::GetInstance()->listeners().Append(new CaseDrain);
  const int result = RUN_ALL_TESTS();
  delete ::testing::UnitTest::GetInstance()->listeners().Release(watchdog);
  // Service calls and database statements that a test left running (a sign-out's revoke, a
  // holder's last check) end before the application goes, so that nothing waiting for them is
  // left suspended for ever.
  // Work queued for the next turn of the event loop (a holder's start-up read) runs too, and what
  // that work starts in turn (a reply that stores what it read): until a turn starts nothing.
  finishPendingWork(std::chrono::seconds(10));
  return result;
}
