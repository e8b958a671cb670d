// HtmlData: the link rule behind its taps, and pictures only from the service.
#include "core/common/widgets/furniture/html_data.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <vector>

#include "core/apis/service_address.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/snack_bar.h"
#include "core/platform/platform_channels.h"
#include "core/theme/app_theme.h"
#include "support/eventually.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"

namespace html_data_test {

// Puts a messenger of its own in place of the platform's, so that a launched link is recorded
// rather than opened. Tests read launched_ after a tap, and have to wait for it because the launch
// may finish after activate() returns.
class HtmlDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setPlatformMessenger(&messenger_);
    // The captured this lives in the lambda, not in the coroutine's frame. The body has no
    // co_await, so it does not touch the capture after a suspension.
    messenger_.setMethodHandler(channels::urlLauncher, [this](MethodCall call) -> QCoro::Task<MethodResult> {
      launched_.append(call.arguments.toMap().value("url").toString());
      // Answers that the launch succeeded, so a recorded link should bring up no "Could not
      // launch" message.
      co_return QVariant(true);
    });
  }
  void TearDown() override {
    // The current snack bar is reached through a static call and not through the fixture, so one
    // left open would be seen by the next test.
    if (SnackBar::current()) SnackBar::current()->dismiss();
    // The messenger is a member and dies with the fixture, so the global pointer to it is cleared
    // first.
    setPlatformMessenger(nullptr);
  }

  ChannelMessenger messenger_;
  QStringList launched_;
};

TEST_F(HtmlDataTest, TapsFollowTheHookThenTheLinkRule) {
  QWidget window;
  window.resize(800, 600);
  auto* view = new HtmlData(QStringLiteral("<p>Body</p>"), &window);
  window.show();
  QStringList hooked;
  // Returning true means the hook has dealt with the link; false hands it on to the link rule.
  // Here only the "member" scheme is taken.
  view->setLinkHook([&](const QUrl& link) {
    if (link.scheme() != QLatin1String("member")) return false;
    hooked.append(link.toString());
    return true;
  });
  struct Row {
    const char* link;
    bool launched;
    bool hooked;  // neither: the snack bar "Could not launch <link>"
  };
  const std::vector<Row> rows{
      {"https://kelvora.ng/page", true, false}, {"mailto:help@kelvora.ng", true, false},
      {"tel:08031234567", true, false},         {"member:42", false, true},
      {"javascript:alert(1)", false, false},    {"file:///etc/passwd", false, false},
      {"../notes.html", false, false},          {"store", false, false},  // route names never open from here
  };
  for (const Row& row : rows) {
    const QString link = QString::fromLatin1(row.link);
    launched_.clear();
    hooked.clear();
    // A message left from the row before would satisfy this row's wait for a snack bar, so it is
    // dismissed and seen to be gone before the tap.
    if (SnackBar::current()) SnackBar::current()->dismiss();
    ASSERT_TRUE(eventually([] { return SnackBar::current() == nullptr; })) << row.link;
    view->activate(QUrl(link));
    if (row.launched) {
      ASSERT_TRUE(eventually([&] { return !launched_.isEmpty(); })) << row.link;
      // Comparing whole lists also catches a second launch of the same link.
      EXPECT_EQ(launched_, QStringList{QUrl(link).toString(QUrl::FullyEncoded)}) << row.link;
    } else if (row.hooked) {
      // Read without waiting, so the hook has to run before activate() returns.
      EXPECT_EQ(hooked, QStringList{link});
    } else {
      ASSERT_TRUE(eventually([] { return SnackBar::current() != nullptr; })) << row.link;
      EXPECT_EQ(SnackBar::current()->message(), "Could not launch " + QUrl(link).toString()) << row.link;
    }
    // These two checks cover what must not happen: no launch for a refused or hooked link, and no
    // hook entry for the others.
    EXPECT_TRUE(row.launched || launched_.isEmpty()) << row.link;
    EXPECT_EQ(hooked.isEmpty(), !row.hooked) << row.link;
  }
}

