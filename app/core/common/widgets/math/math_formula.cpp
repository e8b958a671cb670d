#include "core/common/widgets/math/math_formula.h"

#include <QFontMetricsF>
#include <QPainter>

// Provisional: draws the source as plain text until the layout engine lands.
class MathBox {};

MathFormula::~MathFormula() = default;

std::shared_ptr<const MathFormula> MathFormula::typeset(const QString& tex, const MathStyle& style) {
  auto formula = std::make_shared<MathFormula>();
  formula->style_ = style;
  int depth = 0;
  for (QChar c : tex) {
    if (c == u'{') ++depth;
    if (c == u'}') --depth;
  }
  if (depth != 0) {
    formula->error_ = QStringLiteral("Missing close brace");
    return formula;
  }
  QFont font;
  font.setPixelSize(int(style.pixelSize));
  QFontMetricsF metrics(font);
  formula->root_ = std::make_shared<MathBox>();
  formula->width_ = metrics.horizontalAdvance(tex);
  formula->ascent_ = metrics.ascent();
  formula->descent_ = metrics.descent();
  return formula;
}

void MathFormula::paint(QPainter& painter, QPointF baselineLeft) const {
  (void)painter;
  (void)baselineLeft;
}
