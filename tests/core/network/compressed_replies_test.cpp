// Replies the service compresses ("Content-Encoding" gzip or deflate): the client asks for them by
// name, so that the HTTP stack hands the body over as it came, to be taken a piece a turn like any
// other and inflated on the decoder's thread, never on the window's. They read as the plain reply
// does; a bomb and a damaged body are among the service's faults (service_faults_test.cpp).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/network/remote_call.h"
#include "support/await.h"
#include "support/fake_service.h"

namespace compressed_replies_test {

// A list reply of about `bytes` bytes: many small records, as a page of a list comes.
std::string listReply(std::size_t bytes) {
  std::string body = R"({"status":1,"data":{"value":"list","records":[)";
  for (int id = 1; body.size() < bytes; ++id)
    body += R"({"id":)" + std::to_string(id) + R"(,"name":"Ada Obi","text":"a line of text in the record"},)";
  body.pop_back();
  body += "]}}";
  return body;
}

QUrl urlOf(const FakeService& service, const char* path) {
  return QUrl(QString::fromStdString(service.baseUrl()) + QString::fromLatin1(path));
}

TEST(CompressedReplies, TheClientAsksForThemAndHandsTheBodyOverAsItCame) {
  FakeService service;
  const std::string body = compressed(R"({"status":1,"data":{"value":"ok"}})", Compression::gzip);
  service.on("GET", "/api/thing", FakeReply::encoded(200, body, "gzip"));

  const HttpReply reply = awaitTask(HttpClient::shared().send(HttpRequest::get(urlOf(service, "/api/thing"))));

  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.contentEncoding, QByteArray("gzip"));
  EXPECT_EQ(reply.body.toStdString(), body) << "the body was inflated where it arrived";
  ASSERT_EQ(service.requestCount(), 1u);
  EXPECT_EQ(service.requests().front().header("Accept-Encoding"), "gzip, deflate");
}

TEST(CompressedReplies, ReadAsThePlainReplyDoes) {
  // Larger than one piece of the inflating, so that it comes out in several.
  const std::string plain = listReply(600 * 1024);
  struct Row {
    const char* name;
    std::string body;
    std::string encoding;
  };
  const std::vector<Row> rows{
      {"gzip", compressed(plain, Compression::gzip), "gzip"},
      {"x-gzip", compressed(plain, Compression::gzip), "x-gzip"},
      {"deflate", compressed(plain, Compression::deflate), "deflate"},
      {"deflate without zlib's wrapping", compressed(plain, Compression::rawDeflate), "deflate"},
      {"gzip named with identity", compressed(plain, Compression::gzip), "gzip, identity"},
      {"gzip twice", compressed(compressed(plain, Compression::gzip), Compression::gzip), "gzip, gzip"},
  };
  FakeService service;
  service.on("GET", "/api/plain", FakeReply::json(200, plain));
  auto records = [](const RemoteReply& reply) { return QString::fromStdString(reply.data().dump()); };
  auto body = [](const RemoteReply& reply) { return QString::fromUtf8(reply.body); };
  const QString expectedRecords = awaitTask(
      remoteCall(HttpRequest::get(urlOf(service, "/api/plain")), CallPolicy::publicCall().envelope(), records));
  ASSERT_FALSE(expectedRecords.isEmpty());

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    service.on("GET", "/api/packed", FakeReply::encoded(200, row.body, row.encoding));
    const QUrl url = urlOf(service, "/api/packed");
    try {
      EXPECT_EQ(awaitTask(remoteCall(HttpRequest::get(url), CallPolicy::publicCall().envelope(), records)),
                expectedRecords);
      // A raw body (a count, a file to be written) is the plain one too.
      EXPECT_EQ(awaitTask(remoteCall(HttpRequest::get(url), CallPolicy::publicCall().rawBody(), body)),
                QString::fromStdString(plain));
    } catch (const ServerException& error) {
      ADD_FAILURE() << error.message.toStdString();
    }
  }
}

TEST(CompressedReplies, AnEmptyBodyNamedCompressedReadsEmpty) {
  FakeService service;
  service.on("GET", "/api/empty", FakeReply::encoded(200, "", "gzip"));
  const QString body =
      awaitTask(remoteCall(HttpRequest::get(urlOf(service, "/api/empty")), CallPolicy::publicCall().rawBody(),
                           [](const RemoteReply& reply) { return QString::fromUtf8(reply.body); }));
  EXPECT_TRUE(body.isEmpty());
}

}  // namespace compressed_replies_test
