// The plug-ins answer their channels as the application expects; none of these cases opens
// anything on the desktop.

#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

#include "common/web_page_host.h"
#include "plugins/plugin_fixture.h"

namespace plugins_test {

// The channel list is written out apart from the registrations in Fixture, so a plug-in added
// there is covered here only once its channel is added too. The handler check comes first, so that
// a channel nobody answers shows up apart from one that answers wrongly.
TEST(Plugins, EveryChannelIsAnsweredAndUnknownMethodsAreNotImplemented) {
  Fixture fixture;
  for (const char* channel :
       {"audio_player", "connectivity", "web_view_window", "file_selector", "embedded_web_view", "permission_handler",
        "screen_info", "share", "sqlite_library", "url_launcher", "window_manager"}) {
    EXPECT_TRUE(fixture.registrar.messenger()->hasHandler(QStringLiteral("kelvora/") + channel)) << channel;
    const MethodResult result = fixture.call(channel, "noSuchMethod");
    ASSERT_FALSE(result.has_value()) << channel;
    EXPECT_EQ(result.error().code, "notImplemented") << channel;
  }
}

// The table is only for answers that are the same on every machine. Accepted addresses go to
// canLaunch alone, while launch gets refused ones, since launching an accepted address would hand
// it to the desktop.
TEST(Plugins, AnswersThatNeedNoDesktop) {
  Fixture fixture;
  struct Row {
    const char* channel;
    const char* method;
    QVariantMap arguments;
    QVariant expected;
  };
  const Row rows[] = {
      {"permission_handler", "checkPermissionStatus", {}, QStringLiteral("granted")},
      {"url_launcher", "canLaunch", {{"url", "https://example.org/a"}}, true},
      {"url_launcher", "canLaunch", {{"url", "mailto:help@example.org"}}, true},
      {"url_launcher", "canLaunch", {{"url", "javascript:alert(1)"}}, false},
      {"url_launcher", "canLaunch", {{"url", "ftp://example.org"}}, false},
      {"url_launcher", "canLaunch", {{"url", "tel:+2348000000000"}}, true},
      {"url_launcher", "launch", {{"url", "javascript:alert(1)"}}, false},
      // A local file is never opened from an address the service or a page could name.
      {"url_launcher", "canLaunch", {{"url", "file:///etc/passwd"}}, false},
      {"url_launcher", "canLaunch", {{"url", "FILE:///home/student/notes.pdf"}}, false},
      {"url_launcher", "launch", {{"url", "file:///etc/passwd"}}, false},
  };
  for (const Row& row : rows) {
    const MethodResult result = fixture.call(row.channel, row.method, row.arguments);
    // A failed answer ends the whole test here, because the next line reads the value, which a
    // failure does not hold.
    ASSERT_TRUE(result.has_value()) << row.channel << " " << row.method;
    EXPECT_EQ(*result, row.expected) << row.channel << " " << row.method << " "
                                     << row.arguments.value("url").toString().toStdString();
  }
  // These answers depend on the library and the screen in use, so they are checked for being
  // present, not for an exact value.
  EXPECT_FALSE(fixture.call("sqlite_library", "libraryVersion")->toString().isEmpty());
  EXPECT_FALSE(fixture.call("screen_info", "getScreenList")->toList().isEmpty());
  EXPECT_GT(fixture.call("screen_info", "getPrimaryScreen")->toMap().value("width").toInt(), 0);
}

TEST(Plugins, TheWindowsSizeStaysOnTheScreensFreeArea) {
  Fixture fixture;
  QWidget* window = fixture.registrar.view()->window();
  QScreen* screen = window->screen();
  ASSERT_NE(screen, nullptr);
  const QRect area = screen->availableGeometry();
  struct Row {
    const char* name;
    QPoint start;
    QSize asked;
  };
  // The runner's place and size, then a size larger than any screen of the tests, then one that fits.
  const Row rows[] = {
      {"the runner's window", {10, 10}, {1200, 800}},
      {"far larger than the screen", {300, 200}, {5000, 4000}},
      {"one that fits stays as asked", {10, 10}, {area.width() / 2, area.height() / 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts again from a normal window of 300 x 200, so no state or size left by the row
    // before can pass for the answer.
    window->setWindowState(Qt::WindowNoState);
    window->move(row.start);
    window->resize(300, 200);
    window->show();
    // The frame is measured after show, as a window not yet shown has no frame to count.
    const QSize frame = window->frameGeometry().size() - window->size();
    ASSERT_TRUE(
        fixture.call("window_manager", "setSize", {{"width", row.asked.width()}, {"height", row.asked.height()}})
            .has_value());
    // Cutting the size is not enough: a window as large as the free area, left at 300,200, would
    // stick out on the right and below, so it has to move too.
    EXPECT_TRUE(area.contains(window->frameGeometry()))
        << "frame " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    // Width and height are capped separately. With a free area of 800 x 600 and a frame adding 4 x
    // 4, asking for 1200 x 500 gives 796 x 500.
    EXPECT_EQ(window->size(), row.asked.boundedTo(area.size() - frame));
  }
  window->hide();
}

TEST(Plugins, WebPagesOpenOnlyWebAddressesAndARefusalStartsNothing) {
  Fixture fixture;
  for (const char* channel : {"web_view_window", "embedded_web_view"}) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,<b>x</b>",
                            "ftp://example.org/a", "http:///no-host", ""}) {
      const MethodResult result = fixture.call(channel, "open", {{"url", url}});
      ASSERT_FALSE(result.has_value()) << channel << " " << url;
      // The code tells a refusal from a missing method, which answers notImplemented. The address
      // without a host has a web scheme, so looking at the scheme alone would let it through.
      EXPECT_EQ(result.error().code, "refused") << channel << " " << url;
    }
  }
  // The host is shared by the whole test process, so a page process left running by an earlier
  // test would fail this as well.
  EXPECT_EQ(WebPageHost::shared().processId(), 0);
}

}  // namespace plugins_test
