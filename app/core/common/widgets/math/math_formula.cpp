/*
 * Hands out typeset formulas through the shared cache and draws or lists the result. A request is
 * looked up by source and style, and a miss runs the typesetter and stores what it returns.
 * Painting uses the flattened paint list, while inspection walks the box tree itself, so both have
 * to add up child offsets in the same way.
 */
#include "core/common/widgets/math/math_formula.h"

#include <QPainter>

#include "core/common/widgets/math/math_formula_cache.h"
#include "core/common/widgets/math/math_paint_list.h"
#include "core/common/widgets/math/math_typesetter.h"

MathFormula::~MathFormula() = default;

std::shared_ptr<const MathFormula> MathFormula::typeset(const QString& tex, const MathStyle& style) {
  const MathFormulaCache::Key key(tex, style);
  MathFormulaCache& cache = MathFormulaCache::shared();
  if (auto cached = cache.find(key)) return cached;
  // The cache is not locked while typesetting, so two threads that miss the same key both do the
  // work and the later insert replaces the earlier entry.
  std::shared_ptr<const MathFormula> formula = MathTypesetter::typeset(tex, style);
  cache.insert(key, formula);
  return formula;
}

std::shared_ptr<const MathFormula> MathFormula::typesetUncached(const QString& tex, const MathStyle& style) {
  return MathTypesetter::typeset(tex, style);
}

void MathFormula::paint(QPainter& painter, QPointF baselineLeft) const {
  if (!paintList_) return;
  try {
    paintList_->paint(painter, baselineLeft, style_.colour);
  } catch (...) {
    // Painting has nothing left to fail on; a formula must never take its page down regardless.
  }
}

namespace {

// Offsets add up on the way down: a child at (3, -2) in a group at (10, 0) lands at (13, -2).
void collectItems(const MathBox& box, QPointF at, std::vector<MathPaintItem>& items) {
  switch (box.kind) {
    case MathBox::Kind::Glyph:
      items.push_back(MathPaintItem{false, box.codepoint, box.pixelSize, at,
                                    QRectF(at.x(), at.y() - box.height, box.width, box.height + box.depth)});
      break;
    case MathBox::Kind::Rule:
      items.push_back(
          MathPaintItem{true, 0, 0, at, QRectF(at.x(), at.y() - box.height, box.width, box.height + box.depth)});
      break;
    case MathBox::Kind::Group:
      for (const MathBox::Placed& child : box.children) collectItems(child.box, at + QPointF(child.x, child.y), items);
      break;
  }
}

}  // namespace

std::vector<MathPaintItem> MathFormula::items() const {
  std::vector<MathPaintItem> result;
  if (root_) collectItems(*root_, QPointF(0, 0), result);
  return result;
}
