/*
 * Converts a theme mode to its stored text and back, with one set of strings serving both
 * directions.
 */
#include "core/theme/theme_mode.h"

#include <stdexcept>

QString themeModeName(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::system: return QStringLiteral("ThemeMode.system");
    case ThemeMode::light: return QStringLiteral("ThemeMode.light");
    case ThemeMode::dark: return QStringLiteral("ThemeMode.dark");
  }
  return QStringLiteral("ThemeMode.light");
}

ThemeMode parseThemeMode(const QString& text) {
  // Matching is exact, case included: "light" without its prefix reaches the throw.
  for (const ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
    if (text == themeModeName(mode)) return mode;
  }
  throw std::invalid_argument("Unknown ThemeMode: " + text.toStdString());
}
