/*
 * Draws a round button from the current theme on each paint, so no colours are cached, and opens
 * the stored link as a detached task when clicked.
 */
#include "features/settings/presentation/widgets/social_icon.h"

#include <QPainter>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/sidebars/menu_icon.h"
#include "core/state/start_detached.h"
#include "core/utils/app_links.h"

SocialIcon::SocialIcon(QString icon, QString link, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)), link_(std::move(link)) {
  setObjectName(QStringLiteral("SocialIcon"));
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
  connect(this, &QAbstractButton::clicked, this,
          [this] { startDetached(openLink(link_), this, QStringLiteral("opening a social page")); });
}

void SocialIcon::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.setBrush(theme.card());
  // The 1-wide pen is centred on its path: at 44 by 44 the ellipse runs from 0.5 to 43.5, so the
  // border stays inside the widget.
  painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  const QPixmap glyph = menuIcon(icon_, svgColor(theme.onSurface()));
  if (glyph.isNull()) return;
  // A 48-pixel glyph at device ratio 2 counts as 24 here, which puts it at (44 - 24) / 2 = 10.
  const QSize side = glyph.deviceIndependentSize().toSize();
  painter.drawPixmap(QRect(QPoint((width() - side.width()) / 2, (height() - side.height()) / 2), side), glyph);
}
