// The network image against the fake service: storage addresses, the memory and disk caches,
// one request per address, the loading ring and the error look.
#include "core/common/widgets/network_image/network_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/apis/service_address.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "support/eventually.h"
#include "support/fake_service.h"
#include "support/short_deadline.h"
#include "support/temp_dir.h"

namespace network_image_test {

// Encodes a real picture of one colour in memory. Size and colour survive PNG unchanged, so a test
// can recognise its own picture after the download: 8 x 6 red comes back as 8 x 6 red.
std::string png(QSize size, QColor color) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class NetworkImageTest : public ::testing::Test {
 protected:
  // The cache is one object for the whole process. Both halves need a fresh start, the disk by a
  // new folder and the memory by clearing, or a picture from an earlier test could answer without
  // a request and upset the counts.
  void SetUp() override {
    NetworkImageCache::instance().setDiskCacheDirectory(dir_.filePath(QStringLiteral("images")));
    NetworkImageCache::instance().clearMemory();
  }

  // Requests the fake service received for that path.
  std::size_t requestsFor(const std::string& path) const {
    // Paths are compared in their decoded form, as they are given to service_.on(): with a plain
    // space and "#", not "%20" and "%23".
    std::size_t count = 0;
    for (const auto& request : service_.requests()) count += request.path == path ? 1 : 0;
    return count;
  }

  // True as soon as loading ends, whether in success or failure, so callers still have to check
  // which of the two it was.
  static bool settled(const NetworkImage& image) {
    return eventually([&] { return image.status() != NetworkImage::Status::loading; });
  }

  TestDir dir_;
  FakeService service_;
  // Built from the address of service_, so it must stay declared after it; being destroyed first,
  // it also stops pointing at the service before the service goes.
  ServiceAddress::Override address_{QString::fromStdString(service_.baseUrl())};
};

TEST_F(NetworkImageTest, StorageAddressesEncodeTheFileNameAsOneSegment) {
  struct Row {
    QString folder, fileName, path;
  };
  // Slashes in the folder separate segments and the ones around it are trimmed, while a slash in
  // the file name becomes %2F. In "my photo #1?.png" the spaces, "#" and "?" become %20, %23 and
  // %3F; other letters are encoded as their UTF-8 bytes, so "ṣ" gives %E1%B9%A3.
  const std::vector<Row> rows{
      {"members", "ada.png", "/storage/members/ada.png"},
      {"members/cache", "my photo #1?.png", "/storage/members/cache/my%20photo%20%231%3F.png"},
      {"/logos/", "a/b.png", "/storage/logos/a%2Fb.png"},
      {"members", "ọ̀ṣun.jpg", "/storage/members/%E1%BB%8D%CC%80%E1%B9%A3un.jpg"},
  };
  for (const auto& row : rows) {
    const QUrl url = NetworkImage::storageUrl(row.folder, row.fileName);
    // The fully encoded form is needed because the default text of a QUrl shows some escapes
    // decoded, such as %20 as a space.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), ServiceAddress::host() + row.path) << row.fileName.toStdString();
  }
}

TEST_F(NetworkImageTest, AnImageIsAskedOfTheNetworkOnceThenComesFromMemoryOrDisk) {
  const std::string path = "/storage/members/ada photo #1.png";
  service_.on("GET", path, FakeReply::text(200, png({8, 6}, Qt::red), "image/png"));

  // Two views asking at the same time share one download.
  NetworkImage first;
  NetworkImage second;
  first.setStoragePath(QStringLiteral("members"), QStringLiteral("ada photo #1.png"));
  // The event loop has not run since the first view asked, so its download is still under way when
  // the second one asks.
  second.setStoragePath(QStringLiteral("members"), QStringLiteral("ada photo #1.png"));
  EXPECT_EQ(first.status(), NetworkImage::Status::loading);
  ASSERT_TRUE(settled(first));
  ASSERT_TRUE(settled(second));
  ASSERT_EQ(first.status(), NetworkImage::Status::loaded);
  EXPECT_EQ(second.status(), NetworkImage::Status::loaded);
  EXPECT_EQ(first.image().size(), QSize(8, 6));
  EXPECT_EQ(first.image().pixelColor(0, 0), QColor(Qt::red));
  // The file name arrived whole: unencoded, "#1.png" would have been cut off as a fragment.
  EXPECT_EQ(requestsFor(path), 1u);

  // From memory: at once, no request.
  NetworkImage third;
  // The spy has to exist before the address is set: a picture found in memory emits loaded during
  // that very call.
  QSignalSpy loaded(&third, &NetworkImage::loaded);
  third.setStoragePath(QStringLiteral("members"), QStringLiteral("ada photo #1.png"));
  EXPECT_EQ(third.status(), NetworkImage::Status::loaded);
  EXPECT_EQ(loaded.count(), 1);
  EXPECT_FALSE(third.ring()->isVisibleTo(&third));

  // From disk, once memory has forgotten it: still no request.
  NetworkImageCache::instance().clearMemory();
  NetworkImage fourth;
  fourth.setStoragePath(QStringLiteral("members"), QStringLiteral("ada photo #1.png"));
  // Unlike the memory case, a picture from disk is allowed to arrive later, so the test waits for
  // it.
  ASSERT_TRUE(settled(fourth));
  EXPECT_EQ(fourth.status(), NetworkImage::Status::loaded);
  EXPECT_EQ(fourth.image().size(), QSize(8, 6));
  EXPECT_EQ(requestsFor(path), 1u);
  // Counts requests for any path, so a request under a wrongly encoded name would show up here
  // too.
  EXPECT_EQ(service_.requestCount(), 1u);
}

struct FailureRow {
  const char* name;
  FakeReply reply;
};

TEST_F(NetworkImageTest, AFailureShowsTheErrorIconAndIsNotKept) {
  // The third row has a good status and an image content type but a body that does not decode, so
  // neither header is enough to count as loaded.
  const std::vector<FailureRow> rows{
      {"not found", FakeReply::text(404, "missing", "text/plain")},
      {"server error", FakeReply::text(500, "oops", "text/plain")},
      {"not an image", FakeReply::text(200, "<html>not an image</html>", "image/png")},
      {"connection dropped", FakeReply::dropped()},
  };
  int index = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A file name for each row, broken-0.png to broken-3.png, keeps the request counts of the rows
    // apart.
    const QString file = QStringLiteral("broken-%1.png").arg(index++);
    const std::string path = "/storage/members/" + file.toStdString();
    service_.on("GET", path, row.reply);
    NetworkImage image;
    image.resize(100, 100);
    // Without this the isVisible() checks on the ring and the icon would be false whatever the
    // view did.
    image.show();
    QSignalSpy failed(&image, &NetworkImage::failed);
    image.setStoragePath(QStringLiteral("members"), file);
    EXPECT_TRUE(image.ring()->isVisible());
    ASSERT_TRUE(settled(image));
    EXPECT_EQ(image.status(), NetworkImage::Status::failed);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(image.ring()->isVisible());
    ASSERT_NE(image.errorWidget(), nullptr);
    EXPECT_EQ(image.errorWidget()->objectName(), "networkImageErrorIcon");
    EXPECT_TRUE(image.errorWidget()->isVisible());
    EXPECT_TRUE(image.image().isNull());

    // The next view asks again: a failure is neither in memory nor on disk.
    NetworkImage again;
    again.setStoragePath(QStringLiteral("members"), file);
    EXPECT_EQ(again.status(), NetworkImage::Status::loading);
    ASSERT_TRUE(settled(again));
    // One request from each of the two views; a kept failure would have left the count at 1.
    EXPECT_EQ(requestsFor(path), 2u);
  }
}

