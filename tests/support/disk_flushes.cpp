/*
 * Stands in front of the C library's fsync and fdatasync: note() counts each call by its thread
 * and sleeps if a delay is set, then the real function runs. The shared state is atomic because
 * flushes may come from several threads at once.
 */
#include "support/disk_flushes.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <thread>

namespace {

std::atomic<pthread_t> watched{};
std::atomic<bool> watching{false};
std::atomic<int> onWatched{0};
std::atomic<int> onOthers{0};
std::atomic<long long> delayMs{0};

void note() {
  if (watching.load() && pthread_equal(pthread_self(), watched.load()))
    ++onWatched;
  else
    ++onOthers;
  if (const long long ms = delayMs.load(); ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

using Flush = int (*)(int);

// RTLD_NEXT searches past this definition, so the wrapper reaches the C library's function instead
// of calling itself.
Flush next(const char* name) { return reinterpret_cast<Flush>(dlsym(RTLD_NEXT, name)); }

}  // namespace

extern "C" int fsync(int fd) {
  static const Flush real = next("fsync");
  note();
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  static const Flush real = next("fdatasync");
  note();
  return real(fd);
}

namespace disk_flushes {

void watchThisThread() {
  watched.store(pthread_self());
  watching.store(true);
  onWatched.store(0);
  onOthers.store(0);
}

int onWatchedThread() { return onWatched.load(); }
int elsewhere() { return onOthers.load(); }
void setDelay(std::chrono::milliseconds delay) { delayMs.store(delay.count()); }

}  // namespace disk_flushes
