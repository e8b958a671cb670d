// File downloads: the safe name inside the Downloads folder, written only from an HTTP 200
// reply, the earlier file kept on every failure; and where the member's token may go.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "quick_api_fixture.h"

namespace {

QString downloads() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

QCoro::Task<QString> downloadTask(QuickApi api, QString url, QString prefix) {
  co_return co_await api.downloadFile(std::move(url), std::move(prefix));
}

// Runs one download; the texts become named values before they enter the coroutine.
Outcome download(QuickApi api, QString url, QString prefix) {
  return outcomeOf(downloadTask(std::move(api), std::move(url), std::move(prefix)));
}

TEST(QuickApiDownload, WritesTheReplyOverAnOlderFileOfThatName) {
  QuickApiFixture fixture;
  TokenHook token(QStringLiteral("tok-123"));
  ASSERT_FALSE(QDir(downloads()).exists());  // created on demand
  fixture.service.on("GET", "/storage/materials/report.pdf", FakeReply::text(200, "%PDF new", "application/pdf"));

  const QString target = QDir(downloads()).filePath("material-report.pdf");
  const Outcome first =
      download(fixture.api(), qs(fixture.service.baseUrl() + "/storage/materials/report.pdf"), "material");
  EXPECT_EQ(first.value, target) << first.failure.toStdString();
  EXPECT_EQ(contentOf(target), "%PDF new");

  writeFile(target, "%PDF old");
  EXPECT_EQ(
      download(fixture.api(), qs(fixture.service.baseUrl() + "/storage/materials/report.pdf?v=2"), "material").value,
      target);
  EXPECT_EQ(contentOf(target), "%PDF new");

  // An absolute address from data never carries the member's token, not even the service's.
  for (const auto& request : fixture.service.requests()) EXPECT_FALSE(request.header("Authorization").has_value());
  EXPECT_EQ(token.reads(), 0);
}

TEST(QuickApiDownload, AFailedDownloadKeepsTheEarlierFile) {
  QuickApiFixture fixture;
  const QString target = QDir(downloads()).filePath("material-report.pdf");
  writeFile(target, "%PDF good");
  fixture.service.on("GET", "/files/report.pdf", FakeReply::text(404, "<html>Not Found</html>"));
  fixture.service.on("GET", "/files/cut/report.pdf", FakeReply::dropped());

  const QString base = qs(fixture.service.baseUrl());
  EXPECT_EQ(download(fixture.api(), base + "/files/report.pdf", "material").failure, "Unexpected Error:");
  EXPECT_EQ(contentOf(target), "%PDF good");
  EXPECT_FALSE(download(fixture.api(), base + "/files/cut/report.pdf", "material").failure.isEmpty());
  EXPECT_EQ(contentOf(target), "%PDF good");

  const QString down = QStringLiteral("http://127.0.0.1:%1/files/report.pdf").arg(closedPort());
  EXPECT_EQ(download(fixture.api(), down, "material").failure, "No Internet Connection");
  EXPECT_EQ(contentOf(target), "%PDF good");
  EXPECT_EQ(QDir(downloads()).entryList(QDir::Files | QDir::Hidden), QStringList{"material-report.pdf"});
}

TEST(QuickApiDownload, ANameThatCouldLeaveTheDownloadsFolderIsRefused) {
  struct Row {
    const char* path;
    const char* prefix;
  };
  const Row rows[] = {
      {"/files/..%2F..%2Fevil.pdf", "material"},
      {"/files/..%5C..%5Cevil.pdf", "material"},
      {"/files/%2E%2E", "material"},
      {"/files/a%2F%2Fb.pdf", "material"},
      {"/files/", "material"},
      {"/", "material"},
      {"/files/what%3F.pdf", "material"},
      {"/files/tab%09name.pdf", "material"},
      {"/files/name.", "material"},
      {"/files/name.pdf", "../material"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    QuickApiFixture fixture;
    fixture.service.setFallback([](const RecordedRequest&) { return FakeReply::text(200, "payload", "text/plain"); });
    const Outcome outcome = download(fixture.api(), qs(fixture.service.baseUrl() + row.path), row.prefix);
    EXPECT_EQ(outcome.failure, "Unexpected Error:");
    EXPECT_EQ(fixture.service.requestCount(), 0u);
    EXPECT_TRUE(QDir(fixture.dir.path()).entryList({"evil.pdf"}, QDir::Files).isEmpty());
  }
}

TEST(QuickApiDownload, OnlyWebAddressesAreFetched) {
  QuickApiFixture fixture;
  const QString secret = fixture.dir.filePath("secret.txt");
  writeFile(secret, "secret");
  EXPECT_EQ(download(fixture.api(), QUrl::fromLocalFile(secret).toString(), "material").failure, "Unexpected Error:");
  EXPECT_FALSE(QFile::exists(QDir(downloads()).filePath("material-secret.txt")));
}

TEST(QuickApiDownload, AnEncodedNameIsDecoded) {
  QuickApiFixture fixture;
  fixture.service.on("GET", "/files/past questions 2024.pdf", FakeReply::text(200, "ok", "application/pdf"));
  const QString url = qs(fixture.service.baseUrl() + "/files/past%20questions%202024.pdf");
  EXPECT_EQ(download(fixture.api(), url, "material").value,
            QDir(downloads()).filePath("material-past questions 2024.pdf"));
}

TEST(QuickApiFileName, IsTheLastSegmentDecoded) {
  EXPECT_EQ(QuickApi::getFileName("https://cdn.k.example/materials/report.pdf"), "report.pdf");
  EXPECT_EQ(QuickApi::getFileName("https://cdn.k.example/a/b%20c.pdf?x=1#top"), "b c.pdf");
  EXPECT_EQ(QuickApi::getFileName("https://cdn.k.example/a/..%2Fb.pdf"), "../b.pdf");
  EXPECT_EQ(QuickApi::getFileName("https://cdn.k.example/a/"), "");
  EXPECT_THROW(QuickApi::getFileName("https://cdn.k.example"), std::invalid_argument);
  EXPECT_THROW(QuickApi::getFileName("https://cdn.k.example/"), std::invalid_argument);
}

TEST(QuickApiToken, IsReadThroughTheHookAndSentToTheServiceHostOnly) {
  QuickApiFixture fixture;
  FakeService elsewhere;
  TokenHook token(QStringLiteral("tok-123"));
  fixture.service.on("GET", "/api/members/friends-stat", FakeReply::json(200, R"({"status":1,"data":{}})"));
  elsewhere.on("GET", "/api/members/friends-stat", FakeReply::json(200, R"({"status":1,"data":{}})"));

  EXPECT_EQ(awaitTask(fixture.api().getFriendStat()), FriendStat{});
  EXPECT_EQ(token.reads(), 1);
  ASSERT_EQ(fixture.service.requestCount(), 1u);
  EXPECT_EQ(fixture.service.requests()[0].header("Authorization"), "Bearer tok-123");

  // A slug that looks like an address stays one path segment on the service.
  fixture.service.setFallback([](const RecordedRequest&) { return FakeReply::json(200, R"({"status":1,"data":{}})"); });
  QCoro::Task<PageModel> page = [](QuickApi api, QString slug) -> QCoro::Task<PageModel> {
    co_return co_await api.getPage(std::move(slug));
  }(fixture.api(), qs(elsewhere.baseUrl() + "/api/members/friends-stat"));
  (void)awaitTask(std::move(page));
  EXPECT_EQ(elsewhere.requestCount(), 0u);
  EXPECT_EQ(fixture.service.requests().back().path, "/api/pages/" + elsewhere.baseUrl() + "/api/members/friends-stat");

  // Files from another host are fetched without it.
  elsewhere.on("GET", "/report.pdf", FakeReply::text(200, "pdf", "application/pdf"));
  (void)download(fixture.api(), qs(elsewhere.baseUrl() + "/report.pdf"), "material");
  ASSERT_EQ(elsewhere.requestCount(), 1u);
  EXPECT_FALSE(elsewhere.requests()[0].header("Authorization").has_value());
}

}  // namespace
