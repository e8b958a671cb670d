#include "core/network/http_client.h"

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>
#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadStorage>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <set>

namespace {

// The most of a reply's body taken out in one turn of the event loop: a millisecond or so of
// copying. Qt hands over whatever has come since the last turn at once, megabytes on a fast line.
constexpr qint64 kBodyPieceBytes = 1024 * 1024;

std::atomic<int> bodiesInHandCount{0};

// Replies of this thread that have finished and not yet been handed back, by the order they
// finished in. A reply is handed back only when none that finished before it is still in hand, so
// that one whose body is still being taken out is not overtaken by a smaller one behind it.
thread_local std::set<quint64> finishedInHand;
thread_local quint64 nextFinish = 0;

// A finished reply's place in that order, from its end until it is handed back (or its call is
// dropped); it counts as work in flight all that time.
class FinishedInHand {
 public:
  FinishedInHand() : place_(nextFinish++) {
    finishedInHand.insert(place_);
    ++bodiesInHandCount;
  }
  ~FinishedInHand() {
    finishedInHand.erase(place_);
    --bodiesInHandCount;
  }
  FinishedInHand(const FinishedInHand&) = delete;
  FinishedInHand& operator=(const FinishedInHand&) = delete;

  bool first() const { return *finishedInHand.begin() == place_; }

 private:
  quint64 place_;
};

std::atomic<qint64> inactivityTimeoutMs{kInactivityTimeout.count()};
std::atomic<qint64> callDeadlineMs{kCallDeadline.count()};
std::atomic<qint64> downloadDeadlineMs{kDownloadDeadline.count()};
std::atomic<qint64> sendWaitMs{kSendWait.count()};

// A single-shot timer on the reply that notes why and aborts the reply when it fires.
template <class Note>
QTimer* abortTimer(QNetworkReply* reply, const QString& name, int intervalMs, Note note) {
  auto* timer = new QTimer(reply);
  timer->setObjectName(name);
  timer->setSingleShot(true);
  timer->setInterval(intervalMs);
  QObject::connect(timer, &QTimer::timeout, reply, [reply, note] {
    note();
    reply->abort();
  });
  return timer;
}

// A request body that can be read once and never rewound. Qt sends a request again on a fresh
// connection when the first one breaks before the answer (POSTs too), and rewinds the body to do
// so; refusing the rewind turns that second request into a failure of the first.
class OneShotBody : public QIODevice {
 public:
  explicit OneShotBody(QByteArray data) : data_(std::move(data)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

  bool isSequential() const override { return false; }
  qint64 size() const override { return data_.size(); }
  bool reset() override { return false; }

 protected:
  qint64 readData(char* out, qint64 maxSize) override {
    const qint64 count = std::clamp<qint64>(data_.size() - pos(), 0, maxSize);
    if (count > 0) std::memcpy(out, data_.constData() + pos(), static_cast<std::size_t>(count));
    return count;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray data_;
};

// The multipart/form-data body of the parts, and its content type with the boundary.
std::pair<QByteArray, QByteArray> encodeMultipart(const QList<MultipartPart>& parts) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QByteArray boundary("boundary_");
  for (int i = 0; i < 32; ++i) boundary += kAlphabet[QRandomGenerator::global()->bounded(62)];
  QByteArray body;
  for (const auto& part : parts) {
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + part.name.toUtf8() + '"';
    if (part.fileName) body += "; filename=\"" + part.fileName->toUtf8() + '"';
    body += "\r\n";
    if (!part.contentType.isEmpty()) body += "Content-Type: " + part.contentType + "\r\n";
    body += "\r\n" + part.content + "\r\n";
  }
  body += "--" + boundary + "--\r\n";
  return {body, "multipart/form-data; boundary=" + boundary};
}

}  // namespace

HttpRequest HttpRequest::get(QUrl url) { return HttpRequest{"GET", std::move(url)}; }
HttpRequest HttpRequest::post(QUrl url) { return HttpRequest{"POST", std::move(url)}; }
HttpRequest HttpRequest::del(QUrl url) { return HttpRequest{"DELETE", std::move(url)}; }

bool isSocketLevelError(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    // The connection broke before the answer and the body may not be sent a second time.
    case QNetworkReply::ContentReSendError: return true;
    default: return false;
  }
}

