#pragma once

#include <QtGlobal>
#include <cmath>
#include <limits>
#include <vector>

#include "core/common/widgets/math/math_font.h"

// One laid-out piece of a formula: a glyph, a filled rule, or a group of positioned boxes.
// Sizes are pixels; height is above the baseline and depth below it.
class MathBox {
 public:
  enum class Kind : quint8 { Group, Glyph, Rule };

  struct Placed;

  Kind kind = Kind::Group;
  qreal width = 0, height = 0, depth = 0;
  qreal italic = 0;  // italic correction: how far the ink leans past the advance
  qreal topAccent = std::numeric_limits<qreal>::quiet_NaN();  // where an accent centres; NaN: the middle

  // Glyph only.
  quint32 glyph = 0;
  char32_t codepoint = 0;  // the character shown (or built from parts), for inspection
  qreal pixelSize = 0;
  MathFont::Face face = MathFont::Math;

  // Group only: children with their baseline origin relative to this box's (y grows downwards).
  std::vector<Placed> children;

  qreal accentCentre() const { return std::isnan(topAccent) ? width / 2 : topAccent; }

  static MathBox rule(qreal width, qreal height, qreal depth);
  static MathBox kern(qreal width);
  // Appends `box` with its origin at (x, y) and grows this group to cover it.
  void add(MathBox box, qreal x, qreal y);
};

struct MathBox::Placed {
  qreal x = 0, y = 0;
  MathBox box;
};

// A horizontal run of boxes: each added box continues where the previous one ended.
class MathRow {
 public:
  void append(MathBox box, qreal shift = 0);
  void space(qreal width) { x_ += width; }
  qreal x() const { return x_; }
  bool empty() const { return group_.children.empty() && x_ == 0; }
  MathBox take();

 private:
  MathBox group_;
  qreal x_ = 0;
};
