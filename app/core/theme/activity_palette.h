#pragma once

#include <QColor>
#include <array>

// The account activity counters' cards: a pale fill each, with the deep ink of its hue. The
// fills are pale in both looks, so one pair serves both.
struct ActivityShade {
  QColor fill;
  QColor ink;
};

// The six cards' shades, in the order the activities page shows them.
inline std::array<ActivityShade, 6> activityShades() {
  return {{{QColor::fromRgba(0xFFECECFF), QColor::fromRgba(0xFF000066)},
           {QColor::fromRgba(0xFFECF8FF), QColor::fromRgba(0xFF004166)},
           {QColor::fromRgba(0xFFFFFAEC), QColor::fromRgba(0xFF664B00)},
           {QColor::fromRgba(0xFFFFECF6), QColor::fromRgba(0xFF660037)},
           {QColor::fromRgba(0xFFEEF9E9), QColor::fromRgba(0xFF285016)},
           {QColor::fromRgba(0xFFF8F1F6), QColor::fromRgba(0xFF44223A)}}};
}
