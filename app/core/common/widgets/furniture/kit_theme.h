#pragma once

// The look the shared views read while painting: the light or dark theme of the view's palette.

#include <QColor>
#include <QLinearGradient>
#include <QString>
#include <functional>

#include "core/theme/app_theme.h"

class QWidget;

// The app's light or dark theme, chosen by the brightness of the view's palette (built once each).
const ThemeData& kitTheme(const QWidget* context);
// The app's light or dark theme, for views told their look rather than reading it from where
// they are shown.
const ThemeData& kitThemeOfLook(bool dark);
// Whether the view is shown in the dark look (read from its parent's palette when it has one).
bool kitIsDark(const QWidget* context);
// Runs `restyle` now and again each time the look `widget` is shown in turns (light to dark or
// back): for colours a view fixes into a style sheet, a palette or a pixmap when it is built, which
// a look switched while the program runs would otherwise leave behind. Lives as long as `widget`.
void kitFollowLook(QWidget* widget, std::function<void()> restyle);
// "rgba(r, g, b, a)" for style sheets.
QString kitCss(const QColor& color);
// A theme colour at another opacity (0..255): for shadows and washes whose depth the view sets.
QColor kitWithAlpha(QColor color, int alpha);

// The WCAG 2 contrast ratio of two opaque colours (1 to 21).
double kitContrast(const QColor& a, const QColor& b);
// `text` as it is where it reaches `ratio` against `background`; otherwise the nearest form of its
// hue and saturation, darker on a light background and lighter on a dark one, that does.
QColor kitReadableOn(const QColor& text, const QColor& background, double ratio = 4.5);
// The orange-to-blue ramp of highlighted titles, across the box (0..1): a deep orange into blue
// on the light look's pale fills, a light orange into a light blue on the dark look's cards, so
// that every point of the ramp reads at 4.5 : 1.
QLinearGradient kitOrangeToBlue(const QWidget* context);
