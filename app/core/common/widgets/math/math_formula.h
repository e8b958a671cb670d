#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "core/theme/app_theme.h"

class QPainter;

// How a formula is typeset: the size, weight and colour of the surrounding text, and whether it
// is set in display style (large operators with limits above and below) or text style.
struct MathStyle {
  qreal pixelSize = 14;
  int weight = QFont::Normal;
  QColor colour = AppTheme::roles(false).mathText;
  bool display = true;

  bool operator==(const MathStyle& other) const {
    return pixelSize == other.pixelSize && weight == other.weight && colour == other.colour && display == other.display;
  }
};

class MathBox;
class MathPaintList;

// One painted piece of a formula, for inspection: a glyph (with the character it shows) or a rule.
// Coordinates are pixels from the formula's baseline-left point, y growing downwards.
struct MathPaintItem {
  bool rule = false;
  char32_t codepoint = 0;  // glyphs only; the pieces of a grown delimiter carry the delimiter's
  qreal pixelSize = 0;     // glyphs only
  QPointF origin;          // a glyph's baseline origin
  QRectF box;              // a glyph's advance by its height and depth, or the rule
};

// One TeX formula parsed, laid out and ready to paint. Broken input never throws: the formula
// then holds a readable error message and has no size.
class MathFormula {
 public:
  // Typesets `tex` (HTML entities decoded first). Results are shared from a cache keyed by the
  // source and the style, so repeated calls are cheap.
  static std::shared_ptr<const MathFormula> typeset(const QString& tex, const MathStyle& style);
  // Typesets afresh, neither reading nor filling the cache (for measuring the layout itself).
  static std::shared_ptr<const MathFormula> typesetUncached(const QString& tex, const MathStyle& style);

  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }

  qreal width() const { return width_; }
  qreal ascent() const { return ascent_; }    // above the baseline
  qreal descent() const { return descent_; }  // below the baseline
  QSizeF size() const { return {width_, ascent_ + descent_}; }

  // Paints with the left end of the baseline at `baselineLeft`.
  void paint(QPainter& painter, QPointF baselineLeft) const;

  // The laid-out box tree (null when the formula failed); for inspection by tests.
  const MathBox* root() const { return root_.get(); }
  // Every glyph and rule that paint() draws, in tree order (empty when the formula failed).
  std::vector<MathPaintItem> items() const;

  MathFormula() = default;
  ~MathFormula();

 private:
  friend class MathTypesetter;
  QString error_;
  qreal width_ = 0;
  qreal ascent_ = 0;
  qreal descent_ = 0;
  std::shared_ptr<const MathBox> root_;
  std::shared_ptr<const MathPaintList> paintList_;
  MathStyle style_;
};
