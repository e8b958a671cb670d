#pragma once

#include <QThreadPool>

// A pool of one thread: its jobs run one at a time, in the order they were given. Made once and
// kept to the process's end, so that a job still running as the program ends has its pool.
inline QThreadPool* newOrderedThread() {
  auto* thread = new QThreadPool;
  thread->setMaxThreadCount(1);
  return thread;
}
