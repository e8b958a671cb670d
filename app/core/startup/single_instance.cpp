#include "core/startup/single_instance.h"

#include <qcoro/qcorolocalsocket.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <optional>
#include <tuple>
#include <utility>

#include "core/startup/instance_lock.h"
#include "core/storage/private_files.h"

#ifdef Q_OS_UNIX
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

const QByteArray kWake = QByteArrayLiteral("wake\n");
// How long a later start waits to reach the first copy and to be heard.
constexpr int kWaitMs = 3000;

QString hashedName(const QString& folder) {
  const QByteArray path = QDir(folder).absolutePath().toUtf8();
  return QStringLiteral("kelvora-") +
         QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24));
}

#ifdef Q_OS_UNIX
// Another account's, as after a run as an administrator: who, for the student to pass on.
std::optional<QString> otherOwner(const QFileInfo& info) {
  if (info.ownerId() == ::getuid()) return std::nullopt;
  return info.owner().isEmpty() ? QStringLiteral("another user account") : info.owner();
}
#else
std::optional<QString> otherOwner(const QFileInfo&) { return std::nullopt; }
#endif

// Why no lock can be made in the folder, in the student's words, and what is in the way.
std::pair<QString, SingleInstance::Obstacle> whyUnwritable(const QString& folder, const InstanceLock& lock) {
  using Obstacle = SingleInstance::Obstacle;
  const QFileInfo info(folder);
  if (info.isDir()) {
    if (lock.blocked())
      return {QStringLiteral("Something named \u201C%1\u201D in the folder stands where the program keeps its lock, "
                             "and the program cannot remove it.")
                  .arg(QFileInfo(lock.path()).fileName()),
              Obstacle::file};
    if (const auto owner = otherOwner(info))
      return {QStringLiteral("The folder belongs to %1, not to this user account.").arg(*owner), Obstacle::rights};
    return {QStringLiteral("The folder is read-only: the program cannot write in it."), Obstacle::rights};
  }
  // What stands in the way of making it: the nearest part of its path that exists, the folder's own
  // place first (a file can stand there).
  QFileInfo nearest(info.absoluteFilePath());
  while (!nearest.exists() && !nearest.isRoot()) nearest = QFileInfo(nearest.absolutePath());
  if (!nearest.isDir()) {
    if (nearest.absoluteFilePath() == info.absoluteFilePath())
      return {QStringLiteral("The folder cannot be created: a file named \u201C%1\u201D stands in its place.")
                  .arg(nearest.fileName()),
              Obstacle::file};
    return {QStringLiteral("The folder cannot be created: a file named \u201C%1\u201D stands where a folder should be.")
                .arg(nearest.fileName()),
            Obstacle::file};
  }
  if (const auto owner = otherOwner(nearest))
    return {QStringLiteral("The folder cannot be created: the folder \u201C%1\u201D above it belongs to %2.")
                .arg(nearest.fileName(), *owner),
            Obstacle::rights};
  return {QStringLiteral("The folder cannot be created: the folder \u201C%1\u201D above it is read-only.")
              .arg(nearest.fileName()),
          Obstacle::rights};
}

}  // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& folder) {
#ifdef Q_OS_UNIX
  // A socket in the user's own folder: another account can neither take its name first nor reach it.
  const QString inFolder = QDir(folder).absoluteFilePath(QStringLiteral("kelvora.socket"));
  if (static_cast<std::size_t>(QFile::encodeName(inFolder).size()) < sizeof(sockaddr_un::sun_path)) return inFolder;
  // Too long for a socket's address: the user's runtime folder, which is the user's alone too.
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty()) return QDir(runtime).filePath(hashedName(folder));
#endif
  return hashedName(folder);
}

SingleInstance::Claim SingleInstance::claim() {
  if (lock_ && lock_->isHeld()) return Claim::first;
  problem_.clear();
  makePrivateFolder(folder_);
  lock_ = std::make_unique<InstanceLock>(QDir(folder_).filePath(QStringLiteral("kelvora.lock")));
  switch (lock_->take()) {
    case InstanceLock::Outcome::held: break;
    case InstanceLock::Outcome::busy: return Claim::later;
    case InstanceLock::Outcome::failed:
      // No copy holds it: the lock cannot be made at all.
      std::tie(problem_, obstacle_) = whyUnwritable(folder_, *lock_);
      qWarning("Cannot hold the lock in %s: %s", qPrintable(folder_), qPrintable(problem_));
      return Claim::unwritable;
  }

  const QString name = serverName(folder_);
  // The socket a crashed copy left behind (this copy holds the lock now, so none other uses it).
  QLocalServer::removeServer(name);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name)) qWarning("A later start cannot reach this one: %s", qPrintable(server_->errorString()));
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) hear(socket);
  });
  return Claim::first;
}

void SingleInstance::hear(QLocalSocket* socket) {
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  // A connection that keeps silent is not held for ever, nor are many at once: the oldest of the
  // silent ones gives way to a newcomer, which is what a later start is.
  waiting_.removeIf([](const QPointer<QLocalSocket>& held) { return held.isNull(); });
  while (waiting_.size() >= kHeldConnections) {
    const QPointer<QLocalSocket> oldest = waiting_.takeFirst();
    if (oldest) oldest->abort();
  }
  waiting_.append(socket);
  QTimer::singleShot(lineWaitMs_, socket, [socket] { socket->abort(); });
  connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
    // Only the one short request is understood; anything else is dropped with its connection.
    if (socket->bytesAvailable() > kWake.size()) {
      socket->abort();
      return;
    }
    if (!socket->canReadLine()) return;
    waiting_.removeAll(socket);
    if (socket->readLine() == kWake) emit wakeRequested();
    socket->disconnectFromServer();
  });
}

QString SingleInstance::holder() const {
  if (!lock_) return {};
  const InstanceLock::Holder holder = lock_->holder();
  if (holder.pid <= 0) return {};
  if (holder.host.isEmpty() || holder.host == QSysInfo::machineHostName())
    return QStringLiteral("process %1 on this computer").arg(holder.pid);
  return QStringLiteral("process %1 on the computer \u201C%2\u201D").arg(holder.pid).arg(holder.host);
}

QCoro::Task<bool> SingleInstance::wakeFirst() {
  QLocalSocket socket;
  socket.connectToServer(serverName(folder_));
  // No one listens there (the socket is missing or refuses): no wait for what cannot come.
  if (socket.state() == QLocalSocket::UnconnectedState) co_return false;
  const bool connected = co_await qCoro(socket).waitForConnected(kWaitMs);
  if (!connected) co_return false;
  socket.write(kWake);
  const std::optional<qint64> written = co_await qCoro(socket).waitForBytesWritten(kWaitMs);
  socket.disconnectFromServer();
  co_return written.has_value();
}
