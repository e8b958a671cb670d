/*
 * Draws a round back button and decides what a tap on it leaves. Colours are looked up at each
 * paint, so a switched look needs only a repaint. A tap runs onTap_ if one is set, and otherwise
 * popCurrentRoute, which tries the overlay first and the page stack second.
 */
#include "core/common/widgets/furniture/back_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/navigation.h"

BackWidget::BackWidget(std::optional<QColor> backgroundColour, std::optional<QColor> iconColour,
                       std::optional<QColor> borderColour, QWidget* parent)
    : QWidget(parent), backgroundColour_(backgroundColour), iconColour_(iconColour), borderColour_(borderColour) {
  setObjectName(QStringLiteral("BackWidget"));
  setFixedSize(34, 34);
  setCursor(Qt::PointingHandCursor);
}

QColor BackWidget::fill() const { return backgroundColour_.value_or(kitTheme(this).card()); }
QColor BackWidget::border() const {
  // The caller's outline holds in the light look only; the dark look keeps the input outline.
  const QColor outline = kitTheme(this).inputBorder();
  return kitIsDark(this) ? outline : borderColour_.value_or(outline);
}
QColor BackWidget::icon() const { return iconColour_.value_or(kitTheme(this).onSurface()); }

void BackWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(border(), 1));
  p.setBrush(fill());
  // The 1-pixel outline on a 33-pixel circle starting at 0.5 covers exactly 0 to 34; the 16-pixel
  // glyph has 9 on each side.
  p.drawEllipse(QRectF(0.5, 0.5, 33, 33));
  paintKitGlyph(p, KitGlyph::arrowLeft, QRectF(9, 9, 16, 16), icon());
}

void BackWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (onTap_) {
    onTap_();
    return;
  }
  popCurrentRoute(this);
}

void popCurrentRoute(QWidget* view) {
  // Inside a sheet the sheet is the current route; elsewhere the page is.
  OverlayHost* host = OverlayHost::of(view);
  // When close returns true the page stays, so one tap never leaves both a sheet and its page.
  if (host && host->close(view)) return;
  Navigation& router = navigationOf(view);
  // Where nothing can be popped, the tap does nothing.
  if (router.canPop()) router.pop();
}
