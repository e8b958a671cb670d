#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

class QNetworkAccessManager;

// One field of a URL-encoded form body; fields go out in the order given.
struct FormField {
  QString name;
  QString value;
};

// One part of a multipart body: a text field, or a file when it has a file name.
struct MultipartPart {
  QString name;
  QByteArray content;
  std::optional<QString> fileName;
  QByteArray contentType;
};

// Which connections carry a request. Qt sends at most six requests at a time to one host over one
// manager's connections, and holds the rest back: pictures and files go over connections of their
// own, so that a page of pictures or a material's download never holds up the student's calls.
enum class ConnectionPool { calls, files };

// A body sent as it is, with its content type.
struct RawBody {
  QByteArray bytes;
  QByteArray contentType;
};

// What to send: method, address, headers and body. No body sends an empty one.
struct HttpRequest {
  QByteArray method = "GET";
  QUrl url;
  QList<std::pair<QByteArray, QByteArray>> headers;
  std::variant<std::monostate, RawBody, QList<FormField>, QList<MultipartPart>> body;
  // Milliseconds without a byte in either direction after which the request is given up;
  // none takes the client's inactivity timeout. Both bounds run from when the request goes out (a
  // connection opens for it, or it is written to one already open), not while it waits its turn.
  std::optional<int> timeoutMs;
  // Milliseconds from sending to the reply's last byte after which the request is given up, however
  // busy the connection; none takes the client's deadline for its kind.
  std::optional<int> deadlineMs;
  // A file or picture whose progress is shown: it may take the longer download deadline.
  bool download = false;
  ConnectionPool pool = ConnectionPool::calls;
  // Told of the bytes received and the total expected (-1 while unknown) as they arrive, on the
  // sending thread; none: nobody shows the progress.
  std::function<void(qint64 received, qint64 total)> progress;

  static HttpRequest get(QUrl url);
  static HttpRequest post(QUrl url);
  static HttpRequest del(QUrl url);
};

// What came back: the HTTP status (0 when no reply arrived), the body and the transport error.
// A body past the size bound is not kept: the reply is cut off and marked too large.
struct HttpReply {
  int status = 0;
  QByteArray body;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  QString errorString;
  bool tooLarge = false;
  // The reply's "Content-Encoding": send() asks for compressed replies and hands their bodies over
  // as they came; the remote call inflates them on the decoder's thread.
  QByteArray contentEncoding;
  // Every header of the reply, as it came.
  QList<QNetworkReply::RawHeaderPair> headers;

  bool hasStatus() const { return status > 0; }
};

// Whether a transport error means the network itself failed (refused, unreachable, broken).
bool isSocketLevelError(QNetworkReply::NetworkError error);

// The form encoding of fields: every reserved character percent-encoded, blanks as %20.
QByteArray encodeForm(const QList<FormField>& fields);

// No real reply comes near this (a page of a thousand questions is about 2 MB); a larger one is
// cut off while it arrives, or while it is inflated, so that it is never held in memory or parsed.
inline constexpr qint64 kMaxReplyBytes = 32 * 1024 * 1024;
// A reply that sends nothing for this long is given up, like a lost connection.
inline constexpr std::chrono::milliseconds kInactivityTimeout{30'000};
// A reply not complete this long after sending is given up the same way, so that one that drips a
// byte at a time still ends. A call's reply is small; a download's may be large on a slow line.
inline constexpr std::chrono::milliseconds kCallDeadline{120'000};
inline constexpr std::chrono::milliseconds kDownloadDeadline{30 * 60'000};
// A request that has not gone out this long after it was made (Qt holds it back while six others
// to its host are under way) is given up too, so that nothing waits for ever; a queue on a working
// line, however slow, never comes near it, since every request ahead of it has its own bounds.
inline constexpr std::chrono::milliseconds kSendWait{10 * 60'000};

// Sends requests over the thread's QNetworkAccessManagers (one for calls, one for pictures and
// files) and awaits their replies. Every request has a bound on its wait to go out, an inactivity
// timeout, a deadline and a bound on its reply's size, and is sent once: a connection that breaks
// is a failure, never a reason for a second request.
class HttpClient {
 public:
  // The client of the calling thread (the UI thread for every service call).
  static HttpClient& shared();
  // Finished replies not yet handed back (a body still being taken out, a piece a turn, or one
  // waiting for a reply that finished before it): the program's end waits for them as for replies
  // still arriving.
  static int bodiesInHand();

  QCoro::Task<HttpReply> send(HttpRequest request);
  // Starts the request under the same bounds and hands over its reply, for callers that follow the
  // reply's own signals: a bound passed aborts it. The caller deletes it once finished.
  QNetworkReply* start(HttpRequest request);

  // The inactivity timeout of requests that set none (tests shorten it); the process-wide value.
  static void setInactivityTimeout(std::chrono::milliseconds timeout);
  static std::chrono::milliseconds inactivityTimeout();
  // The deadlines of calls and of downloads that set none (tests shorten them); process-wide.
  static void setDeadlines(std::chrono::milliseconds call, std::chrono::milliseconds download);
  static std::chrono::milliseconds callDeadline();
  static std::chrono::milliseconds downloadDeadline();
  // How long a request may wait to go out (tests shorten it); process-wide.
  static void setSendWait(std::chrono::milliseconds wait);
  static std::chrono::milliseconds sendWait();

  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

 private:
  struct Watch;
  explicit HttpClient(QObject* owner);
  std::pair<QNetworkReply*, std::shared_ptr<Watch>> startWatched(HttpRequest request);
  QNetworkAccessManager* calls_;
  QNetworkAccessManager* files_;
};