QByteArray encodeForm(const QList<FormField>& fields) {
  QByteArray out;
  for (const auto& field : fields) {
    if (!out.isEmpty()) out += '&';
    out += QUrl::toPercentEncoding(field.name) + '=' + QUrl::toPercentEncoding(field.value);
  }
  return out;
}

HttpClient& HttpClient::shared() {
  // One manager per thread: QNetworkAccessManager may only be used from the thread it lives in.
  // A worker thread's client goes when that thread ends. The UI thread's manager belongs to
  // the application (that thread never ends before exit) and goes with it, its client too.
  static QThreadStorage<HttpClient*> clients;
  if (!clients.hasLocalData()) {
    QCoreApplication* app = QCoreApplication::instance();
    const bool uiThread = app && app->thread() == QThread::currentThread();
    clients.setLocalData(new HttpClient(uiThread ? app : nullptr));
    if (uiThread) QObject::connect(app, &QObject::destroyed, [] { clients.setLocalData(nullptr); });
  }
  return *clients.localData();
}

// The one place that makes managers. Each manager has connections of its own (Qt keeps them per
// manager), six at most to one host.
HttpClient::HttpClient(QObject* owner)
    : calls_(new QNetworkAccessManager(owner)), files_(new QNetworkAccessManager(owner)) {
  calls_->setObjectName(QStringLiteral("calls"));
  files_->setObjectName(QStringLiteral("pictures and files"));
}

void HttpClient::setInactivityTimeout(std::chrono::milliseconds timeout) { inactivityTimeoutMs = timeout.count(); }

std::chrono::milliseconds HttpClient::inactivityTimeout() {
  return std::chrono::milliseconds(inactivityTimeoutMs.load());
}

void HttpClient::setDeadlines(std::chrono::milliseconds call, std::chrono::milliseconds download) {
  callDeadlineMs = call.count();
  downloadDeadlineMs = download.count();
}

std::chrono::milliseconds HttpClient::callDeadline() { return std::chrono::milliseconds(callDeadlineMs.load()); }

std::chrono::milliseconds HttpClient::downloadDeadline() {
  return std::chrono::milliseconds(downloadDeadlineMs.load());
}

void HttpClient::setSendWait(std::chrono::milliseconds wait) { sendWaitMs = wait.count(); }

std::chrono::milliseconds HttpClient::sendWait() { return std::chrono::milliseconds(sendWaitMs.load()); }

HttpClient::~HttpClient() {
  delete calls_;
  delete files_;
}

// Why the client gave a reply up, if it did, and after how long.
struct HttpClient::Watch {
  bool notSent = false;
  bool timedOut = false;
  bool pastDeadline = false;
  bool tooLarge = false;
  // Whether the request has gone out, which starts its inactivity timeout and deadline.
  bool out = false;
  int sendWaitMs = 0;
  int inactivityMs = 0;
  int deadlineMs = 0;
  // Bytes already taken out of the reply as they arrived (send() reads a body in pieces).
  qint64 taken = 0;
};

QNetworkReply* HttpClient::start(HttpRequest request) { return startWatched(std::move(request)).first; }

