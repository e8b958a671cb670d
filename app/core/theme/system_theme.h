#pragma once

#include <QCoroTask>
#include <QObject>

#include "core/theme/theme_mode.h"

class QDBusMessage;

// Whether the operating system asks apps for a dark look. Windows: the "AppsUseLightTheme"
// registry value. Elsewhere: the desktop portal's "color-scheme" setting, waiting at most
// 300 ms for the answer; without a bus or portal, the lightness of the platform palette.
bool systemPrefersDark();

// The same answer without blocking the caller's thread.
QCoro::Task<bool> querySystemPrefersDark();

// Whether the platform palette, as it was before the app applied its own, is dark. The first
// call takes the snapshot; callers that replace the application palette call it first.
bool platformPaletteIsDark();

// Whether a mode draws the dark theme: system asks systemPrefersDark().
bool effectiveDark(ThemeMode mode);

// Tells when the desktop switches between light and dark (through the desktop portal; silent
// where there is none, and on Windows).
class SystemThemeWatcher : public QObject {
  Q_OBJECT

 public:
  explicit SystemThemeWatcher(QObject* parent = nullptr);

 signals:
  void changed(bool dark);

 private slots:
  void onSettingChanged(const QDBusMessage& message);
};
