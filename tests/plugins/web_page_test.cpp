// Web pages on the browser engine: the web page process starts with the first page, shows the
// service's player page (written to screenshots/ for people to look at), keeps its profile in the
// user's own data folder, loads nothing but web addresses, reports what the pages ask for, and a
// crash of it costs the program nothing but the pages.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "common/web_page_host.h"
#include "fake_service/web_player_route.h"
#include "plugins/plugin_fixture.h"
#include "support/fake_service.h"

namespace web_page_test {

constexpr int kWait = 45000;

// The web page processes this test process started, by their process ids.
QList<qint64> webPageProcesses() {
  QList<qint64> found;
  const QString parent = QString::number(QCoreApplication::applicationPid());
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QString line = QString::fromUtf8(stat.readAll());
    const qsizetype close = line.lastIndexOf(QLatin1Char(')'));
    const QStringList rest = line.mid(close + 2).split(QLatin1Char(' '));
    if (line.contains(QLatin1String("(kelvora_web_pag")) && rest.size() > 1 && rest[1] == parent)
      found << entry.toLongLong();
  }
  return found;
}

// A call's answer; a failure is no answer.
QVariant answer(const MethodResult& result) { return result ? *result : QVariant(); }

// Puts an environment variable back as it was.
class EnvironmentKept {
 public:
  explicit EnvironmentKept(const char* name)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), was_(qgetenv(name)) {}
  ~EnvironmentKept() {
    if (had_)
      qputenv(name_, was_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray was_;
};

struct Report {
  QString method;
  QVariantMap arguments;
};

class WebPages : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pages' windows open on a desktop's screen, which holds a 1280 x 720 player and its frame.
    (void)useScreen({1920, 1080});
    // The host is process-wide and keeps the profile folder of the home it was made in: each case
    // starts, as a program does, without one, so that the pages' profile lands in this case's home.
    delete &WebPageHost::shared();
    if (WebPageHost::shared().kind() != QLatin1String("window")) GTEST_SKIP() << "built without the browser engine";
    web_player_route::install(service_);
    for (const char* channel : {"web_view_window", "embedded_web_view"}) {
      const QString name = QString::fromLatin1(channel);
      plugins_.registrar.messenger()->setMethodHandler(QStringLiteral("kelvora/%1/events").arg(name),
                                                       [this, name](MethodCall call) -> QCoro::Task<MethodResult> {
                                                         reports_[name] << Report{call.method, call.arguments.toMap()};
                                                         co_return QVariant();
                                                       });
    }
  }

  // The web page process started next runs on one screen of `size`, all of it free: on the
  // offscreen platform, which the test process runs on unless told otherwise; false elsewhere,
  // where the pages need the window system the test runs on.
  bool useScreen(QSize size) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) return false;
    const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    const QString config = plugins_.home.filePath(QStringLiteral("screen-%1.json").arg(name));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QJsonObject screen{{"name", "Screen" + name}, {"x", 0},           {"y", 0},  {"width", size.width()},
                             {"height", size.height()}, {"logicalDpi", 96}, {"dpr", 1}};
    file.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toUtf8());
    return true;
  }

  QString playerAddress(const char* video) const {
    return QString::fromStdString(service_.baseUrl()) + QStringLiteral("/app/youtube-player?v=%1&s=45").arg(video);
  }
  bool reported(const QString& channel, const QString& method, int id) const {
    for (const Report& report : reports_.value(channel))
      if (report.method == method && report.arguments.value(QStringLiteral("id")).toInt() == id) return true;
    return false;
  }
  static bool waitForLoad(QSignalSpy& loads, int id) {
    return QTest::qWaitFor(
        [&] {
          for (const QList<QVariant>& load : loads)
            if (load.at(0).toInt() == id) return load.at(1).toBool();
          return false;
        },
        kWait);
  }

  EnvironmentKept platform_{"QT_QPA_PLATFORM"};
  Fixture plugins_;  // first: its folder holds the profile
  FakeService service_;
  QMap<QString, QList<Report>> reports_;
};