std::pair<QNetworkReply*, std::shared_ptr<HttpClient::Watch>> HttpClient::startWatched(HttpRequest request) {
  QNetworkRequest networkRequest(request.url);
  bool carriesToken = false;
  for (const auto& [name, value] : request.headers) {
    networkRequest.setRawHeader(name, value);
    carriesToken = carriesToken || name.compare("Authorization", Qt::CaseInsensitive) == 0;
  }
  // Qt would repeat the headers to wherever a redirect points; the member's token stays with
  // the service.
  if (carriesToken)
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

  QByteArray data;
  if (auto* parts = std::get_if<QList<MultipartPart>>(&request.body)) {
    auto [bytes, contentType] = encodeMultipart(*parts);
    data = std::move(bytes);
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  } else if (auto* form = std::get_if<QList<FormField>>(&request.body)) {
    data = encodeForm(*form);
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                             QByteArrayLiteral("application/x-www-form-urlencoded"));
  } else if (auto* rawBody = std::get_if<RawBody>(&request.body)) {
    data = rawBody->bytes;
    if (!rawBody->contentType.isEmpty())
      networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, rawBody->contentType);
  }
  QNetworkAccessManager* manager = request.pool == ConnectionPool::files ? files_ : calls_;
  QNetworkReply* raw = nullptr;
  if (request.method == "HEAD") {
    // Only Qt's own HEAD knows that no body follows the headers.
    raw = manager->head(networkRequest);
  } else {
    auto* body = new OneShotBody(std::move(data));
    raw = manager->sendCustomRequest(networkRequest, request.method, body);
    body->setParent(raw);
  }

  auto watch = std::make_shared<Watch>();
  watch->sendWaitMs = static_cast<int>(sendWait().count());
  watch->inactivityMs = request.timeoutMs.value_or(static_cast<int>(inactivityTimeout().count()));
  // A file sent up (a picture) may be as slow as one coming down.
  const bool transfer = request.download || std::holds_alternative<QList<MultipartPart>>(request.body);
  const std::chrono::milliseconds deadline = transfer ? downloadDeadline() : callDeadline();
  watch->deadlineMs = request.deadlineMs.value_or(static_cast<int>(deadline.count()));
  // Qt holds a request back while six others to its host are under way: the wait is bounded apart,
  // and the inactivity timeout and the deadline start only when the request goes out, so that a
  // call behind slow ones is not given up before it was ever sent.
  QTimer* waiting = abortTimer(raw, QStringLiteral("send wait"), watch->sendWaitMs, [watch] { watch->notSent = true; });
  QTimer* inactivity =
      abortTimer(raw, QStringLiteral("inactivity"), watch->inactivityMs, [watch] { watch->timedOut = true; });
  // A reply that keeps trickling never sets off the inactivity timeout; the deadline ends it.
  QTimer* deadlineTimer =
      abortTimer(raw, QStringLiteral("deadline"), watch->deadlineMs, [watch] { watch->pastDeadline = true; });
  // Out when a connection starts opening for it (a host that never answers is timed too), or when
  // it is written to a connection already open; any byte in either direction shows it as well.
  const auto goneOut = [watch, waiting, inactivity, deadlineTimer] {
    if (watch->out) return;
    watch->out = true;
    waiting->stop();
    inactivity->start();
    deadlineTimer->start();
  };
  const auto active = [goneOut, inactivity] {
    goneOut();
    inactivity->start();
  };
  const auto giveUpWhenTooLarge = [raw, watch](qint64 bytes) {
    if (watch->tooLarge || bytes <= kMaxReplyBytes) return;
    watch->tooLarge = true;
    raw->abort();
  };
  QObject::connect(raw, &QNetworkReply::socketStartedConnecting, waiting, goneOut);
  QObject::connect(raw, &QNetworkReply::requestSent, waiting, goneOut);
  QObject::connect(raw, &QNetworkReply::uploadProgress, inactivity, active);
  QObject::connect(raw, &QNetworkReply::downloadProgress, inactivity, active);
  QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, active, giveUpWhenTooLarge] {
    active();
    // A declared length past the bound is refused before its first byte.
    const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid()) giveUpWhenTooLarge(length.toLongLong());
  });
  QObject::connect(raw, &QNetworkReply::readyRead, raw,
                   [raw, watch, giveUpWhenTooLarge] { giveUpWhenTooLarge(watch->taken + raw->bytesAvailable()); });
  if (request.progress) QObject::connect(raw, &QNetworkReply::downloadProgress, raw, request.progress);
  QObject::connect(raw, &QNetworkReply::finished, raw, [waiting, inactivity, deadlineTimer] {
    waiting->stop();
    inactivity->stop();
    deadlineTimer->stop();
  });
  if (!raw->isFinished()) waiting->start();
  return {raw, watch};
}

