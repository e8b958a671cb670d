#pragma once

#include <QString>
#include <memory>

class QLockFile;

// The lock file that says which copy of the program holds a user's data folder.
//
// Only a live copy keeps it: the holder keeps a kernel lock (flock) on the file for as long as it
// runs, and the kernel lets go of that lock however the copy ends (a crash, a kill, a power cut).
// So whatever stands in the lock's place without that lock is stale and taken over: a file left by
// a copy that ended, an empty one a power cut left, an unreadable or garbled one, a folder of that
// name (moved aside when something is in it). Where the file system keeps no such locks, the file's
// own words decide: it is live only while it names a running process of this user on this
// computer, or names another computer, which cannot be asked.
//
// The lock appears whole: its words are written into a file of its own that is then linked into
// the lock's place, so that no other start ever reads it half written. Nothing waits for the disk
// (no flush): after a power cut a lock may be found empty, and empty is stale.
class InstanceLock {
 public:
  enum class Outcome { held, busy, failed };

  // Who the lock names, as read from it.
  struct Holder {
    qint64 pid = 0;  // 0: it names none
    QString host;    // empty: this computer, or not said
  };

  explicit InstanceLock(QString path);
  // Lets go of the lock: the file is removed, as long as it is still this copy's.
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Held: this copy holds the lock now (or held it already). Busy: a live copy holds it (holder()
  // says what the lock names). Failed: no lock can be made there (error() gives the errno).
  Outcome take();
  bool isHeld() const;

  QString path() const { return path_; }
  Holder holder() const { return holder_; }
  int error() const { return error_; }
  // After failed: whether something stood in the lock's place that could not be taken away.
  bool blocked() const { return blocked_; }

 private:
  QString path_;
  Holder holder_;
  int error_ = 0;
  bool blocked_ = false;
#ifdef Q_OS_UNIX
  enum class Verdict { live, cleared, stuck };
  int place();
  Verdict judge();
  Verdict clear(bool folder);

  int fd_ = -1;
#else
  std::unique_ptr<QLockFile> file_;
#endif
};
