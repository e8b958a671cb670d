#pragma once

// A table of remote calls against the fake service, shared by the data-source tests: each case
// sets one reply (or takes the service away), makes one call and checks what it gave (the value
// described, or the failure's text) and what went out.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QCoroTask>

#include "core/error/server_exception.h"
#include "core/utils/picture_limit.h"
#include "support/await.h"
#include "support/fake_service.h"

// The session stored before the call: a signed-in member, none (a guest), or a member whose
// record lacks its id.
enum class CallSession { signedIn, guest, memberWithoutId };

// The picture a call may send, as written into the test's folder as "photo.png": a real one, since
// what is sent must decode.
inline const std::string kCallPicture = [] {
  QImage image(QSize(4, 3), QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}();

// Grows the call's picture one byte past the limit of a picture sent, sparsely: nothing is written.
inline QString pastThePictureLimit(const QString& picture) {
  QFile file(picture);
  if (!file.open(QIODevice::ReadWrite) || !file.resize(kMaxPictureBytes + 1))
    ADD_FAILURE() << "cannot grow the picture";
  return picture;
}

template <class Remote>
struct RemoteCallCase {
  using Call = std::function<QCoro::Task<QString>(Remote&, const QString& picture)>;
  using Check = std::function<void(const std::vector<RecordedRequest>&)>;

  std::string name;
  std::string method;
  std::string path;
  std::optional<FakeReply> reply;  // none: the service is not reachable
  Call call;
  QString expected;  // the value described, or the failure's text
  Check check;
  CallSession session = CallSession::signedIn;
  bool textStartsWith = false;
};

template <class Remote>
void PrintTo(const RemoteCallCase<Remote>& c, std::ostream* out) {
  *out << c.name;
}

// A multipart request's parts as "name|file name" and content.
inline std::vector<std::pair<std::string, std::string>> partsOf(const RecordedRequest& request) {
  std::vector<std::pair<std::string, std::string>> parts;
  for (const auto& part : request.parts) parts.emplace_back(part.name + "|" + part.fileName, part.content);
  return parts;
}

// The headers every member call carries.
inline void memberHeaders(const RecordedRequest& request, const std::string& token = "tok-ada-123") {
  EXPECT_EQ(request.header("Authorization"), "Bearer " + token);
  EXPECT_EQ(request.header("Accept"), "application/json");
}

// Runs one case once its session is stored: `fixture` has the test folder `dir`, the `service`
// and goOffline(); `remote` is the data source under test. A ServerException must carry 400.
template <class Fixture, class Remote>
void runRemoteCallCase(const RemoteCallCase<Remote>& c, Fixture& fixture, Remote& remote) {
  const QString picture = fixture.dir.filePath(QStringLiteral("photo.png"));
  {
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(kCallPicture));
  }
  if (c.reply) {
    fixture.service.on(c.method, c.path, *c.reply);
  } else {
    fixture.goOffline();
  }
  QString outcome;
  try {
    outcome = awaitTask(c.call(remote, picture));
  } catch (const ServerException& error) {
    EXPECT_EQ(error.statusCode, 400);
    outcome = error.message;
  }
  if (c.textStartsWith) {
    EXPECT_TRUE(outcome.startsWith(c.expected)) << outcome.toStdString();
    EXPECT_GT(outcome.size(), c.expected.size()) << "the error's description follows";
  } else {
    EXPECT_EQ(outcome, c.expected);
  }
  if (c.check) c.check(fixture.service.requests());
}
