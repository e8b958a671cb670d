/*
 * Centres one progress ring in a layout without margins; its colour is the theme's primary, read
 * once at construction.
 */
#include "core/common/widgets/furniture/loader.h"

#include <QHBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/progress_ring.h"

Loader::Loader(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Loader"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new ProgressRing(this, kitTheme(this).primary()), 0, Qt::AlignCenter);
}
