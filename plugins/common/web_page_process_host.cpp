/*
 * Drives a child process that shows the pages: commands go to its input as one JSON object per
 * line, and the JSON lines it prints become this class's signals. The page methods go through
 * send(), which starts the process on demand and queues lines until it runs. open_ holds the ids
 * not yet reported closed, and ended() empties it when the process goes.
 */
#include "common/web_page_process_host.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kProgramName = QStringLiteral("kelvora_web_page");
}

WebPageProcessHost::WebPageProcessHost(QString program, QString profileFolder)
    : program_(std::move(program)), profileFolder_(std::move(profileFolder)) {}

WebPageProcessHost::~WebPageProcessHost() {
  if (!process_) return;
  // Comes first, so that the finish awaited below cannot run ended(), which would also schedule
  // the deletion done here.
  process_->disconnect(this);
  // The end of its input ends the process; a process that hangs is stopped. This runs as the
  // program ends, so the short wait holds up no student.
  process_->closeWriteChannel();
  if (!process_->waitForFinished(3000)) {
    process_->kill();
    process_->waitForFinished(1000);
  }
  delete process_;
}

QString WebPageProcessHost::program() {
  const QString given = qEnvironmentVariable("KELVORA_WEB_PAGE_PROCESS");
  // A path that is set but not executable gives an empty result; the program folder is not tried
  // then.
  if (!given.isEmpty()) return QFileInfo(given).isExecutable() ? given : QString();
#ifdef Q_OS_WIN
  const QString name = kProgramName + QStringLiteral(".exe");
#else
  const QString name = kProgramName;
#endif
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
  return QFileInfo(beside).isExecutable() ? beside : QString();
}

qint64 WebPageProcessHost::processId() const { return process_ ? process_->processId() : 0; }

int WebPageProcessHost::open(const Request& request) {
  if (!isWebAddress(request.url)) return 0;
  // Counting goes on across restarts of the process, so an old id never names a new page.
  const int id = nextId_++;
  open_.insert(id);
  send({{"cmd", "open"},
        {"id", id},
        {"url", request.url.toString()},
        {"title", request.title},
        {"width", request.size.width()},
        {"height", request.size.height()},
        {"player", request.player},
        {"embedded", request.embedded}});
  return id;
}

bool WebPageProcessHost::close(int id) {
  if (!open_.contains(id)) return false;
  // The id stays in open_ until the process reports "closed", so true means only that the page was
  // known and the request was passed on.
  send({{"cmd", "close"}, {"id", id}});
  return true;
}

bool WebPageProcessHost::raise(int id) {
  if (!open_.contains(id)) return false;
  send({{"cmd", "raise"}, {"id", id}});
  return true;
}

bool WebPageProcessHost::capture(int id, const QString& path) {
  if (!open_.contains(id)) return false;
  send({{"cmd", "capture"}, {"id", id}, {"path", path}});
  return true;
}

void WebPageProcessHost::send(const QJsonObject& command) {
  // Compact JSON escapes line breaks inside strings, so the newline can only mean the end of a
  // command.
  QByteArray line = QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n';
  if (!process_) start();
  if (started_) {
    process_->write(line);
  } else {
    waiting_ << line;
  }
}

void WebPageProcessHost::start() {
  process_ = new QProcess(this);
  started_ = false;
  // Its own messages go where the program's go; its reports come to us.
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(process_, &QProcess::started, this, [this] {
    started_ = true;
    // Written in the order queued, so a page's "open" still precedes its "close".
    for (const QByteArray& line : std::as_const(waiting_)) process_->write(line);
    waiting_.clear();
  });
  connect(process_, &QProcess::readyReadStandardOutput, this, &WebPageProcessHost::readReports);
  connect(process_, &QProcess::finished, this, &WebPageProcessHost::ended);
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // A process that failed to start never emits finished(), whereas a crash does, so only this
    // error needs handling here.
    if (error == QProcess::FailedToStart) ended();
  });
  process_->start(program_, {QStringLiteral("--profile"), profileFolder_});
}

void WebPageProcessHost::readReports() {
  // A half-received line stays buffered until the rest arrives. process_ is tested each round
  // because a slot called below might lead to ended().
  while (process_ && process_->canReadLine()) {
    // A line that is not a JSON object gives an empty one, which matches no event and is skipped.
    const QJsonObject report = QJsonDocument::fromJson(process_->readLine()).object();
    const QString event = report.value(QLatin1String("event")).toString();
    const int id = report.value(QLatin1String("id")).toInt();
    if (event == QLatin1String("urlRequested")) {
      emit urlRequested(id, QUrl(report.value(QLatin1String("url")).toString()));
    } else if (event == QLatin1String("loaded")) {
      emit loaded(id, report.value(QLatin1String("ok")).toBool());
    } else if (event == QLatin1String("closed")) {
      // An unknown or already closed id is not in the set, so a repeated report emits nothing.
      if (open_.remove(id)) emit closed(id);
    } else if (event == QLatin1String("embeddable")) {
      // Sent as text, which keeps all 64 bits of the handle; a double is exact only up to 2^53.
      emit embeddable(id, quintptr(report.value(QLatin1String("winId")).toString().toULongLong()));
    } else if (event == QLatin1String("captured")) {
      emit captured(id, report.value(QLatin1String("ok")).toBool());
    } else if (event == QLatin1String("openExternal")) {
      // A link that wants a window of its own: web addresses go to the system's browser.
      const QUrl url(report.value(QLatin1String("url")).toString());
      if (isWebAddress(url)) QDesktopServices::openUrl(url);
    }
  }
}

void WebPageProcessHost::ended() {
  if (!process_) return;
  process_->disconnect(this);
  // Deleted later, because this can run inside one of the process's own signals.
  process_->deleteLater();
  process_ = nullptr;
  started_ = false;
  waiting_.clear();
  // The pages went with the process; the next open starts a fresh one.
  const QSet<int> gone = std::exchange(open_, {});
  for (int id : gone) emit closed(id);
}
