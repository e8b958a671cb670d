/*
 * Answers whether the desktop wants a dark look and reports later changes. The blocking and the
 * awaitable query send the same portal request and decode the reply with the same helpers; Windows
 * reads the registry instead. Each helper returns an empty optional when it gets no usable answer,
 * and both queries then fall back to the palette snapshot. Change signals pass through the same
 * value decoder, so a read and a signal cannot interpret a value differently.
 */
#include "core/theme/system_theme.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSettings>
#include <QVariant>
#include <QtGlobal>
#include <optional>

#ifndef Q_OS_WIN
#include <qcorosignal.h>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#endif

namespace {

#ifdef Q_OS_WIN
// The stored value is about light, so it is inverted: 0 gives true (dark), 1 gives false. A
// missing value gives no answer rather than light.
std::optional<bool> registryPrefersDark() {
  const QSettings personalize(
      QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
      QSettings::NativeFormat);
  const QVariant light = personalize.value(QStringLiteral("AppsUseLightTheme"));
  if (!light.isValid()) return std::nullopt;
  return light.toInt() == 0;
}
#else
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
constexpr int kPortalTimeoutMs = 300;

QDBusMessage readColorScheme() {
  QDBusMessage message =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("Read"));
  message << kAppearance << kColorScheme;
  return message;
}

// "color-scheme" is 0 (no preference), 1 (prefer dark) or 2 (prefer light); Read wraps the
// value in one or two variants depending on the portal's version.
std::optional<bool> colorSchemeIsDark(QVariant value) {
  while (value.metaType() == QMetaType::fromType<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
  bool ok = false;
  const uint scheme = value.toUInt(&ok);
  if (!ok) return std::nullopt;
  // Both 0 and 2 count as a definite "not dark", so "no preference" gives light without consulting
  // the palette. A 1 inside two variants is unwrapped twice and gives true.
  return scheme == 1;
}

// An error reply, such as a timeout or an absent portal, yields no answer. The emptiness check
// must precede constFirst().
std::optional<bool> portalAnswer(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  return colorSchemeIsDark(reply.arguments().constFirst());
}
#endif

}  // namespace

bool platformPaletteIsDark() {
  // Lightness runs from 0 to 255: a window colour of #141419 has 22 and counts as dark. The static
  // keeps the first result, so later palette changes do not alter it.
  static const bool dark = QGuiApplication::palette().window().color().lightness() < 128;
  return dark;
}

bool systemPrefersDark() {
#ifdef Q_OS_WIN
  if (const auto dark = registryPrefersDark()) return *dark;
#else
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    // The condition tests whether an answer exists, not its value: an answer of "light" returns
    // false here and skips the palette.
    if (const auto dark = portalAnswer(bus.call(readColorScheme(), QDBus::Block, kPortalTimeoutMs))) return *dark;
  }
#endif
  return platformPaletteIsDark();
}

QCoro::Task<bool> querySystemPrefersDark() {
#ifdef Q_OS_WIN
  co_return systemPrefersDark();  // a registry read does not wait
#else
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    QDBusPendingCallWatcher watcher(bus.asyncCall(readColorScheme(), kPortalTimeoutMs));
    // finished also fires on an error or timeout, so the wait ends either way. It needs a running
    // event loop.
    co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    if (const auto dark = portalAnswer(watcher.reply())) co_return *dark;
  }
  co_return platformPaletteIsDark();
#endif
}

bool effectiveDark(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::dark: return true;
    case ThemeMode::light: return false;
    case ThemeMode::system: return systemPrefersDark();
  }
  return false;
}

SystemThemeWatcher::SystemThemeWatcher(QObject* parent) : QObject(parent) {
#ifndef Q_OS_WIN
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    // The subscription covers every portal setting, so the slot has to filter.
    bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(onSettingChanged(QDBusMessage)));
  }
#endif
}

void SystemThemeWatcher::onSettingChanged(const QDBusMessage& message) {
#ifndef Q_OS_WIN
  const QVariantList args = message.arguments();
  // The arguments are namespace, key and value; the size is checked before any is read.
  if (args.size() < 3 || args.at(0).toString() != kAppearance || args.at(1).toString() != kColorScheme) return;
  if (const auto dark = colorSchemeIsDark(args.at(2))) Q_EMIT changed(*dark);
#else
  Q_UNUSED(message);
#endif
}
