/*
 * Paints a filled circle and, over it, either a glyph or an SVG; the glyph wins once one is set.
 */
#include "core/common/widgets/furniture/emptyicon.h"

#include <QPainter>
#include <QSvgRenderer>

#include "core/common/widgets/furniture/kit_theme.h"

Emptyicon::Emptyicon(QByteArray iconSvg, QWidget* parent) : QWidget(parent), svg_(std::move(iconSvg)) {
  setObjectName(QStringLiteral("Emptyicon"));
  setFixedSize(80, 80);
}

// Passes on an empty SVG, which is never read because the glyph is set right after.
Emptyicon::Emptyicon(KitGlyph glyph, QWidget* parent) : Emptyicon(QByteArray(), parent) { glyph_ = glyph; }

void Emptyicon::setGlyph(KitGlyph glyph) {
  glyph_ = glyph;
  update();
}

void Emptyicon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kitTheme(this).roles.emptyIconFill);
  p.drawEllipse(rect());
  const QRectF icon(20, 20, 40, 40);
  if (glyph_) {
    // Four pixels off each side leave the glyph 32 × 32, still centred.
    paintKitGlyph(p, *glyph_, icon.adjusted(4, 4, -4, -4), kitTheme(this).primary());
    return;
  }
  QSvgRenderer renderer(svg_);
  // Data that doesn't parse as SVG leaves the bare circle.
  if (!renderer.isValid()) return;
  // Fitted into 40 × 40 keeping its proportions.
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  renderer.render(&p, icon);
}
