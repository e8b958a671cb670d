/*
 * Paints a fixed-height row of picture and label and runs one callback when it is tapped. Mouse
 * and keyboard end in the same onTap_, and the colours are read from the theme at each paint.
 */
#include "core/common/widgets/modal/list_icon.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

ListIcon::ListIcon(QString label, std::function<void()> onTap, QByteArray iconSvg, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), onTap_(std::move(onTap)), iconSvg_(std::move(iconSvg)) {
  setObjectName(QStringLiteral("ListIcon"));
  setFixedHeight(48);
  setCursor(Qt::PointingHandCursor);
  // The callback is tested before the call because calling an empty std::function throws; a row
  // without one simply does nothing.
  tapsOnKeys(this, [this] {
    if (onTap_) onTap_();
  });
}

void ListIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = kitTheme(this);
  p.setPen(Qt::NoPen);
  p.setBrush(kitTheme(this).roles.iconWell);
  p.drawRoundedRect(rect(), 8, 8);
  const QPixmap icon = renderSvg(iconSvg_, {24, 24}, svgColor(theme.onSurface()));
  // The picture is centred by hand: (48 - 24) / 2 = 12 from the top. It spans 16 to 40 across, and
  // the label starts at 52, leaving a gap of 12. A null picture is skipped and the label keeps its
  // place.
  if (!icon.isNull()) p.drawPixmap(16, 12, icon);
  QFont f = font();
  f.setPixelSize(14);
  f.setWeight(QFont::Medium);
  p.setFont(f);
  p.setPen(theme.onSurface());
  p.drawText(rect().adjusted(52, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, label_);
}

void ListIcon::mouseReleaseEvent(QMouseEvent* event) {
  // The tap counts on release, and only inside the row, so dragging off before letting go cancels
  // it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}