TEST_F(WebPages, APlayerWindowOpensOnTheWebPageProcessStartedAtTheFirstPage) {
  WebPageHost& host = WebPageHost::shared();
  EXPECT_TRUE(webPageProcesses().isEmpty());
  EXPECT_EQ(host.processId(), 0);
  QSignalSpy loads(&host, &WebPageHost::loaded);
  QSignalSpy captures(&host, &WebPageHost::captured);

  const QString address = playerAddress("q1-intro");
  const MethodResult opened =
      plugins_.call("web_view_window", "open", {{"url", address}, {"title", "Explanation Video"}, {"player", true}});
  ASSERT_TRUE(opened.has_value()) << opened.error().message.toStdString();
  const int id = opened->toMap().value("id").toInt();
  EXPECT_GT(id, 0);
  EXPECT_EQ(opened->toMap().value("shownIn").toString(), "window");
  ASSERT_TRUE(waitForLoad(loads, id));
  EXPECT_EQ(webPageProcesses(), QList<qint64>{host.processId()});
  ASSERT_FALSE(reports_.value("web_view_window").isEmpty());
  EXPECT_EQ(reports_["web_view_window"].first().method, "urlRequested");
  EXPECT_EQ(reports_["web_view_window"].first().arguments.value("url").toString(), address);

  const QString shot = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/web-view-player.png");
  QDir().mkpath(QFileInfo(shot).absolutePath());
  QFile::remove(shot);
  ASSERT_TRUE(host.capture(id, shot));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !captures.isEmpty(); }, kWait));
  EXPECT_TRUE(captures.first().at(1).toBool());
  const QImage page(shot);
  ASSERT_EQ(page.size(), QSize(1280, 720));
  // The page's dark ground around its black screen: the page was painted, not a blank window.
  EXPECT_NE(page.pixelColor(20, 20), page.pixelColor(640, 300));
  EXPECT_NE(page.pixelColor(20, 20), QColor(Qt::white));

  // The profile lives in the user's own data folder, here the test's.
  const QDir profile(plugins_.home.filePath(QStringLiteral("data/Kelvora/kelvora/web_profile")));
  EXPECT_FALSE(profile.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) << profile.path().toStdString();
  EXPECT_EQ(QFileInfo(profile.path()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

  EXPECT_EQ(answer(plugins_.call("web_view_window", "raise", {{"id", id}})), QVariant(true));
  EXPECT_EQ(answer(plugins_.call("web_view_window", "close", {{"id", id}})), QVariant(true));
  ASSERT_TRUE(QTest::qWaitFor([&] { return reported("web_view_window", "closed", id); }, kWait));
  EXPECT_EQ(answer(plugins_.call("web_view_window", "close", {{"id", id}})), QVariant(false));
}

// The player window on screens whose free area (what a taskbar leaves) cannot hold 1280 x 720 and
// its frame: the window, frame included, fits the free area, and its page keeps the video's 16:9.
// Where the area holds it, it opens at 1280 x 720. Each screen is the web page process's own
// (a fresh process on a screen of that size).
TEST_F(WebPages, APlayerWindowFitsTheScreensFreeAreaWithItsFrameAndKeepsItsShape) {
  struct Screen {
    QSize free;
    QSize page;  // what the page shows: the frame's two pixels a side (the offscreen platform's) left out
  };
  const Screen screens[] = {
      {{1280, 680}, {1201, 676}},
      {{1024, 600}, {1020, 573}},
      {{1366, 728}, {1280, 720}},
  };
  for (const Screen& screen : screens) {
    const QString size = QStringLiteral("%1x%2").arg(screen.free.width()).arg(screen.free.height());
    SCOPED_TRACE(size.toStdString());
    if (!useScreen(screen.free)) GTEST_SKIP() << "the screens are the offscreen platform's";
    // The next page starts a web page process of its own on that screen.
    delete &WebPageHost::shared();
    WebPageHost& host = WebPageHost::shared();
    QSignalSpy loads(&host, &WebPageHost::loaded);
    QSignalSpy captures(&host, &WebPageHost::captured);
    const MethodResult opened = plugins_.call("web_view_window", "open",
                                              {{"url", playerAddress("q5-fit")},
                                               {"title", "Explanation Video"},
                                               {"width", 1280},
                                               {"height", 720},
                                               {"player", true}});
    ASSERT_TRUE(opened.has_value()) << opened.error().message.toStdString();
    const int id = opened->toMap().value("id").toInt();
    ASSERT_TRUE(waitForLoad(loads, id));
    const QString shot =
        QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/web-view-player-on-%1.png").arg(size);
    QFile::remove(shot);
    ASSERT_TRUE(host.capture(id, shot));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !captures.isEmpty(); }, kWait));
    EXPECT_TRUE(captures.first().at(1).toBool());
    const QSize page = QImage(shot).size();
    EXPECT_EQ(page, screen.page) << "the page shows at " << page.width() << " x " << page.height();
    EXPECT_EQ(answer(plugins_.call("web_view_window", "close", {{"id", id}})), QVariant(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported("web_view_window", "closed", id); }, kWait));
  }
}