TEST_F(HtmlDataTest, RunsNoScriptAndLoadsPicturesOnlyFromTheService) {
  TestDir dir;
  // A fresh disk directory and an empty memory cache make sure the picture has to be requested,
  // not found from an earlier test.
  NetworkImageCache::instance().setDiskCacheDirectory(dir.filePath("images"));
  NetworkImageCache::instance().clearMemory();
  FakeService service;
  FakeService elsewhere;  // another host as far as the view is concerned: its own port
  ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
  QImage picture(30, 90, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The format is named because a buffer has no file suffix to tell it from.
  picture.save(&buffer, "PNG");
  const FakeReply reply = FakeReply::text(200, png.toStdString(), "image/png");
  service.on("GET", "/storage/serve/ad.png", reply);
  // The other host would serve the very same picture, so a count of zero there means it was not
  // asked, not that it had nothing to give.
  elsewhere.on("GET", "/x.png", reply);

  const QString foreign = QString::fromStdString(elsewhere.baseUrl()) + "/x.png";
  const QString local = dir.filePath("local.png");
  // The local file is real and readable for the same reason.
  ASSERT_TRUE(picture.save(local));
  HtmlData view(QStringLiteral("<script>document.title = 'owned'</script><p>Hello</p>"
                               "<img src=\"%1\"><img src=\"file://%2\"><img src=\"/storage/serve/ad.png\">")
                    .arg(foreign, local),
                nullptr, QStringLiteral("p { font-size: 16px; }"));
  view.resize(400, 300);
  view.show();
  const QUrl servicePicture(ServiceAddress::host() + "/storage/serve/ad.png");
  // Looks a picture up by its source as written in the HTML. Anything that is not an image comes
  // back as a null QImage of size 0 by 0.
  const auto pictureOf = [&](const QString& source) {
    return view.document()->resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>();
  };
  // Waiting for the allowed picture comes first: before any loading has happened, the checks for
  // absent requests would pass without proving anything.
  ASSERT_TRUE(eventually([&] { return pictureOf("/storage/serve/ad.png").size() == picture.size(); }));
  // Three sources stand in the HTML, but only the service's may be in the list, with its relative
  // path resolved against the host.
  EXPECT_EQ(view.requestedPictures(), QList<QUrl>{servicePicture});
  EXPECT_EQ(elsewhere.requestCount(), 0u);
  for (const auto& request : service.requests()) EXPECT_EQ(request.path, "/storage/serve/ad.png");
  // A file on this computer is never read into the text.
  EXPECT_NE(pictureOf("file://" + local).size(), picture.size());
  EXPECT_NE(pictureOf(foreign).size(), picture.size());
  EXPECT_FALSE(view.toPlainText().contains("owned"));
  EXPECT_TRUE(view.toPlainText().contains("Hello"));
  // The service's picture takes its place in the layout.
  EXPECT_GE(view.document()->size().height(), 90);
}

TEST(HtmlDataHeadings, ReadOnTheLookTheyAreShownIn) {
  struct Case {
    bool dark;
    QRgb heading;
  };
  for (const Case& c : {Case{false, 0xFF141419}, Case{true, 0xFFFAFAFA}}) {
    SCOPED_TRACE(c.dark ? "dark" : "light");
    QWidget parent;
    // Set before the view is built, since the view is not shown and its style sheet is read
    // straight after construction.
    parent.setPalette(AppTheme::theme(c.dark).palette);
    HtmlData view(QStringLiteral("<h1>Title</h1>"), &parent);
    // name() gives the colour as "#141419", without alpha, which is the form looked for in the
    // style sheet.
    EXPECT_TRUE(view.document()->defaultStyleSheet().contains(QColor::fromRgba(c.heading).name()))
        << view.document()->defaultStyleSheet().toStdString();
  }
}

TEST(HtmlDataPictures, OnlyTheServiceOriginPasses) {
  ServiceAddress::Override service(QStringLiteral("https://service.example"));
  struct Row {
    const char* source;
    const char* address;  // "" when the picture is never fetched
  };
  // An origin is scheme, host and port together. Port 443 is the default for https, so naming it
  // changes nothing, while 8443 or plain http is another origin. "//elsewhere.example/a.png"
  // borrows the scheme but names its own host, and a user name before the right host is refused
  // too.
  const Row rows[] = {
      {"https://service.example/storage/a.png", "https://service.example/storage/a.png"},
      {"https://SERVICE.example:443/storage/a.png", "https://SERVICE.example:443/storage/a.png"},
      {"/storage/a.png", "https://service.example/storage/a.png"},
      {"http://service.example/storage/a.png", ""},
      {"https://service.example:8443/storage/a.png", ""},
      {"https://service.example.evil.example/a.png", ""},
      {"https://user@service.example/a.png", ""},
      {"//elsewhere.example/a.png", ""},
      {"file:///etc/passwd", ""},
      {"qrc:/images/logo.png", ""},
      {"data:image/png;base64,AAAA", ""},
  };
  for (const Row& row : rows) {
    const std::optional<QUrl> address = HtmlData::pictureAddress(QUrl(QString::fromLatin1(row.source)));
    // Tests the first character: for "" it is the terminating zero, so the row expects no address
    // at all.
    if (*row.address)
      EXPECT_EQ(address, QUrl(QString::fromLatin1(row.address))) << row.source;
    else
      EXPECT_EQ(address, std::nullopt) << row.source;
  }
}

}  // namespace html_data_test
