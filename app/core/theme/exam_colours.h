#pragma once

// The exam views' colours that the theme's table does not name, in the table's form: one light
// and one dark value per role. A view reads them with the theme it paints from, so it never
// branches on the look itself.

#include <QColor>
#include <QString>

#include "core/theme/app_theme.h"

struct ExamColours {
  QColor whiteFill;       // a white button or badge kept white in both looks
  QColor emphasisText;    // brand red that turns white in the dark look: a sheet's quiet action, a quote
  QColor pillFill;        // a subject pill that is not chosen
  QColor fullModeTile;    // the full-test mode tile: pale, and chosen
  QColor fullModeActive;
};

struct ExamColourRow {
  const char* name;
  QColor ExamColours::*slot;
  QRgb light;
  QRgb dark;
};

inline constexpr ExamColourRow kExamColourTable[] = {
    {"whiteFill", &ExamColours::whiteFill, 0xFFFFFFFF, 0xFFFFFFFF},
    {"emphasisText", &ExamColours::emphasisText, AppTheme::kSeed, 0xFFFFFFFF},
    {"pillFill", &ExamColours::pillFill, 0xFFE9E9ED, 0xFF32323E},
    {"fullModeTile", &ExamColours::fullModeTile, 0xFFE7F5FE, 0xFFE7F5FE},
    {"fullModeActive", &ExamColours::fullModeActive, 0xFF0575C7, 0xFF0575C7},
};

// The exam colours of the light or the dark look (built once each).
inline const ExamColours& examColours(bool dark) {
  static const auto build = [](bool inDark) {
    ExamColours colours;
    for (const ExamColourRow& row : kExamColourTable)
      colours.*row.slot = QColor::fromRgba(inDark ? row.dark : row.light);
    return colours;
  };
  static const ExamColours light = build(false);
  static const ExamColours darkColours = build(true);
  return dark ? darkColours : light;
}
inline const ExamColours& examColours(const ThemeData& theme) { return examColours(theme.dark); }

// The app's light or dark theme (built once each), for views told their look rather than
// reading it from where they are shown.
inline const ThemeData& themeOfLook(bool dark) {
  static const ThemeData light = AppTheme::lightTheme();
  static const ThemeData darkTheme = AppTheme::darkTheme();
  return dark ? darkTheme : light;
}

// A simulator's own colours on its set-up card and page header: fill, outline, title and text.
// The light look gives each simulator its tint; the dark look draws them all on the card colour.
struct SimulatorColours {
  QColor background, border, title, text;
};

struct SimulatorColourRow {
  const char* type;
  QRgb background[2], border[2], title[2], text[2];  // light, dark

  SimulatorColours in(bool dark) const {
    const int look = dark ? 1 : 0;
    return {QColor::fromRgba(background[look]), QColor::fromRgba(border[look]), QColor::fromRgba(title[look]),
            QColor::fromRgba(text[look])};
  }
};

// The set-up cards'; an unknown type takes the last row.
inline constexpr SimulatorColourRow kSimulatorCardColours[] = {
    {"waec", {0xFFBCE2FF, 0xFF22222A}, {0xFF84C7FA, 0xFF22222A}, {0xFF003153, 0xFFFFFFFF}, {0xFF224B63, 0xFFFFFFFF}},
    {"neco", {0xFFF3F9DC, 0xFF22222A}, {0xFFE1FA7E, 0xFF22222A}, {0xFF3F5607, 0xFFFFFFFF}, {0xFF7A8460, 0xFFFFFFFF}},
    {"custom", {0xFFFCF5EE, 0xFF22222A}, {0xFFF4E5C5, 0xFF22222A}, {0xFF613100, 0xFFFFFFFF}, {0xFF695847, 0xFFFFFFFF}},
    {"challenge", {0xFFEEFCF6, 0xFF22222A}, {0xFF94FCCF, 0xFF22222A}, {0xFF001F61, 0xFFFFFFFF},
     {0xFF474A69, 0xFFFFFFFF}},
    {"jamb", {0xFFE4F1E5, 0xFF22222A}, {0xFFD3F1D6, 0xFF22222A}, {0xFF005229, 0xFFFFFFFF}, {0xFF576A61, 0xFFFFFFFF}},
};

// The set-up pages' headers; an unknown type takes the last row.
inline constexpr SimulatorColourRow kSimulatorHeaderColours[] = {
    {"waec", {0xFFBCE2FF, 0xFF22222A}, {0xFF84C7FA, 0xFF22222A}, {0xFF141419, 0xFFFAFAFA}, {0xFF224B63, 0xFFFAFAFA}},
    {"neco", {0xFFF3F9DC, 0xFF22222A}, {0xFFE1FA7E, 0xFF22222A}, {0xFF3F5607, 0xFFFAFAFA}, {0xFF7A8460, 0xFFFAFAFA}},
    {"custom", {0xFFFCF5EE, 0xFF22222A}, {0xFFF4E5C5, 0xFF22222A}, {0xFF141419, 0xFFFAFAFA}, {0xFF695847, 0xFFFAFAFA}},
    {"challenge", {0xFFEEFCF6, 0xFF22222A}, {0xFF9EFAD2, 0xFF22222A}, {0xFF001F61, 0xFFFAFAFA},
     {0xFF474A69, 0xFFFAFAFA}},
    {"jamb", {0xFFE4F1E5, 0xFF22222A}, {0xFFD3F1D6, 0xFF22222A}, {0xFF141419, 0xFFFAFAFA}, {0xFF576A61, 0xFFFAFAFA}},
};

// The row of `type` in a simulator table, or its last row.
template <size_t N>
const SimulatorColourRow& simulatorColourRow(const SimulatorColourRow (&table)[N], const QString& type) {
  for (const SimulatorColourRow& row : table)
    if (type == QLatin1String(row.type)) return row;
  return table[N - 1];
}
