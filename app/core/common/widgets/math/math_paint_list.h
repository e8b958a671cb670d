#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QRectF>
#include <vector>

#include "core/common/widgets/math/math_box.h"

class QPainter;

// A laid-out formula flattened for fast painting: one glyph run per font size, and the rules.
class MathPaintList {
 public:
  explicit MathPaintList(const MathBox& root);

  void paint(QPainter& painter, QPointF origin, const QColor& colour) const;

 private:
  std::vector<QGlyphRun> runs_;
  std::vector<QRectF> rules_;
};
