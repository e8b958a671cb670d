// File downloads: the safe name inside the Downloads folder, written only from an HTTP 200
// reply, the earlier file kept on every failure; and where the member's token may go.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "quick_api_fixture.h"
#include "support/disk_flushes.h"

namespace quick_api_download_test {

// Serves files from a FakeService, fetches them with QuickApi::downloadFile and compares the
// returned path with the names and bytes found on disk. A saved name is the prefix, a hyphen and
// the cleaned last segment of the address. The checks count on a new QuickApiFixture starting with
// an empty Downloads folder, so the fixture comes first in a test and is rebuilt for each row of a
// table. The last tests cover the file name by itself and which host receives the token.
QString downloads() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

// The marker text tells a file that cannot be opened from one that is empty.
QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returns void because ASSERT needs it. A failed ASSERT leaves only this helper, and the calling
// test goes on.
void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// Parameters are taken by value so that the coroutine's frame owns them across suspensions.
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
  // The query is not part of the name: report.pdf?v=2 lands on the same target and must replace
  // the old content.
  EXPECT_EQ(
      download(fixture.api(), qs(fixture.service.baseUrl() + "/storage/materials/report.pdf?v=2"), "material").value,
      target);
  EXPECT_EQ(contentOf(target), "%PDF new");

  // An absolute address from data never carries the member's token, not even the service's.
  for (const auto& request : fixture.service.requests()) EXPECT_FALSE(request.header("Authorization").has_value());
  // Not even reading the token is allowed here, which is stricter than leaving out the header.
  EXPECT_EQ(token.reads(), 0);
}

// The file is flushed to the disk on a thread of its own: a slow disk's flush (seconds on a busy
// school hard disk) never holds the window that asked for the download.
TEST(QuickApiDownload, TheCallersThreadNeverWaitsForTheDisk) {
  QuickApiFixture fixture;
  fixture.service.on("GET", "/storage/materials/report.pdf", FakeReply::text(200, "%PDF new", "application/pdf"));
  const QString url = qs(fixture.service.baseUrl() + "/storage/materials/report.pdf");
  // Must run on this thread before the download starts, since flushes are counted for the thread
  // that called it.
  disk_flushes::watchThisThread();
  const Outcome outcome = download(fixture.api(), url, "material");
  // Taken right after the download, before the checks below touch the disk from this thread.
  const int flushesHere = disk_flushes::onWatchedThread();
  ASSERT_EQ(outcome.value, QDir(downloads()).filePath("material-report.pdf")) << outcome.failure.toStdString();
  EXPECT_EQ(contentOf(*outcome.value), "%PDF new");
  EXPECT_EQ(flushesHere, 0);
  // The file was flushed all the same, before the download answered.
  EXPECT_GT(disk_flushes::elsewhere(), 0);
}

