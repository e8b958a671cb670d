#include "core/network/http_client.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QThread>
#include <QThreadStorage>
#include <qcoro/qcoronetworkreply.h>
#include <memory>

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
      return true;
    default:
      return false;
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
    clients.setLocalData(new HttpClient(new QNetworkAccessManager(uiThread ? app : nullptr)));
    if (uiThread) QObject::connect(app, &QObject::destroyed, [] { clients.setLocalData(nullptr); });
  }
  return *clients.localData();
}

HttpClient::HttpClient(QNetworkAccessManager* manager) : manager_(manager) {}

HttpClient::~HttpClient() { delete manager_; }

QCoro::Task<HttpReply> HttpClient::send(HttpRequest request) {
  QNetworkRequest networkRequest(request.url);
  networkRequest.setTransferTimeout(request.timeoutMs.value_or(0));
  bool carriesToken = false;
  for (const auto& [name, value] : request.headers) {
    networkRequest.setRawHeader(name, value);
    carriesToken = carriesToken || name.compare("Authorization", Qt::CaseInsensitive) == 0;
  }
  // Qt would repeat the headers to wherever a redirect points; the member's token stays with
  // the service.
  if (carriesToken) networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

  QNetworkReply* raw = nullptr;
  if (auto* parts = std::get_if<QList<MultipartPart>>(&request.body)) {
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& part : *parts) {
      QHttpPart httpPart;
      QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(part.name);
      if (part.fileName) disposition += QStringLiteral("; filename=\"%1\"").arg(*part.fileName);
      httpPart.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
      if (!part.contentType.isEmpty()) httpPart.setHeader(QNetworkRequest::ContentTypeHeader, part.contentType);
      httpPart.setBody(part.content);
      multipart->append(httpPart);
    }
    raw = manager_->sendCustomRequest(networkRequest, request.method, multipart);
    multipart->setParent(raw);
  } else {
    QByteArray data;
    if (auto* form = std::get_if<QList<FormField>>(&request.body)) {
      data = encodeForm(*form);
      networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    } else if (auto* rawBody = std::get_if<RawBody>(&request.body)) {
      data = rawBody->bytes;
      if (!rawBody->contentType.isEmpty()) networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, rawBody->contentType);
    }
    raw = manager_->sendCustomRequest(networkRequest, request.method, data);
  }

  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(raw, [](QNetworkReply* r) { r->deleteLater(); });
  co_await reply.get();

  HttpReply result;
  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result.body = reply->readAll();
  result.error = reply->error();
  result.errorString = reply->errorString();
  co_return result;
}
