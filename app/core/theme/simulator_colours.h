#pragma once

// Each simulator's own colours on its set-up card and page header, light and dark: the theme's
// per-simulator table beside its one table of roles.

#include <QColor>
#include <QString>
#include <cstddef>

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
    {"challenge",
     {0xFFEEFCF6, 0xFF22222A},
     {0xFF94FCCF, 0xFF22222A},
     {0xFF001F61, 0xFFFFFFFF},
     {0xFF474A69, 0xFFFFFFFF}},
    {"jamb", {0xFFE4F1E5, 0xFF22222A}, {0xFFD3F1D6, 0xFF22222A}, {0xFF005229, 0xFFFFFFFF}, {0xFF576A61, 0xFFFFFFFF}},
};

// The set-up pages' headers; an unknown type takes the last row.
inline constexpr SimulatorColourRow kSimulatorHeaderColours[] = {
    {"waec", {0xFFBCE2FF, 0xFF22222A}, {0xFF84C7FA, 0xFF22222A}, {0xFF141419, 0xFFFAFAFA}, {0xFF224B63, 0xFFFAFAFA}},
    {"neco", {0xFFF3F9DC, 0xFF22222A}, {0xFFE1FA7E, 0xFF22222A}, {0xFF3F5607, 0xFFFAFAFA}, {0xFF7A8460, 0xFFFAFAFA}},
    {"custom", {0xFFFCF5EE, 0xFF22222A}, {0xFFF4E5C5, 0xFF22222A}, {0xFF141419, 0xFFFAFAFA}, {0xFF695847, 0xFFFAFAFA}},
    {"challenge",
     {0xFFEEFCF6, 0xFF22222A},
     {0xFF9EFAD2, 0xFF22222A},
     {0xFF001F61, 0xFFFAFAFA},
     {0xFF474A69, 0xFFFAFAFA}},
    {"jamb", {0xFFE4F1E5, 0xFF22222A}, {0xFFD3F1D6, 0xFF22222A}, {0xFF141419, 0xFFFAFAFA}, {0xFF576A61, 0xFFFAFAFA}},
};

// The row of `type` in a simulator table, or its last row.
template <std::size_t N>
const SimulatorColourRow& simulatorColourRow(const SimulatorColourRow (&table)[N], const QString& type) {
  for (const SimulatorColourRow& row : table)
    if (type == QLatin1String(row.type)) return row;
  return table[N - 1];
}
