#pragma once

// The bar colours of the per-subject performance bars, each with its track: fixed bar colours
// that carry a score band, the same in both looks, on a pale track in the light look and a deep
// one, a tint of the bar on the dark cards (the raised grey for the darkest bars), in the dark look.

#include <QColor>

struct ProgressColourRow {
  int id;
  QRgb bar;
  QRgb track;
  QRgb darkTrack;
};

inline constexpr ProgressColourRow kProgressColours[] = {
    {1, 0xFFE53945, 0xFFFBDFE1, 0xFF592832}, {2, 0xFF457B9D, 0xFFE6EFF4, 0xFF2C3B4A},
    {3, 0xFF1D3557, 0xFFE4ECF6, 0xFF3D3D4C}, {4, 0xFF7D3C98, 0xFFF2E6F7, 0xFF3B2949},
    {5, 0xFF2E7D32, 0xFFE6F4E6, 0xFF253B2C}, {6, 0xFFF4A261, 0xFFFDEFE6, 0xFF5D4639},
    {7, 0xFFE9C46A, 0xFFFEF9E7, 0xFF5A4F3C}, {8, 0xFF264653, 0xFFE2E8EB, 0xFF3D3D4C},
};
