#pragma once

#include <QString>

// Which look the member chose: follow the operating system, or always light or dark.
enum class ThemeMode { system, light, dark };

// "ThemeMode.system", "ThemeMode.light" or "ThemeMode.dark": the stored text form.
QString themeModeName(ThemeMode mode);

// The inverse of themeModeName; any other text throws std::invalid_argument with the
// message "Unknown ThemeMode: " followed by the text.
ThemeMode parseThemeMode(const QString& text);
