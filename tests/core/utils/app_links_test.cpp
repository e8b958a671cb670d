// Service addresses and the platform actions, over fake plug-in channels.
#include "core/utils/app_links.h"

#include <gtest/gtest.h>
#include <kelvora/build_settings.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#include "core/common/widgets/snack_bar.h"
#include "core/platform/platform_channels.h"
#include "support/await.h"
#include "support/temp_dir.h"

namespace app_links_test {

// Runs the address builders and platform actions of app_links.h with no real plug-in behind them.
// The fixture installs its own messenger, whose handlers note each MethodCall in calls_ and then
// answer with a value the test picks. A test awaits an action and then checks both its result and
// the calls that reached the channel. service() gives the configured host as a QString, so the
// expected addresses follow the build settings.
QString service() { return QString::fromUtf8(buildSettings::serviceHost.data(), buildSettings::serviceHost.size()); }

// Starts each test with a launcher that accepts everything; a test calls answer() for any other
// channel it needs.
class AppLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setPlatformMessenger(&messenger_);
    answer(channels::urlLauncher, [this](const MethodCall& call) -> MethodResult {
      return call.method == QLatin1String("canLaunch") ? QVariant(canLaunch_) : QVariant(true);
    });
  }
  // Unhooks the messenger while it still exists, since the member is destroyed with the fixture
  // right after.
  void TearDown() override { setPlatformMessenger(nullptr); }

  // Records every call on the channel and answers with `reply`.
  void answer(const QString& channel, std::function<MethodResult(const MethodCall&)> reply) {
    // The handler keeps its own copy of reply, because the parameter is gone once answer()
    // returns. The call is noted before the reply runs, so failed calls are counted too.
    messenger_.setMethodHandler(channel, [this, reply](MethodCall call) -> QCoro::Task<MethodResult> {
      calls_.append(call);
      co_return reply(call);
    });
  }
  QString urlOf(qsizetype i) const { return calls_.at(i).arguments.toMap().value("url").toString(); }

  ChannelMessenger messenger_;
  QList<MethodCall> calls_;
  // The launcher's handler reads this at each call, so a test can flip it half way.
  bool canLaunch_ = true;
};

TEST_F(AppLinksTest, Addresses) {
  EXPECT_EQ(getVersion(), "5.1.0 v");
  EXPECT_EQ(getUserImage(QString("https://cdn/x.png")), "https://cdn/x.png");
  // An empty image and a missing one both give the placeholder, while a full address comes back
  // unchanged.
  EXPECT_EQ(getUserImage(QString("")), service() + "/storage/members/cache/40_0_no_image_placeholder.png");
  EXPECT_EQ(getUserImage(std::nullopt), service() + "/storage/members/cache/40_0_no_image_placeholder.png");
  EXPECT_EQ(getMaterialUrl("notes.pdf"), service() + "/download/materials/notes.pdf");
  // The file name is percent-encoded as one path segment: the slash becomes %2F, the space %20 and
  // the question mark %3F, so it can neither climb out of the folder nor start a query.
  EXPECT_EQ(getMaterialUrl("../a b?.pdf"), service() + "/download/materials/..%2Fa%20b%3F.pdf");
}

// Web links need a host and match their scheme in any case, mail and phone links need the caller's
// leave, and a plain name opens only if links may use that route.
TEST_F(AppLinksTest, LinksFromDataOpenOnlyWhenSafe) {
  QStringList routesAsked;
  // Accepts every name it is asked for, so a refused name was refused before the router was
  // reached.
  const auto router = [&](const QString& name) {
    routesAsked.append(name);
    return true;
  };
  struct Row {
    QString link;
    bool allowMailAndTel;
    // opened is the result of openLink, launched whether the platform was called. A route name
    // gives true and false, because the router handles it inside the app.
    bool opened;
    bool launched;
  };
  const std::vector<Row> rows{
      {"https://kelvora.ng/promo?x=1", false, true, true},
      {"HTTP://kelvora.ng", false, true, true},
      {"mailto:help@kelvora.ng", false, false, false},
      {"mailto:help@kelvora.ng", true, true, true},
      {"tel:08031234567", true, true, true},
      {"javascript:alert(1)", true, false, false},
      {"file:///etc/passwd", false, false, false},
      {"http:///no-host", false, false, false},
      {"study-jamb-syllabus", false, true, false},
      {"store", true, true, false},
      {"no-such-route", false, false, false},
      // Only the app itself opens the maintenance and exam pages, and routes that need parameters.
      {"data-fetch-logic", false, false, false},
      {"exam-session", false, false, false},
      {"news-details", false, false, false},
      {"/data-fetch", false, false, false},
      {"../store", false, false, false},
      {"store/", false, false, false},
      {"ftp://kelvora.ng/x", true, false, false},
      {"intent://scan#Intent;end", true, false, false},
  };
  for (const Row& row : rows) {
    // The rows share one fixture, so the calls of the row before must not be counted again.
    calls_.clear();
    const bool opened = awaitTask(openLink(row.link, router, row.allowMailAndTel));
    EXPECT_EQ(opened, row.opened) << qPrintable(row.link);
    // A link goes straight to launch, with no canLaunch question first, so one call is the most
    // expected.
    EXPECT_EQ(calls_.size(), row.launched ? 1 : 0) << qPrintable(row.link);
    // EXPECT does not stop on a wrong count, so the emptiness check keeps first() off an empty
    // list.
    if (row.launched && !calls_.isEmpty()) {
      EXPECT_EQ(calls_.first().method, "launch");
    }
  }
  // The router is asked only of names links may open.
  EXPECT_EQ(routesAsked, (QStringList{"study-jamb-syllabus", "store"}));
  // Without a router a plain name opens nothing.
  EXPECT_FALSE(awaitTask(openLink("study-jamb-syllabus")));
}

