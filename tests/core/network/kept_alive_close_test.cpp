// A kept-alive connection that the service closes just as the next request arrives: the request
// has reached the service, and the client must not send it a second time on a fresh connection, as
// a payment, an order or an exam upload would then be made twice.

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <map>

#include "core/network/http_client.h"
#include "support/await.h"

namespace kept_alive_close_test {

// Answers the first request on a connection and keeps the connection open; reads the second in
// full, then closes the connection without a word. Requests on later connections are answered.
class ClosingService : public QObject {
 public:
  ClosingService() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections_;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
      }
    });
  }

  QUrl url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
  }
  // Complete requests received, by their request line ("POST /api/orders HTTP/1.1").
  int received(const QByteArray& line) const { return received_.count(line) ? received_.at(line) : 0; }
  int connections() const { return connections_; }

 private:
  void read(QTcpSocket* socket) {
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    for (;;) {
      const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
      if (headEnd < 0) return;
      const QByteArray head = buffer.left(headEnd);
      qsizetype length = 0;
      for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
      }
      if (buffer.size() < headEnd + 4 + length) return;
      const QByteArray requestLine = head.left(head.indexOf("\r\n"));
      buffer.remove(0, headEnd + 4 + length);
      ++received_[requestLine];
      const int served = ++served_[socket];
      if (served == 2) {
        pending_.erase(socket);
        socket->disconnectFromHost();
        return;
      }
      const QByteArray body = R"({"status":1,"data":{}})";
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: keep-alive\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }
  }

  QTcpServer server_;
  int connections_ = 0;
  std::map<QTcpSocket*, QByteArray> pending_;
  std::map<QTcpSocket*, int> served_;
  std::map<QByteArray, int> received_;
};

struct Row {
  const char* name;
  HttpRequest (*make)(const QUrl& url);
  QByteArray requestLine;
};

const Row kRows[] = {
    {"an exam upload (a form)",
     [](const QUrl& url) {
       HttpRequest request = HttpRequest::post(url);
       request.body = QList<FormField>{{QStringLiteral("score"), QStringLiteral("58")}};
       return request;
     },
     "POST /api/classroom/exam-completed HTTP/1.1"},
    {"an order (JSON)",
     [](const QUrl& url) {
       HttpRequest request = HttpRequest::post(url);
       request.body = RawBody{R"({"items":[1]})", "application/json"};
       return request;
     },
     "POST /api/classroom/exam-completed HTTP/1.1"},
    {"a receipt (a picture)",
     [](const QUrl& url) {
       HttpRequest request = HttpRequest::post(url);
       request.body = QList<MultipartPart>{{QStringLiteral("image"), "picture", QStringLiteral("r.png"), "image/png"}};
       return request;
     },
     "POST /api/classroom/exam-completed HTTP/1.1"},
    {"a deletion", [](const QUrl& url) { return HttpRequest::del(url); },
     "DELETE /api/classroom/exam-completed HTTP/1.1"},
    {"a read", [](const QUrl& url) { return HttpRequest::get(url); }, "GET /api/classroom/exam-completed HTTP/1.1"},
};

TEST(KeptAliveClose, ARequestTheServiceReadThenClosedOnIsSentOnceAndFails) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    ClosingService service;
    // The first request leaves the connection open for the next.
    const HttpReply first = awaitTask(HttpClient::shared().send(HttpRequest::get(service.url("/api/warm-up"))));
    ASSERT_EQ(first.status, 200);
    const HttpReply second =
        awaitTask(HttpClient::shared().send(row.make(service.url("/api/classroom/exam-completed"))));
    EXPECT_EQ(service.connections(), 1) << "a second connection was opened";
    EXPECT_EQ(service.received(row.requestLine), 1);
    EXPECT_FALSE(second.hasStatus());
    EXPECT_TRUE(isSocketLevelError(second.error)) << second.errorString.toStdString();
  }
}

}  // namespace kept_alive_close_test