TEST_F(WebPages, AnEmbeddedPageIsAWidgetOfTheApplicationAndReportsWhereItGoes) {
  WebPageHost& host = WebPageHost::shared();
  QSignalSpy loads(&host, &WebPageHost::loaded);
  QSignalSpy closes(&host, &WebPageHost::closed);
  const QString address = playerAddress("q2-embedded");
  const MethodResult opened = plugins_.call("embedded_web_view", "open", {{"url", address}, {"player", true}});
  ASSERT_TRUE(opened.has_value()) << opened.error().message.toStdString();
  const int id = opened->toMap().value("id").toInt();
  auto* widget = qobject_cast<QWidget*>(opened->toMap().value("widget").value<QObject*>());
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(waitForLoad(loads, id));
  ASSERT_TRUE(QTest::qWaitFor([&] { return reported("embedded_web_view", "urlRequested", id); }, kWait));
  EXPECT_EQ(reports_["embedded_web_view"].first().arguments.value("url").toString(), address);
  // Inside our window where the window system adopts the page's window; elsewhere a note in its place.
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb") || platform == QLatin1String("windows")) {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          for (QWidget* child : widget->findChildren<QWidget*>())
            if (child->metaObject()->className() == QByteArray("QWindowContainer")) return true;
          return false;
        },
        kWait));
  } else {
    auto* note = widget->findChild<QLabel*>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("The page opened in a window of its own."));
  }
  // The window's pages are not the embedded ones'.
  EXPECT_TRUE(reports_.value("web_view_window").isEmpty());

  // The page goes with its widget.
  delete widget;
  EXPECT_TRUE(QTest::qWaitFor([&] { return !closes.isEmpty() && closes.first().at(0).toInt() == id; }, kWait));
}

TEST_F(WebPages, ACrashOfTheWebPageProcessClosesItsPagesAndTheNextPageStartsAFreshOne) {
  WebPageHost& host = WebPageHost::shared();
  QSignalSpy loads(&host, &WebPageHost::loaded);
  const MethodResult first = plugins_.call("web_view_window", "open", {{"url", playerAddress("q3-first")}});
  ASSERT_TRUE(first.has_value());
  const int firstId = first->toMap().value("id").toInt();
  ASSERT_TRUE(waitForLoad(loads, firstId));
  const qint64 crashed = host.processId();
  ASSERT_GT(crashed, 0);

  ASSERT_EQ(::kill(pid_t(crashed), SIGKILL), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reported("web_view_window", "closed", firstId); }, kWait));
  EXPECT_EQ(answer(plugins_.call("web_view_window", "raise", {{"id", firstId}})), QVariant(false));

  const MethodResult second = plugins_.call("web_view_window", "open", {{"url", playerAddress("q3-second")}});
  ASSERT_TRUE(second.has_value());
  const int secondId = second->toMap().value("id").toInt();
  EXPECT_NE(secondId, firstId);
  ASSERT_TRUE(waitForLoad(loads, secondId));
  EXPECT_NE(host.processId(), crashed);
  EXPECT_EQ(webPageProcesses(), QList<qint64>{host.processId()});
}

