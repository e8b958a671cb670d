#include "core/startup/instance_lock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#endif

namespace {

#ifdef Q_OS_UNIX

// The words of a lock: the process, the program, the computer and that computer's boot, one a
// line (the form other lock files of Qt programs use too).
struct Words {
  InstanceLock::Holder holder;
  QByteArray boot;
};

Words readWords(const QByteArray& text) {
  const QList<QByteArray> lines = text.split('\n');
  Words words;
  bool number = false;
  const qint64 pid = lines.value(0).trimmed().toLongLong(&number);
  if (!number || pid <= 0 || lines.size() < 3) return words;
  words.holder.pid = pid;
  words.holder.host = QString::fromUtf8(lines.value(2).trimmed()).left(256);
  words.boot = lines.value(4).trimmed();
  return words;
}

QByteArray lockWords() {
  return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
         QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
         QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() +
         '\n';
}

bool writeAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += wrote;
  }
  return true;
}

QByteArray readSome(int fd) {
  QByteArray bytes(4096, Qt::Uninitialized);
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += got;
  }
  bytes.truncate(done);
  return bytes;
}

// Holds the new file `fd` and writes the lock's words into it; 0, or the errno (the file closed and
// removed then).
int holdAndWrite(int fd, const QByteArray& name) {
  // Held before it stands in the lock's place: no start finds it unheld while this copy runs.
  ::flock(fd, LOCK_EX | LOCK_NB);
  if (writeAll(fd, lockWords())) return 0;
  const int error = errno ? errno : EIO;
  ::close(fd);
  ::unlink(name.constData());
  return error;
}

bool sameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Where the file system keeps no kernel locks: whether the words name a running process of this
// user on this computer, since this boot.
bool namesLiveCopy(const Words& words) {
  if (words.holder.pid <= 0 || words.holder.pid > std::numeric_limits<pid_t>::max()) return false;
  if (!words.holder.host.isEmpty() && words.holder.host != QSysInfo::machineHostName()) return false;
  if (!words.boot.isEmpty() && words.boot != QSysInfo::bootUniqueId()) return false;
  const auto pid = static_cast<pid_t>(words.holder.pid);
  // Another user's process answers "not permitted": no copy of this user's.
  if (::kill(pid, 0) != 0) return false;
  struct stat process {};
  const QByteArray proc = "/proc/" + QByteArray::number(words.holder.pid);
  return ::stat(proc.constData(), &process) != 0 || process.st_uid == ::getuid();
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

#endif

}  // namespace

InstanceLock::InstanceLock(QString path) : path_(std::move(path)) {}

#ifdef Q_OS_UNIX

InstanceLock::~InstanceLock() {
  if (fd_ < 0) return;
  // Removed only while it is still this copy's (no other start takes over a lock that is held).
  struct stat mine {
  }, there{};
  const QByteArray path = QFile::encodeName(path_);
  if (::fstat(fd_, &mine) == 0 && ::lstat(path.constData(), &there) == 0 && sameFile(mine, there))
    ::unlink(path.constData());
  ::close(fd_);
}

bool InstanceLock::isHeld() const { return fd_ >= 0; }

InstanceLock::Outcome InstanceLock::take() {
  if (fd_ >= 0) return Outcome::held;
  error_ = 0;
  blocked_ = false;
  // A few rounds: a stale lock taken away, or another start's that came and went meanwhile.
  for (int round = 0; round < 5; ++round) {
    const int placed = place();
    if (placed == 0) return Outcome::held;
    if (placed != EEXIST) {
      error_ = placed;
      return Outcome::failed;
    }
    switch (judge()) {
      case Verdict::live: return Outcome::busy;
      case Verdict::stuck: return Outcome::failed;
      case Verdict::cleared: break;
    }
  }
  // Other starts keep putting their lock there: one of them is the first copy.
  return Outcome::busy;
}

