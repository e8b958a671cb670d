#pragma once

// The application's side of the web pages the plug-ins show: the window of its own (web view
// window) and the page inside the application's window (embedded web view). Both plug-ins share
// one page host, so a page's id names it whichever opened it.

#include <QCoroTask>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <optional>

class Messenger;

// The reports of the pages on show: each top-level address a page asks for, and its closing.
class WebPageEvents : public QObject {
  Q_OBJECT

 public:
  static WebPageEvents& instance();
  // Answers the event channels of the messenger in use (again once another one is set).
  void listen();

 signals:
  void urlRequested(int id, const QUrl& url);
  void closed(int id);

 private:
  Messenger* listeningOn_ = nullptr;
};

// A web page in a window of its own.
namespace web_view_window {
// The window's id; none when the address was refused, no window service answered, or the page
// went to the system's browser (where nothing of it can be watched).
QCoro::Task<std::optional<int>> open(QUrl address, QString title, QSize size = {1280, 720});
QCoro::Task<bool> close(int id);
// Brings the window to the front; false when it is gone.
QCoro::Task<bool> raise(int id);
}  // namespace web_view_window
