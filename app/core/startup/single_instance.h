#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class InstanceLock;
class QLocalServer;
class QLocalSocket;

// One copy of the program per user. The first start holds a lock in the user's own data folder and
// listens on a local socket in that folder (no other account can take its name first or reach it);
// a later start finds the lock held, asks the first copy to come to the front and ends, so that two
// windows never write the same settings and database over each other. A lock no running copy holds
// (left by a crash or a power cut, empty, unreadable, garbled, a folder of that name) is taken over
// (core/startup/instance_lock.h).
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // What a start found: it is the first copy; another copy holds the lock; or the lock cannot be
  // made at all (the folder is read-only, or belongs to another account), which is no other copy.
  enum class Claim { first, later, unwritable };
  // What keeps the lock from being made: rights (read-only, another account's), or a file that
  // stands where the folder (or something named as the lock) should be.
  enum class Obstacle { rights, file };

  // How long a connection may take to send its one line, and how many wait for theirs at once.
  static constexpr int kLineWaitMs = 3000;
  static constexpr int kHeldConnections = 8;

  explicit SingleInstance(QString folder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // As the first copy, it holds the lock and answers later starts from now on.
  Claim claim();
  // As a later start: tells the first copy to come to the front. False when none answered.
  QCoro::Task<bool> wakeFirst();

  // The data folder, and why the lock could not be made there (after claim() said unwritable).
  QString folder() const { return folder_; }
  QString problem() const { return problem_; }
  Obstacle obstacle() const { return obstacle_; }
  // After claim() said later: what the lock names, for the student ("process 1234 on this
  // computer"); empty when it names none.
  QString holder() const;

  // The local socket's name for the data folder: the same in every copy of one user, apart for others.
  // Elsewhere than on Windows a path in the folder itself, or in the user's runtime folder where the
  // folder's path is too long for a socket's address.
  static QString serverName(const QString& folder);

  // Tests shorten the line's wait.
  void setLineWait(int ms) { lineWaitMs_ = ms; }

 signals:
  // A later start asked this copy to come to the front.
  void wakeRequested();

 private:
  void hear(QLocalSocket* socket);

  QString folder_;
  QString problem_;
  Obstacle obstacle_ = Obstacle::rights;
  std::unique_ptr<InstanceLock> lock_;
  QLocalServer* server_ = nullptr;
  // The connections that have not sent their line yet, oldest first.
  QList<QPointer<QLocalSocket>> waiting_;
  int lineWaitMs_ = kLineWaitMs;
};
