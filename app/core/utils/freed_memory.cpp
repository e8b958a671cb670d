#include "core/utils/freed_memory.h"

#include <QThreadPool>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#elif defined(_WIN32)
#include <malloc.h>
#endif

namespace freed_memory {
// Long enough for the pages' deferred deletions to have run, a new page's first lists to have
// come, and a burst of navigations to end.
constexpr int kSettleMs = 2000;
}  // namespace freed_memory

void releaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#elif defined(_WIN32)
  _heapmin();
#endif
}

void mergeFreedBlocksAtOnce() {
#if defined(__GLIBC__)
  // No "fast" bins: the threshold of blocks kept aside unmerged is 0 bytes.
  static const bool set = mallopt(M_MXFAST, 0) == 1;
  Q_UNUSED(set);
#endif
}

void releaseFreedMemorySoon() {
  static QTimer* timer = [] {
    auto* settle = new QTimer;
    settle->setSingleShot(true);
    settle->setInterval(freed_memory::kSettleMs);
    // Trimming walks the whole heap: a few milliseconds the UI thread need not wait.
    QObject::connect(settle, &QTimer::timeout,
                     [] { QThreadPool::globalInstance()->start([] { releaseFreedMemory(); }); });
    return settle;
  }();
  timer->start();
}