QCoro::Task<HttpReply> HttpClient::send(HttpRequest request) {
  // Asked for by name, so that Qt hands a compressed body over as it came, to be taken a piece a
  // turn like any other and inflated on the remote call's decoder thread: Qt inflates on this
  // thread, a whole reply (or a bomb of a gigabyte) in one turn of the window's event loop.
  const bool askedForEncoding = std::any_of(request.headers.cbegin(), request.headers.cend(), [](const auto& header) {
    return header.first.compare("Accept-Encoding", Qt::CaseInsensitive) == 0;
  });
  if (!askedForEncoding)
    request.headers.append({QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("gzip, deflate")});
  std::pair<QNetworkReply*, std::shared_ptr<Watch>> started = startWatched(std::move(request));
  const std::shared_ptr<Watch> watch = started.second;
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(started.first,
                                                                 [](QNetworkReply* r) { r->deleteLater(); });
  // The body is taken as it arrives, at most a piece per turn of the event loop, straight into room
  // kept for the whole declared length: copying megabytes in one go held the window up for longer
  // than a frame. The size bound (connected first) still sees every byte, taken or waiting.
  auto body = std::make_shared<QByteArray>();
  QNetworkReply* raw = reply.get();
  const auto takePiece = [raw, watch, body] {
    if (watch->tooLarge) return;
    if (body->capacity() == 0) {
      const qint64 length = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong();
      if (length > 0 && length <= kMaxReplyBytes) body->reserve(length);
    }
    const qint64 wanted = std::min<qint64>(raw->bytesAvailable(), kBodyPieceBytes);
    if (wanted <= 0) return;
    const qsizetype at = body->size();
    body->resize(at + wanted);
    const qint64 got = std::max<qint64>(raw->read(body->data() + at, wanted), 0);
    body->resize(at + got);
    watch->taken += got;
  };
  // Its place in the order of finished replies is taken the moment it finishes, and held by this
  // call alone: a call dropped on the way gives it up at once.
  auto inHand = std::make_shared<std::unique_ptr<FinishedInHand>>();
  QObject::connect(raw, &QNetworkReply::finished, raw, [held = std::weak_ptr(inHand)] {
    if (const auto place = held.lock(); place && !*place) *place = std::make_unique<FinishedInHand>();
  });
  QObject::connect(raw, &QNetworkReply::readyRead, raw, takePiece);

  co_await reply.get();

  // A reply already finished when it was awaited never signalled its end here.
  if (!*inHand) *inHand = std::make_unique<FinishedInHand>();
  // What came faster than a piece a turn comes out the same way, and the reply waits for those that
  // finished before it.
  for (takePiece(); !watch->tooLarge && raw->bytesAvailable() > 0; takePiece())
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  while (!(*inHand)->first()) co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  const std::unique_ptr<FinishedInHand> handedBack = std::move(*inHand);

  HttpReply result;
  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result.error = reply->error();
  result.errorString = reply->errorString();
  result.contentEncoding = reply->rawHeader("Content-Encoding");
  result.headers = reply->rawHeaderPairs();
  if (watch->tooLarge) {
    result.tooLarge = true;
    result.errorString = QStringLiteral("the reply is larger than %1 bytes").arg(kMaxReplyBytes);
  } else if (watch->notSent) {
    // Never sent: to the student, the same as a connection that was lost.
    result.error = QNetworkReply::TimeoutError;
    result.errorString = QStringLiteral("not sent within %1 ms").arg(watch->sendWaitMs);
  } else if (watch->timedOut) {
    // Nothing came for too long: the same as a connection that was lost.
    result.error = QNetworkReply::TimeoutError;
    result.errorString = QStringLiteral("no answer for %1 ms").arg(watch->inactivityMs);
  } else if (watch->pastDeadline) {
    // Still not complete at the deadline: lost as well, however it trickled.
    result.error = QNetworkReply::TimeoutError;
    result.errorString = QStringLiteral("no complete answer within %1 ms").arg(watch->deadlineMs);
  } else {
    result.body = std::move(*body);
  }
  co_return result;
}

int HttpClient::bodiesInHand() { return bodiesInHandCount.load(); }
