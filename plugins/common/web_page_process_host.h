#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QSet>
#include <QString>

#include "common/web_page_host.h"

// Shows pages in the program's web page process (kelvora_web_page), started at the first open and
// again after it ended; commands and reports travel as JSON lines over its standard streams.
class WebPageProcessHost : public WebPageHost {
  Q_OBJECT

 public:
  WebPageProcessHost(QString program, QString profileFolder);
  ~WebPageProcessHost() override;

  // The web page process's executable: KELVORA_WEB_PAGE_PROCESS when set, else the one beside the
  // program; empty when there is none.
  static QString program();

  QString kind() const override { return QStringLiteral("window"); }
  int open(const Request& request) override;
  bool close(int id) override;
  bool raise(int id) override;
  bool capture(int id, const QString& path) override;
  qint64 processId() const override;

 private:
  void send(const QJsonObject& command);
  void start();
  void readReports();
  void ended();

  QString program_;
  QString profileFolder_;
  QProcess* process_ = nullptr;
  bool started_ = false;
  QList<QByteArray> waiting_;
  QSet<int> open_;
  int nextId_ = 1;
};