TEST_F(NetworkImageTest, APictureThatTricklesFailsAtTheDeadline) {
  // A byte every 100 ms of a picture that would take minutes: never silent, never done.
  const std::string path = "/storage/members/dripping.png";
  // The padding alone is 4000 bytes, or 400 seconds at this pace, while the deadline is 500 ms. A
  // limit on silence would be restarted by each byte and not fire, so this passes only if the
  // limit covers the whole transfer.
  service_.on("GET", path,
              FakeReply::dripping(png({400, 400}, Qt::green) + std::string(4000, '\0'), std::chrono::milliseconds(100),
                                  "image/png"));
  ShortDeadline deadline(std::chrono::milliseconds(500));
  NetworkImage image;
  QSignalSpy failed(&image, &NetworkImage::failed);
  image.setStoragePath(QStringLiteral("members"), QStringLiteral("dripping.png"));
  ASSERT_TRUE(settled(image));
  EXPECT_EQ(image.status(), NetworkImage::Status::failed);
  EXPECT_EQ(failed.count(), 1);
  // Running out of time does not lead to a second attempt.
  EXPECT_EQ(requestsFor(path), 1u);
}

TEST_F(NetworkImageTest, AGivenErrorWidgetStandsInForTheIcon) {
  NetworkImage image;
  image.resize(230, 230);
  image.show();
  auto* fallback = new QLabel(QStringLiteral("brand"));
  image.setErrorWidget(fallback);
  image.setUrl(QUrl());  // no address fails at once
  // Checked without waiting: the failure has to be set within setUrl() itself.
  EXPECT_EQ(image.status(), NetworkImage::Status::failed);
  EXPECT_EQ(image.errorWidget(), fallback);
  EXPECT_TRUE(fallback->isVisible());
  // The given widget is stretched over the whole view, here 230 x 230.
  EXPECT_EQ(fallback->geometry(), image.rect());
  EXPECT_TRUE(image.findChildren<QWidget*>(QStringLiteral("networkImageErrorIcon")).isEmpty());
  EXPECT_EQ(service_.requestCount(), 0u);
}