TEST(QuickApiDownload, TheFileIsTheUsersAloneNewOrWrittenOverAnOpenOne) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "owner-only modes are a POSIX notion";
#endif
  QuickApiFixture fixture;
  fixture.service.on("GET", "/storage/materials/report.pdf", FakeReply::text(200, "%PDF new", "application/pdf"));
  const QString url = qs(fixture.service.baseUrl() + "/storage/materials/report.pdf");
  const QString target = QDir(downloads()).filePath("material-report.pdf");
  const auto mode = [&] {
    // Qt also reports the current user's own access in the User bits. They are masked out so that
    // only the owner, group and other bits are compared.
    return QFileInfo(target).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
  };
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

  ASSERT_EQ(download(fixture.api(), url, "material").value, target);
  EXPECT_EQ(mode(), ownerOnly);

  // Opens the existing file to group and others, to show that overwriting does not inherit its
  // modes.
  ASSERT_TRUE(QFile::setPermissions(target, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  ASSERT_EQ(download(fixture.api(), url, "material").value, target);
  EXPECT_EQ(mode(), ownerOnly);
  EXPECT_EQ(contentOf(target), "%PDF new");
}

TEST(QuickApiDownload, AFailedDownloadKeepsTheEarlierFile) {
  QuickApiFixture fixture;
  const QString target = QDir(downloads()).filePath("material-report.pdf");
  writeFile(target, "%PDF good");
  // This error reply has a body, which must not end up in the file.
  fixture.service.on("GET", "/files/report.pdf", FakeReply::text(404, "<html>Not Found</html>"));
  // The connection breaks off without a complete reply, a different path from an error status.
  fixture.service.on("GET", "/files/cut/report.pdf", FakeReply::dropped());

  const QString base = qs(fixture.service.baseUrl());
  EXPECT_EQ(download(fixture.api(), base + "/files/report.pdf", "material").failure, "Unexpected Error:");
  EXPECT_EQ(contentOf(target), "%PDF good");
  EXPECT_FALSE(download(fixture.api(), base + "/files/cut/report.pdf", "material").failure.isEmpty());
  EXPECT_EQ(contentOf(target), "%PDF good");

  const QString down = QStringLiteral("http://127.0.0.1:%1/files/report.pdf").arg(closedPort());
  EXPECT_EQ(download(fixture.api(), down, "material").failure, "No Internet Connection");
  EXPECT_EQ(contentOf(target), "%PDF good");
  // Hidden files are listed too, so a temporary file left behind by a failed attempt would be
  // noticed.
  EXPECT_EQ(QDir(downloads()).entryList(QDir::Files | QDir::Hidden), QStringList{"material-report.pdf"});
}

// A name that could step out of the folder or that Windows forbids is cleaned, never refused:
// the file always lands directly inside the Downloads folder.
TEST(QuickApiDownload, ANameThatCouldLeaveTheDownloadsFolderIsCleaned) {
  struct Row {
    const char* path;
    const char* prefix;
    const char* saved;
  };
  // Decoding comes first, then the part after the last slash or backslash is kept, then forbidden
  // characters go: con%3Atent%3F.pdf becomes con:tent?.pdf and then content.pdf. The dots are
  // judged after that removal, since %2E%2E%3F is "..?" and only then turns into "..". A name with
  // nothing usable left becomes "download". The prefix is cleaned in the same way, and an empty
  // one adds no hyphen, which leaves "con", a reserved device name on Windows, to be saved as
  // "_con".
  const Row rows[] = {
      {"/files/..%2F..%2Fx.pdf", "material", "material-x.pdf"},
      {"/files/..%5C..%5Cevil.pdf", "material", "material-evil.pdf"},
      {"/files/a%2F..%2Fb.pdf", "material", "material-b.pdf"},
      {"/files/%2E%2E", "material", "material-download"},
      {"/files/..", "material", "material-download"},
      {"/files/%2E%2E%3F", "material", "material-download"},
      {"/files/a%2F%2Fb.pdf", "material", "material-b.pdf"},
      {"/files/", "material", "material-download"},
      {"/files/con%3Atent%3F.pdf", "material", "material-content.pdf"},
      {"/files/what%3F.pdf", "material", "material-what.pdf"},
      {"/files/tab%09name.pdf", "material", "material-tabname.pdf"},
      {"/files/name.", "material", "material-name"},
      {"/files/name.pdf", "../material", "material-name.pdf"},
      {"/files/con", "", "_con"},
      {"/files/report.pdf", "material", "material-report.pdf"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    QuickApiFixture fixture;
    // Answers whatever path arrives, because the client may normalise dots or escapes before
    // sending.
    fixture.service.setFallback([](const RecordedRequest&) { return FakeReply::text(200, "payload", "text/plain"); });
    const Outcome outcome = download(fixture.api(), qs(fixture.service.baseUrl() + row.path), row.prefix);
    const QString target = QDir(downloads()).filePath(QString::fromUtf8(row.saved));
    EXPECT_EQ(outcome.value, target) << outcome.failure.toStdString();
    EXPECT_EQ(contentOf(target), "payload");
    EXPECT_EQ(QDir(downloads()).entryList(QDir::Files | QDir::Hidden), QStringList{row.saved});
    // Looks outside the Downloads folder as well, for a file that was written one step too high.
    EXPECT_TRUE(QDir(fixture.dir.path()).entryList({"*.pdf", "download"}, QDir::Files).isEmpty());
  }

  // With "material-" (9) and ".pdf" (4) the name would have 313 characters. It must come down to
  // 200 with the ending kept, so the 113 dropped ones are taken from before the extension.
  const std::string longName(300, 'a');
  QuickApiFixture fixture;
  fixture.service.setFallback([](const RecordedRequest&) { return FakeReply::text(200, "payload", "text/plain"); });
  const Outcome outcome =
      download(fixture.api(), qs(fixture.service.baseUrl() + "/files/" + longName + ".pdf"), "material");
  ASSERT_TRUE(outcome.value.has_value()) << outcome.failure.toStdString();
  const QFileInfo saved(*outcome.value);
  EXPECT_EQ(saved.absolutePath(), QDir(downloads()).absolutePath());
  EXPECT_EQ(saved.fileName().size(), 200);
  EXPECT_TRUE(saved.fileName().endsWith(".pdf"));
  EXPECT_EQ(contentOf(*outcome.value), "payload");
}

// An address without any path segment has no file to name.
TEST(QuickApiDownload, AnAddressWithoutAPathIsRefused) {
  QuickApiFixture fixture;
  fixture.service.setFallback([](const RecordedRequest&) { return FakeReply::text(200, "payload", "text/plain"); });
  EXPECT_EQ(download(fixture.api(), qs(fixture.service.baseUrl() + "/"), "material").failure, "Unexpected Error:");
  // The refusal comes before anything is sent. "/files/" differs: it has a path, only with an
  // empty last segment, and is saved as "download".
  EXPECT_EQ(fixture.service.requestCount(), 0u);
}

TEST(QuickApiDownload, OnlyWebAddressesAreFetched) {
  QuickApiFixture fixture;
  // The file really exists, so the failure comes from the kind of address and not from a missing
  // file.
  const QString secret = fixture.dir.filePath("secret.txt");
  writeFile(secret, "secret");
  EXPECT_EQ(download(fixture.api(), QUrl::fromLocalFile(secret).toString(), "material").failure, "Unexpected Error:");
  EXPECT_FALSE(QFile::exists(QDir(downloads()).filePath("material-secret.txt")));
}

TEST(QuickApiDownload, AnEncodedNameIsDecoded) {
  QuickApiFixture fixture;
  // The route is written with plain spaces because the service matches the decoded path.
  fixture.service.on("GET", "/files/past questions 2024.pdf", FakeReply::text(200, "ok", "application/pdf"));
  const QString url = qs(fixture.service.baseUrl() + "/files/past%20questions%202024.pdf");
  EXPECT_EQ(download(fixture.api(), url, "material").value,
            QDir(downloads()).filePath("material-past questions 2024.pdf"));
}

TEST(QuickApiFileName, IsTheLastSegmentDecoded) {
  EXPECT_EQ(QuickApi::getFileName("https://cdn.k.example/materials/report.pdf"), "report.pdf");
  EXPECT_EQ(QuickApi::getFileName("https://cdn.k.example/a/b%20c.pdf?x=1#top"), "b c.pdf");
  // This function only decodes: "..%2Fb.pdf" comes back as "../b.pdf". The cleaning belongs to the
  // download, so the result must not be used as a path directly.
  EXPECT_EQ(QuickApi::getFileName("https://cdn.k.example/a/..%2Fb.pdf"), "../b.pdf");
  // A trailing slash gives an empty name, while an address with no segment at all throws.
  EXPECT_EQ(QuickApi::getFileName("https://cdn.k.example/a/"), "");
  EXPECT_THROW(QuickApi::getFileName("https://cdn.k.example"), std::invalid_argument);
  EXPECT_THROW(QuickApi::getFileName("https://cdn.k.example/"), std::invalid_argument);
}

TEST(QuickApiToken, IsReadThroughTheHookAndSentToTheServiceHostOnly) {
  QuickApiFixture fixture;
  FakeService elsewhere;
  TokenHook token(QStringLiteral("tok-123"));
  fixture.service.on("GET", "/api/members/friends-stat", FakeReply::json(200, R"({"status":1,"data":{}})"));
  // The other host answers the same path, so a request sent there by mistake would succeed and be
  // counted.
  elsewhere.on("GET", "/api/members/friends-stat", FakeReply::json(200, R"({"status":1,"data":{}})"));

  EXPECT_EQ(awaitTask(fixture.api().getFriendStat()), FriendStat{});
  // One call reads the token once.
  EXPECT_EQ(token.reads(), 1);
  ASSERT_EQ(fixture.service.requestCount(), 1u);
  EXPECT_EQ(fixture.service.requests()[0].header("Authorization"), "Bearer tok-123");

  // A slug that looks like an address stays one path segment on the service.
  fixture.service.setFallback([](const RecordedRequest&) { return FakeReply::json(200, R"({"status":1,"data":{}})"); });
  // The lambda captures nothing and takes its values as parameters, which the coroutine keeps.
  // Captures would vanish with the temporary lambda before the task is awaited.
  QCoro::Task<PageModel> page = [](QuickApi api, QString slug) -> QCoro::Task<PageModel> {
    co_return co_await api.getPage(std::move(slug));
  }(fixture.api(), qs(elsewhere.baseUrl() + "/api/members/friends-stat"));
  (void)awaitTask(std::move(page));
  EXPECT_EQ(elsewhere.requestCount(), 0u);
  // The recorded path is decoded, so the slug's slashes and colon appear here as plain text
  // although they were sent within one segment.
  EXPECT_EQ(fixture.service.requests().back().path, "/api/pages/" + elsewhere.baseUrl() + "/api/members/friends-stat");

  // Files from another host are fetched without it.
  elsewhere.on("GET", "/report.pdf", FakeReply::text(200, "pdf", "application/pdf"));
  (void)download(fixture.api(), qs(elsewhere.baseUrl() + "/report.pdf"), "material");
  // The first request this host has seen in the whole test, so index 0 below is the file download.
  ASSERT_EQ(elsewhere.requestCount(), 1u);
  EXPECT_FALSE(elsewhere.requests()[0].header("Authorization").has_value());
}

}  // namespace quick_api_download_test
