#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

// One copy of the program per user. The first start holds a lock in the user's own data folder and
// listens on a local socket named after that folder; a later start finds the lock held, asks the
// first copy to come to the front and ends, so that two windows never write the same settings and
// database over each other. A lock left by a copy that crashed is taken over.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QString folder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this is the first copy: it holds the lock and answers later starts from now on.
  bool claim();
  // As a later start: tells the first copy to come to the front. False when none answered.
  QCoro::Task<bool> wakeFirst();

  // The local socket's name for the data folder: the same in every copy of one user, apart for others.
  static QString serverName(const QString& folder);

 signals:
  // A later start asked this copy to come to the front.
  void wakeRequested();

 private:
  QString folder_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};