// Stands in for the system's browser: the program hands it what a page wants opened elsewhere.
class BrowserStandIn : public QObject {
  Q_OBJECT

 public:
  BrowserStandIn() {
    for (const char* scheme : {"http", "https", "file", "data", "javascript"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
  }
  ~BrowserStandIn() override {
    for (const char* scheme : {"http", "https", "file", "data", "javascript"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  QStringList opened;

 public slots:
  void open(const QUrl& url) { opened << url.toString(); }
};

TEST_F(WebPages, ALinkForANewWindowGoesToTheSystemsBrowserOnlyWhenItIsAWebAddress) {
  BrowserStandIn browser;
  service_.on("GET", "/opens",
              FakeReply::text(200,
                              "<!DOCTYPE html><html><body><script>"
                              "window.open('file:///etc/passwd'); window.open('javascript:alert(1)');"
                              "window.open('data:text/html,<b>x</b>'); window.open('https://example.org/next');"
                              "</script></body></html>"));
  const MethodResult opened = plugins_.call(
      "web_view_window", "open", {{"url", QString::fromStdString(service_.baseUrl()) + QStringLiteral("/opens")}});
  ASSERT_TRUE(opened.has_value());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.opened.isEmpty(); }, kWait));
  EXPECT_EQ(browser.opened, QStringList{QStringLiteral("https://example.org/next")})
      << browser.opened.join(' ').toStdString();
  // The page's own window holds no other page: the one window is all the plug-in reports.
  EXPECT_EQ(answer(plugins_.call("web_view_window", "close", {{"id", opened->toMap().value("id")}})), QVariant(true));
}

// The web page process keeps its own rule, whatever the plug-in in front of it let through.
TEST_F(WebPages, TheWebPageProcessItselfOpensNothingButWebAddresses) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QString::fromUtf8(qgetenv("KELVORA_WEB_PAGE_PROCESS")),
                {QStringLiteral("--profile"), plugins_.home.filePath(QStringLiteral("profile"))});
  ASSERT_TRUE(process.waitForStarted(kWait));
  const QStringList refused = {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
                               QStringLiteral("data:text/html,<b>x</b>"), QStringLiteral("qrc:/x.html")};
  const QString allowed = playerAddress("q4-direct");
  QStringList addresses = refused;
  addresses << allowed;
  for (int i = 0; i < addresses.size(); ++i) {
    const QJsonObject open{{"cmd", "open"}, {"id", i + 1}, {"url", addresses[i]}};
    process.write(QJsonDocument(open).toJson(QJsonDocument::Compact) + '\n');
  }
  // Every refused page is closed at once; the web page loads (reports keep the order of the commands).
  QList<QJsonObject> reports;
  const auto loadedAllowed = [&] {
    for (const QJsonObject& report : reports)
      if (report.value("event") == QLatin1String("loaded") && report.value("id").toInt() == addresses.size())
        return true;
    return false;
  };
  while (!loadedAllowed() && process.waitForReadyRead(kWait)) {
    while (process.canReadLine()) reports << QJsonDocument::fromJson(process.readLine()).object();
  }
  ASSERT_TRUE(loadedAllowed());
  for (int id = 1; id <= refused.size(); ++id) {
    SCOPED_TRACE(refused[id - 1].toStdString());
    int closed = 0, other = 0;
    for (const QJsonObject& report : reports) {
      if (report.value("id").toInt() != id) continue;
      (report.value("event") == QLatin1String("closed") ? closed : other)++;
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(other, 0);
  }
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(kWait));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
}

}  // namespace web_page_test

#include "web_page_test.moc"
