/*
 * Paints a tile by hand and runs the caller's callback when it is clicked or activated by keys.
 * The two colours arrive as pointers to theme members, and each paint resolves the one that fits
 * against the theme of that moment. The chosen state is fixed at construction and a tap does not
 * change it, so showing another choice takes a new tile.
 */
#include "features/test/presentation/widgets/setup/text_mode.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"

TextMode::TextMode(QString title, bool selected, std::function<void()> onTap, Role colour, int minutes,
                   Role activeColour, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      selected_(selected),
      onTap_(std::move(onTap)),
      colour_(colour),
      minutes_(minutes),
      activeColour_(activeColour) {
  setObjectName(QStringLiteral("textMode"));
  tapsOnKeys(this, [this] {
    if (onTap_) onTap_();
  });
  setFixedHeight(140);
  setMinimumWidth(150);
  setCursor(Qt::PointingHandCursor);
}

void TextMode::mouseReleaseEvent(QMouseEvent* event) {
  // Pressing the tile and releasing outside it does nothing, which lets the user back out of a
  // tap.
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
}

void TextMode::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(theme.roles.*(selected_ ? activeColour_ : colour_));
  p.drawRoundedRect(QRectF(rect()), 12, 12);
  const QColor ink = selected_ ? theme.roles.onColour : theme.roles.strongText;
  QFont big = font();
  big.setPixelSize(32);
  big.setWeight(QFont::Bold);
  p.setFont(big);
  p.setPen(ink);
  p.drawText(QRectF(0, 12, width(), 44), Qt::AlignCenter, QString::number(minutes_));
  QFont small = font();
  small.setPixelSize(12);
  small.setWeight(QFont::Medium);
  p.setFont(small);
  p.drawText(QRectF(0, 56, width(), 20), Qt::AlignCenter, QStringLiteral("Minutes"));
  // At the fixed height of 140 the strip spans y 92 to 128: 16 below the "Minutes" line, which
  // ends at 76, and 12 above the tile's edge.
  const QRectF strip(10, height() - 48, width() - 20, 36);
  p.setPen(Qt::NoPen);
  p.setBrush(theme.surface());
  p.drawRoundedRect(strip, 8, 8);
  QFont label = font();
  label.setPixelSize(14);
  label.setWeight(QFont::DemiBold);
  p.setFont(label);
  p.setPen(theme.onSurface());
  p.drawText(strip, Qt::AlignCenter, title_);
}
