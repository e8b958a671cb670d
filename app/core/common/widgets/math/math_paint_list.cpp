/*
 * Flattens a box tree once into glyph runs and rule rectangles, so that painting needs no tree
 * walk. The constructor groups glyphs by face and size, with positions relative to the formula's
 * baseline-left point; paint shifts everything by its origin and draws it in one colour.
 */
#include "core/common/widgets/math/math_paint_list.h"

#include <QPainter>
#include <cmath>
#include <map>

namespace {

struct Run {
  MathFont::Face face;
  qreal pixelSize;
  QList<quint32> glyphs;
  QList<QPointF> positions;
};

void collect(const MathBox& box, QPointF at, std::map<std::pair<int, qint64>, Run>& runs, std::vector<QRectF>& rules) {
  switch (box.kind) {
    case MathBox::Kind::Glyph: {
      // Sizes are keyed in 64ths of a pixel, so 14 and 14.004 (both 896) share a run, and the last
      // size seen picks its font.
      Run& run = runs[{box.face, qRound64(box.pixelSize * 64)}];
      run.face = box.face;
      run.pixelSize = box.pixelSize;
      run.glyphs.push_back(box.glyph);
      run.positions.push_back(at);
      break;
    }
    case MathBox::Kind::Rule: rules.emplace_back(at.x(), at.y() - box.height, box.width, box.height + box.depth); break;
    case MathBox::Kind::Group:
      for (const MathBox::Placed& child : box.children) collect(child.box, at + QPointF(child.x, child.y), runs, rules);
      break;
  }
}

}  // namespace

MathPaintList::MathPaintList(const MathBox& root) {
  std::map<std::pair<int, qint64>, Run> runs;
  collect(root, QPointF(0, 0), runs, rules_);
  const MathFont& font = MathFont::instance();
  runs_.reserve(runs.size());
  for (auto& [key, run] : runs) {
    QGlyphRun glyphRun;
    glyphRun.setRawFont(font.sized(run.face, run.pixelSize));
    glyphRun.setGlyphIndexes(run.glyphs);
    glyphRun.setPositions(run.positions);
    runs_.push_back(std::move(glyphRun));
  }
}

void MathPaintList::paint(QPainter& painter, QPointF origin, const QColor& colour) const {
  painter.save();
  painter.setPen(colour);
  for (const QGlyphRun& run : runs_) painter.drawGlyphRun(origin, run);
  // Thin rules land on whole device pixels and never vanish below one pixel.
  const QTransform transform = painter.deviceTransform();  // includes the device's pixel ratio
  // Snapping needs edges parallel to the device axes, so it is skipped under rotation or shear.
  const bool snap = transform.type() <= QTransform::TxScale;
  for (const QRectF& rule : rules_) {
    QRectF r = rule.translated(origin);
    if (snap) {
      const QRectF device = transform.mapRect(r);
      // A rule 0.4 device pixels high at 10.3 becomes one pixel high at 10, then is mapped back
      // because fillRect applies the transform again.
      const QRectF snapped(std::round(device.left()), std::round(device.top()),
                           std::max<qreal>(1, std::round(device.width())),
                           std::max<qreal>(1, std::round(device.height())));
      r = transform.inverted().mapRect(snapped);
    }
    painter.fillRect(r, colour);
  }
  painter.restore();
}
