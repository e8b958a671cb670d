#pragma once

// The bar colours of the per-subject performance bars, each with its pale track: fixed colours
// that carry a score band, the same in both looks.

#include <QColor>

struct ProgressColourRow {
  int id;
  QRgb bar;
  QRgb track;
};

inline constexpr ProgressColourRow kProgressColours[] = {
    {1, 0xFFE53945, 0xFFFBDFE1}, {2, 0xFF457B9D, 0xFFE6EFF4}, {3, 0xFF1D3557, 0xFFE4ECF6}, {4, 0xFF7D3C98, 0xFFF2E6F7},
    {5, 0xFF2E7D32, 0xFFE6F4E6}, {6, 0xFFF4A261, 0xFFFDEFE6}, {7, 0xFFE9C46A, 0xFFFEF9E7}, {8, 0xFF264653, 0xFFE2E8EB},
};
