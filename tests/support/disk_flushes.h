#pragma once

// Counts the program's flushes to disk (fsync and fdatasync, which QSaveFile, QSettings and SQLite
// call) by the thread that asked, and can make each one slow, as a busy school hard disk is. The
// program that links disk_flushes.cpp gets these in place of the C library's for every library it
// loads; they forward to the C library's own.

#include <chrono>

namespace disk_flushes {

// From now on, flushes asked on the calling thread count as the watched thread's; the counts start
// again from zero.
void watchThisThread();
// Flushes asked on the watched thread, and on any other thread, since watchThisThread.
int onWatchedThread();
int elsewhere();
// Each flush from now on takes at least this long (zero: as long as the disk takes).
void setDelay(std::chrono::milliseconds delay);

}  // namespace disk_flushes
