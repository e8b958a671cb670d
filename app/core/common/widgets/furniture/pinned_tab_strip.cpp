/*
 * Wraps a tab bar in a band of fixed height that paints its own background.
 */
#include "core/common/widgets/furniture/pinned_tab_strip.h"

#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"

PinnedTabStrip::PinnedTabStrip(PillTabBar* tabs, int gapAbove, int sideRoom, int gapBelow, QWidget* parent)
    : QWidget(parent), tabs_(tabs) {
  setObjectName(QStringLiteral("PinnedTabStrip"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(sideRoom, gapAbove, sideRoom, gapBelow);
  column->setSpacing(0);
  column->addWidget(tabs_);
  // The bar's height is read only here. A pill bar is 48 high, so the default gaps give 24 + 48 +
  // 8 = 80.
  setFixedHeight(gapAbove + tabs_->height() + gapBelow);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PinnedTabStrip::setBackground(QColor fill) {
  fill_ = fill;
  update();
}

void PinnedTabStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Falling back at paint time lets an unset fill follow the current theme.
  p.fillRect(rect(), fill_.isValid() ? fill_ : kitTheme(this).pageBackground);
}