TEST_F(NetworkImageTest, TheRingShowsUntilTheImageArrives) {
  const std::string path = "/storage/logos/slow.png";
  FakeReply slow = FakeReply::text(200, png({40, 40}, Qt::blue), "image/png");
  // The delay leaves time to look at the loading state before the reply comes.
  slow.delay = std::chrono::milliseconds(300);
  service_.on("GET", path, slow);
  NetworkImage image;
  image.resize(16, 16);
  image.show();
  image.setStoragePath(QStringLiteral("logos"), QStringLiteral("slow.png"));
  EXPECT_EQ(image.ring()->size(), QSize(16, 16));
  EXPECT_TRUE(image.ring()->isVisible());
  EXPECT_FALSE(image.progress().has_value());
  // Creating the spy after the request is early enough, since the reply cannot be handled until
  // wait() runs the event loop.
  QSignalSpy loaded(&image, &NetworkImage::loaded);
  ASSERT_TRUE(loaded.wait(20000));
  EXPECT_FALSE(image.ring()->isVisible());
  EXPECT_FALSE(image.progress().has_value());
}

struct MissingRow {
  const char* name;
  QUrl url;           // as a view gives it
  std::string asked;  // the path then asked of the service; empty: none
};

// A member without a photo has an empty file name: the bare folder is never asked for, the
// service's placeholder stands in for a member, and nothing shows a failure for a picture there is not.
TEST_F(NetworkImageTest, APictureWithoutAFileNameIsNeverAskedForNorShownAsBroken) {
  const std::string placeholder = "/storage/members/cache/40_0_no_image_placeholder.png";
  service_.on("GET", placeholder, FakeReply::text(200, png({4, 4}, Qt::gray), "image/png"));
  const QString host = ServiceAddress::host();
  // A name of only a space counts as no name. Addresses under members, its cache folder included,
  // turn into the placeholder, whether built by storageUrl() or given whole; blog has no
  // placeholder, so nothing is asked for.
  const std::vector<MissingRow> rows{
      {"member folder", NetworkImage::storageUrl(QStringLiteral("members"), QString()), placeholder},
      {"member cache folder", NetworkImage::storageUrl(QStringLiteral("members/cache"), QStringLiteral(" ")),
       placeholder},
      {"member address from the service", QUrl(host + QStringLiteral("/storage/members/")), placeholder},
      {"blog folder", NetworkImage::storageUrl(QStringLiteral("blog"), QString()), ""},
      {"blog address", QUrl(host + QStringLiteral("/storage/blog/")), ""},
      {"no address", QUrl(), ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NetworkImageCache::instance().clearMemory();
    NetworkImage image;
    image.resize(40, 40);
    image.show();
    image.setUrl(row.url);
    ASSERT_TRUE(settled(image));
    if (row.asked.empty()) {
      // The status is still failed, but the error widget stays hidden. It must exist all the same,
      // as the next line dereferences it.
      EXPECT_EQ(image.status(), NetworkImage::Status::failed);
      EXPECT_FALSE(image.errorWidget()->isVisible()) << "a failure icon for a picture there is not";
    } else {
      EXPECT_EQ(image.status(), NetworkImage::Status::loaded);
      // The address is checked instead of a request count because three rows share the
      // placeholder, and after the first the disk cache can supply it.
      EXPECT_EQ(image.url().path().toStdString(), row.asked);
    }
  }
  // Looks back over the requests of all rows, since a bare folder could have been asked for before
  // the placeholder took over.
  for (const auto& request : service_.requests()) EXPECT_NE(request.path, "/storage/members/");
  EXPECT_EQ(requestsFor("/storage/members/cache/"), 0u);
  EXPECT_EQ(requestsFor("/storage/blog/"), 0u);

  // A view's own stand-in still shows for a missing picture.
  NetworkImage withInitials;
  withInitials.resize(40, 40);
  withInitials.show();
  auto* initials = new QLabel(QStringLiteral("AO"));
  withInitials.setErrorWidget(initials);
  withInitials.setStoragePath(QStringLiteral("blog"), QString());
  // Same empty blog name as above, but a widget set by the view is shown where the default icon is
  // held back.
  EXPECT_TRUE(initials->isVisible());
}

}  // namespace network_image_test
