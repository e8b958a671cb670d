#include "core/startup/single_instance.h"

#include <qcoro/qcorolocalsocket.h>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include "core/storage/private_files.h"

namespace {

const QByteArray kWake = QByteArrayLiteral("wake\n");
constexpr int kWaitMs = 3000;

}  // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& folder) {
  const QByteArray path = QDir(folder).absolutePath().toUtf8();
  return QStringLiteral("kelvora-") +
         QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24));
}

bool SingleInstance::claim() {
  if (lock_ && lock_->isLocked()) return true;
  makePrivateFolder(folder_);
  lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(QStringLiteral("kelvora.lock")));
  // Held for as long as the program runs: only a lock whose process has gone counts as stale.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) return false;

  const QString name = serverName(folder_);
  // The socket a crashed copy left behind (this copy holds the lock now, so none other uses it).
  QLocalServer::removeServer(name);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name)) qWarning("A later start cannot reach this one: %s", qPrintable(server_->errorString()));
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // Only the one short request is understood; anything else is dropped with its connection.
        if (socket->bytesAvailable() > kWake.size()) {
          socket->abort();
          return;
        }
        if (!socket->canReadLine()) return;
        if (socket->readLine() == kWake) emit wakeRequested();
        socket->disconnectFromServer();
      });
    }
  });
  return true;
}

QCoro::Task<bool> SingleInstance::wakeFirst() {
  QLocalSocket socket;
  socket.connectToServer(serverName(folder_));
  const bool connected = co_await qCoro(socket).waitForConnected(kWaitMs);
  if (!connected) co_return false;
  socket.write(kWake);
  const std::optional<qint64> written = co_await qCoro(socket).waitForBytesWritten(kWaitMs);
  socket.disconnectFromServer();
  co_return written.has_value();
}