// A phone call asks canLaunch first and launches only on a yes.
TEST_F(AppLinksTest, PhoneCall) {
  awaitTask(makePhoneCall("08031234567"));
  ASSERT_EQ(calls_.size(), 2);
  EXPECT_EQ(calls_[0].method, "canLaunch");
  EXPECT_EQ(calls_[1].method, "launch");
  EXPECT_EQ(urlOf(1), "tel:08031234567");

  calls_.clear();
  canLaunch_ = false;
  try {
    awaitTask(makePhoneCall("0803"));
    FAIL() << "expected a LaunchException";
  } catch (const LaunchException& e) {
    EXPECT_EQ(e.message, "Could not launch 0803");
  }
  // The single call is the canLaunch question; after a no the exception is thrown and nothing is
  // launched.
  EXPECT_EQ(calls_.size(), 1);
}

TEST_F(AppLinksTest, ShareNews) {
  answer(channels::share, [](const MethodCall&) -> MethodResult { return QVariant("copied"); });
  awaitTask(shareNews("Results out", "results-out"));
  ASSERT_EQ(calls_.size(), 1);
  const QVariantMap args = calls_.first().arguments.toMap();
  // The text ends with the news address, built from the slug in the second argument, while the
  // title also serves as the subject.
  EXPECT_EQ(args.value("text").toString(),
            " Check out this news: Results out!. Read more:\n" + service() + "/news/results-out");
  EXPECT_EQ(args.value("subject").toString(), "Results out");
}

TEST_F(AppLinksTest, PickImage) {
  QVariant reply("/home/me/photo.png");
  // Captures reply by reference, so assigning to it below changes the next answer without a new
  // handler.
  answer(channels::fileSelector, [&reply](const MethodCall&) -> MethodResult { return reply; });
  EXPECT_EQ(awaitTask(pickImage(ImageSource::gallery)), QString("/home/me/photo.png"));
  reply = QVariant();  // cancelled
  EXPECT_EQ(awaitTask(pickImage(ImageSource::gallery)), std::nullopt);
  answer(channels::fileSelector, [](const MethodCall&) -> MethodResult {
    return std::unexpected(MethodError{"failed", "no dialog"});
  });
  // A channel error gives the same empty result as a cancelled dialog, and no exception reaches
  // the caller.
  EXPECT_EQ(awaitTask(pickImage(ImageSource::gallery)), std::nullopt);
  EXPECT_EQ(awaitTask(pickImage(ImageSource::camera)), std::nullopt);
}

// A picture is picked from the user's Pictures folder, or from the home folder where there is none.
TEST_F(AppLinksTest, APictureIsPickedFromThePicturesFolderElseHome) {
  for (const bool pictures : {true, false}) {
    SCOPED_TRACE(pictures ? "a Pictures folder" : "none");
    // Created before the folder is looked up, as the second pass relies on a home where Pictures
    // does not exist yet.
    TestDir home;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_FALSE(folder.isEmpty());
    // writableLocation gives a path whether or not the folder exists, so each pass first makes its
    // own case true.
    if (pictures) {
      ASSERT_TRUE(QDir().mkpath(folder));
    } else {
      ASSERT_FALSE(QDir(folder).exists());
    }
    calls_.clear();
    answer(channels::fileSelector, [](const MethodCall&) -> MethodResult { return QVariant(); });
    EXPECT_EQ(awaitTask(pickImage(ImageSource::gallery)), std::nullopt);
    ASSERT_EQ(calls_.size(), 1);
    // The dialog gets the Pictures path only if that folder exists, otherwise the home path.
    EXPECT_EQ(calls_.first().arguments.toMap().value("initialDirectory").toString().toStdString(),
              (pictures ? folder : QDir::homePath()).toStdString());
  }
}

TEST_F(AppLinksTest, CopyToClipboardShowsTheSnackBar) {
  QWidget window;
  window.resize(800, 600);
  window.show();
  copyToClipboard(&window, "REF-123");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "REF-123");
  // ASSERT keeps the lines below from using a null bar.
  ASSERT_NE(SnackBar::current(), nullptr);
  EXPECT_EQ(SnackBar::current()->message(), "Copied to clipboard");
  EXPECT_EQ(SnackBar::current()->type(), MessageType::success);
  // current() is static, so the bar is dismissed while the window it was shown on still exists.
  SnackBar::current()->dismiss();
}

}  // namespace app_links_test
