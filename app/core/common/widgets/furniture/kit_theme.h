#pragma once

// The look the shared views read while painting: the light or dark theme of the view's palette.

#include <QColor>
#include <QString>

#include "core/theme/app_theme.h"

class QWidget;

// The app's light or dark theme, chosen by the brightness of the view's palette (built once each).
const ThemeData& kitTheme(const QWidget* context);
// Whether the view is shown in the dark look (read from its parent's palette when it has one).
bool kitIsDark(const QWidget* context);
// "rgba(r, g, b, a)" for style sheets.
QString kitCss(const QColor& color);
