/*
 * Paints a rounded pill and its layered shadow inside a margin of the widget, while the layout
 * insets the child by that margin plus the pill's own padding.
 */
#include "core/common/widgets/furniture/text_tab.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/common/widgets/furniture/kit_theme.h"

namespace {
constexpr int kShadowRoom = 6;
}

TextTab::TextTab(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
  setObjectName(QStringLiteral("TextTab"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kShadowRoom + 16, kShadowRoom + 8, kShadowRoom + 16, kShadowRoom + 8);
  if (child_) row->addWidget(child_);
}

QColor TextTab::fill() const { return kitTheme(this).roles.raisedFill; }

void TextTab::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF pill = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
  // Half the height gives semicircular ends; above a height of 400 the radius stays at 200.
  const qreal radius = qMin<qreal>(200, pill.height() / 2);
  // Five faint layers, each a little wider and lower, make the soft shadow.
  const QColor shade = kitWithAlpha(kitTheme(this).roles.shadowTint, 5);
  for (int layer = 5; layer >= 1; --layer) {
    const qreal spread = layer;
    p.setBrush(shade);
    // Layer 5 grows by 5 and drops by 3, so its top is 2 above the pill; the translucent layers
    // overlap, so the shade is darkest near the pill.
    p.drawRoundedRect(pill.adjusted(-spread, -spread + layer * 0.6, spread, spread + layer * 0.6), radius + spread,
                      radius + spread);
  }
  p.setBrush(fill());
  p.drawRoundedRect(pill, radius, radius);
}
