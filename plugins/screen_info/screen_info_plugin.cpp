// Screen information: the displays, their sizes, work areas and scale factors.

#include "screen_info/screen_info_plugin.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/plugin_support.h"

namespace {

// Builds the map that both channel methods answer with, so a single screen and a list entry carry
// the same keys. The pointer is read unchecked: callers pass a non-null screen.
QVariantMap describe(const QScreen* screen) {
  // Sizes are in device-independent pixels: a width of 1280 at scaleFactor 1.5 is 1920 physical
  // ones. The position counts from the virtual desktop's origin, so it need not be near 0 on a
  // second screen.
  const QRect area = screen->availableGeometry();
  return {{QStringLiteral("name"), screen->name()},
          {QStringLiteral("width"), screen->geometry().width()},
          {QStringLiteral("height"), screen->geometry().height()},
          {QStringLiteral("visibleX"), area.x()},
          {QStringLiteral("visibleY"), area.y()},
          {QStringLiteral("visibleWidth"), area.width()},
          {QStringLiteral("visibleHeight"), area.height()},
          {QStringLiteral("scaleFactor"), screen->devicePixelRatio()}};
}

}  // namespace

void ScreenInfoPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  plugin::answerOn(registrar, QStringLiteral("kelvora/screen_info"), [](const MethodCall& call) -> MethodResult {
    if (call.method == QLatin1String("getPrimaryScreen")) {
      const QScreen* primary = QGuiApplication::primaryScreen();
      // Without a display the pointer is null, and describe() would dereference it.
      if (!primary) return plugin::fail(QStringLiteral("noScreen"), QStringLiteral("No screen"));
      return plugin::ok(describe(primary));
    }
    if (call.method == QLatin1String("getScreenList")) {
      // With no screens this stays empty and still succeeds, unlike getPrimaryScreen.
      QVariantList screens;
      for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(describe(screen));
      return plugin::ok(screens);
    }
    return methodNotImplemented(QStringLiteral("screen_info"), call.method);
  });
}
