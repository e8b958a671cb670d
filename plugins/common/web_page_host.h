#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>
#include <memory>

// Shows web pages for the application. Where the browser engine was built, pages run in the
// program's web page process, which starts at the first page; elsewhere they open in the system's
// browser. Only http(s) addresses are ever opened.
class WebPageHost : public QObject {
  Q_OBJECT

 public:
  struct Request {
    QUrl url;
    QString title;
    QSize size{1280, 720};
    // Media may start without a click of its own.
    bool player = false;
    // Shown inside the program's window: the page's native window is announced by embeddable().
    bool embedded = false;
  };

  // Where pages are shown: "window" on the engine, "browser" in the system's browser.
  virtual QString kind() const = 0;
  // Returns the new page's id (from 1), or 0 when the address was refused.
  virtual int open(const Request& request) = 0;
  // False for a page that is not open (closed already, or shown in the browser).
  virtual bool close(int id) = 0;
  virtual bool raise(int id) = 0;
  // Asks for a PNG of what the page shows; captured() tells how it went.
  virtual bool capture(int id, const QString& path) = 0;
  // The process id of the web page process, 0 while none runs.
  virtual qint64 processId() const { return 0; }

  // The program's one host, made at its first use and owned by the application object: every
  // page shares one process and one profile in the user's own application data folder.
  static WebPageHost& shared();
  // A host of its own whose profile lives in the given folder.
  static std::unique_ptr<WebPageHost> create(const QString& profileFolder);
  // The profile folder of the shared host.
  static QString defaultProfileFolder();
  // True for http(s) addresses with a host: the only ones a page may be opened on.
  static bool isWebAddress(const QUrl& url);

 signals:
  // A top-level navigation the page asked for (loaded only when it is a web address).
  void urlRequested(int id, const QUrl& url);
  void loaded(int id, bool ok);
  // The page's window was closed by the user, by close(), or went with the process.
  void closed(int id);
  void embeddable(int id, quintptr nativeWindow);
  void captured(int id, bool ok);
};
