/*
 * Supplies small line drawings as SVG text, ready for a renderer. Each picture is a fixed template
 * with a colour placeholder that stroked() fills in from the theme's constants or roles. Nothing
 * is cached, so a call builds its bytes anew.
 */
#include "core/common/widgets/modal/kit_artwork.h"

#include <QColor>

#include "core/theme/app_theme.h"

namespace {
// The picture's shapes stroked in one of the theme's colours.
QByteArray stroked(const char* shapes, const QColor& colour) {
  // Every occurrence of the placeholder is replaced in the copy made here. QColor::name() gives
  // the form #rrggbb, so pure red becomes #ff0000 and any alpha is dropped. A template that lacks
  // the exact text {stroke} comes back unchanged.
  return QByteArray(shapes).replace("{stroke}", colour.name().toLatin1());
}
}  // namespace

QByteArray binSvg() {
  return stroked(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='{stroke}' stroke-width='1.6'"
      " stroke-linecap='round' stroke-linejoin='round'><path d='M3 6h18'/><path d='M8 6V4h8v2'/>"
      "<path d='M5 6l1 14a2 2 0 0 0 2 2h8a2 2 0 0 0 2-2l1-14'/><path d='M10 11v6'/><path d='M14 11v6'/></svg>",
      QColor::fromRgba(AppTheme::kSeed));
}

// The roles are asked for with a fixed argument, not through a widget, so the colour does not
// follow the theme of the place that shows the picture. ListIcon passes renderSvg a colour of its
// own when it draws one.
QByteArray cameraSvg() {
  return stroked(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='{stroke}' stroke-width='1.6'"
      " stroke-linejoin='round'><path d='M3 8h4l2-3h6l2 3h4v12H3z'/><circle cx='12' cy='13.5' r='3.5'/></svg>",
      AppTheme::roles(false).glyphInk);
}

QByteArray gallerySvg() {
  return stroked(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='{stroke}' stroke-width='1.6'"
      " stroke-linejoin='round'><rect x='3' y='4' width='18' height='16' rx='2'/><circle cx='9' cy='9.5' r='1.8'/>"
      "<path d='M3 17l5-5 4 4 3-3 6 6'/></svg>",
      AppTheme::roles(false).glyphInk);
}

QByteArray exitSvg() {
  return stroked(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='{stroke}' stroke-width='1.6'"
      " stroke-linecap='round' stroke-linejoin='round'><path d='M14 4H6a2 2 0 0 0-2 2v12a2 2 0 0 0 2 2h8'/>"
      "<path d='M10 12h11'/><path d='M17 8l4 4-4 4'/></svg>",
      QColor::fromRgba(AppTheme::kSeed));
}