// Puts this copy's lock in place whole and held; 0, or the errno (EEXIST: something is there).
int InstanceLock::place() {
  const QByteArray path = QFile::encodeName(path_);
  const QByteArray draft = path + '.' + QByteArray::number(::getpid()) + '.' +
                           QByteArray::number(QRandomGenerator::global()->generate(), 16);
  int fd = ::open(draft.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno;
  if (const int error = holdAndWrite(fd, draft)) return error;
  const int linked = ::link(draft.constData(), path.constData()) == 0 ? 0 : errno;
  ::unlink(draft.constData());
  if (linked == 0) {
    fd_ = fd;
    return 0;
  }
  ::close(fd);
  if (linked != EPERM && linked != EOPNOTSUPP && linked != ENOSYS && linked != EMLINK) return linked;
  // A file system without hard links (a memory stick's): the lock is made in its place, held at once.
  fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno;
  if (const int error = holdAndWrite(fd, path)) return error;
  fd_ = fd;
  return 0;
}

// What stands in the lock's place: a live copy's lock, or what is taken away (cleared, and looked at
// again), or what cannot be taken away (stuck).
InstanceLock::Verdict InstanceLock::judge() {
  const QByteArray path = QFile::encodeName(path_);
  holder_ = {};
  struct stat found {};
  if (::lstat(path.constData(), &found) != 0) {
    if (errno == ENOENT) return Verdict::cleared;
    error_ = errno;
    return Verdict::stuck;
  }
  if (S_ISDIR(found.st_mode)) return clear(true);
  // A link, a pipe or a socket is no lock this program makes.
  if (!S_ISREG(found.st_mode)) return clear(false);
  const Descriptor file(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (file.get() < 0) {
    if (errno == ENOENT) return Verdict::cleared;
    // One that cannot be read names no process.
    qWarning("The lock %s cannot be read; taking it over", qPrintable(path_));
    return clear(false);
  }
  const Words words = readWords(readSome(file.get()));
  holder_ = words.holder;
  if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Verdict::live;
    // No kernel locks here: the words alone say.
    if (namesLiveCopy(words)) return Verdict::live;
  }
  // Still the file that was judged, not one another start has put there since.
  struct stat judged {
  }, now{};
  if (::fstat(file.get(), &judged) != 0 || ::lstat(path.constData(), &now) != 0 || !sameFile(judged, now))
    return Verdict::cleared;
  qInfo("Taking over the lock %s that no running copy holds", qPrintable(path_));
  return clear(false);
}

InstanceLock::Verdict InstanceLock::clear(bool folder) {
  const QByteArray path = QFile::encodeName(path_);
  if (!folder) {
    if (::unlink(path.constData()) == 0 || errno == ENOENT) return Verdict::cleared;
  } else {
    if (::rmdir(path.constData()) == 0 || errno == ENOENT) return Verdict::cleared;
    // Whatever is in it is kept, beside, under a name of its own.
    const QByteArray aside =
        path + ".moved-" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmsszzz")).toLatin1();
    if (::rename(path.constData(), aside.constData()) == 0) {
      qWarning("A folder stood where the lock %s belongs; it was moved to %s", qPrintable(path_), aside.constData());
      return Verdict::cleared;
    }
  }
  error_ = errno;
  blocked_ = true;
  return Verdict::stuck;
}

#else

InstanceLock::~InstanceLock() = default;

bool InstanceLock::isHeld() const { return file_ && file_->isLocked(); }

InstanceLock::Outcome InstanceLock::take() {
  if (isHeld()) return Outcome::held;
  file_ = std::make_unique<QLockFile>(path_);
  // Held for as long as the program runs: only a lock whose process has gone counts as stale.
  file_->setStaleLockTime(0);
  for (int round = 0; round < 3; ++round) {
    if (file_->tryLock(0)) return Outcome::held;
    if (file_->error() != QLockFile::LockFailedError) {
      error_ = static_cast<int>(file_->error());
      return Outcome::failed;
    }
    qint64 pid = 0;
    QString host;
    QString program;
    holder_ = file_->getLockInfo(&pid, &host, &program) ? Holder{pid, host} : Holder{};
    // One that names no process is no live copy's (a running copy's open file cannot be removed).
    if (holder_.pid > 0 || !file_->removeStaleLock()) return Outcome::busy;
  }
  return Outcome::busy;
}

#endif
