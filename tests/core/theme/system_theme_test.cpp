// Asking the desktop whether it prefers dark, through a stand-in of its settings portal.
// Needs a session bus (for example under dbus-run-session); skipped where there is none.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "core/theme/system_theme.h"
#include "support/await.h"

namespace system_theme_test {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

// Answers Read("org.freedesktop.appearance", "color-scheme") with a value wrapped twice, as
// the portal's Read does.
class FakeSettingsPortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  uint colorScheme = 0;

 public slots:
  QDBusVariant Read(const QString& ns, const QString& key) {
    if (ns != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) return {};
    return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
  }
};

class SystemThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!bus_.isConnected()) GTEST_SKIP() << "no session bus";
    // ctest runs the portal tests side by side on one bus: wait for the name to come free.
    // Held for good, it belongs to a real portal, which tests must not stand in for.
    if (!QTest::qWaitFor([this] { return bus_.registerService(kService); }, 5000)) {
      GTEST_SKIP() << "a real portal holds the name";
    }
    ASSERT_TRUE(bus_.registerObject(kPath, &portal_, QDBusConnection::ExportAllSlots));
  }
  void TearDown() override {
    bus_.unregisterObject(kPath);
    bus_.unregisterService(kService);
  }

  QDBusConnection bus_ = QDBusConnection::sessionBus();
  FakeSettingsPortal portal_;
};

TEST_F(SystemThemeTest, ReadsThePortalsColourScheme) {
  struct Row {
    uint scheme;  // 0 no preference, 1 prefer dark, 2 prefer light
    bool dark;
  };
  for (const Row& row : std::vector<Row>{{1, true}, {2, false}, {0, false}}) {
    SCOPED_TRACE(row.scheme);
    portal_.colorScheme = row.scheme;
    EXPECT_EQ(systemPrefersDark(), row.dark);
    EXPECT_EQ(awaitTask(querySystemPrefersDark()), row.dark);
    EXPECT_EQ(effectiveDark(ThemeMode::system), row.dark);
  }
}

TEST_F(SystemThemeTest, WatcherReportsTheDesktopsSwitch) {
  SystemThemeWatcher watcher;
  QSignalSpy changed(&watcher, &SystemThemeWatcher::changed);
  auto announce = [this](const QString& key, uint value) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    signal << QStringLiteral("org.freedesktop.appearance") << key << QVariant::fromValue(QDBusVariant(value));
    bus_.send(signal);
  };
  announce(QStringLiteral("accent-color"), 1);  // another setting: ignored
  announce(QStringLiteral("color-scheme"), 1);
  ASSERT_TRUE(changed.wait(20000));
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.at(0).at(0).toBool(), true);
}

}  // namespace system_theme_test

#include "system_theme_test.moc"
