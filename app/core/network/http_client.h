#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QNetworkReply>
#include <QString>
#include <QUrl>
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
  // Service calls have no time-out; only the reachability probes set one.
  std::optional<int> timeoutMs;

  static HttpRequest get(QUrl url);
  static HttpRequest post(QUrl url);
  static HttpRequest del(QUrl url);
};

// What came back: the HTTP status (0 when no reply arrived), the body and the transport error.
struct HttpReply {
  int status = 0;
  QByteArray body;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  QString errorString;

  bool hasStatus() const { return status > 0; }
};

// Whether a transport error means the network itself failed (refused, unreachable, broken).
bool isSocketLevelError(QNetworkReply::NetworkError error);

// The form encoding of fields: every reserved character percent-encoded, blanks as %20.
QByteArray encodeForm(const QList<FormField>& fields);

// Sends requests over the thread's one QNetworkAccessManager and awaits their replies.
class HttpClient {
 public:
  // The client of the calling thread (the UI thread for every service call).
  static HttpClient& shared();

  QCoro::Task<HttpReply> send(HttpRequest request);

  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

 private:
  explicit HttpClient(QNetworkAccessManager* manager);
  QNetworkAccessManager* manager_;
};
