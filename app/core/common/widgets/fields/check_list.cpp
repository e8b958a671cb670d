/*
 * Paints a whole row by hand: a rounded background, a box or radio mark and one line of label. The
 * checked state is fixed at construction, so a tap or key press only runs the callback and the row
 * does not tick itself. Painting, elision and the tooltip all go through the same label geometry
 * and font, which keeps them in agreement.
 */
#include "core/common/widgets/fields/check_list.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"

CheckList::CheckList(QString label, bool isChecked, Type type, std::function<void()> onTap, QWidget* parent)
    // A label from the service (a category, a school) is cut to the kit's bound before any
    // measuring: the row paints one elided line of it.
    : QWidget(parent), label_(cutShortText(label)), isChecked_(isChecked), type_(type), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("checkList"));
  setFixedHeight(52);
  // Without a callback the row has no hand cursor and no key handling, so it does not present
  // itself as something to press.
  if (onTap_) {
    setCursor(Qt::PointingHandCursor);
    tapsOnKeys(this, [this] { onTap_(); });
  }
}

void CheckList::mouseReleaseEvent(QMouseEvent* event) {
  // The release must land inside the row, so dragging off it before letting go cancels the tap.
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
}

QFont CheckList::labelFont() const {
  QFont text = font();
  text.setPixelSize(14);
  text.setWeight(QFont::DemiBold);
  return text;
}

// The label starts at 50: a margin of 14, the mark's 24 and a gap of 12. A row 300 wide leaves 238
// for text after the right margin of 12; below 62 the width is held at 0 instead of going
// negative. The lowest 8 pixels are left out, as in the painted background.
QRectF CheckList::labelRect() const {
  const qreal left = 14 + 24 + 12;
  return QRectF(left, 0, std::max<qreal>(0, width() - left - 12), height() - 8);
}

QString CheckList::shownLabel() const {
  return QFontMetrics(labelFont()).elidedText(label_, Qt::ElideRight, static_cast<int>(labelRect().width()));
}

void CheckList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // An elided label shows whole (to the bound) in the row's tooltip.
  setToolTip(shownLabel() == label_ ? QString() : label_);
}

void CheckList::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(theme.roles.quietFill);
  p.drawRoundedRect(QRectF(0, 0, width(), height() - 8), 12, 12);
  const QColor red = theme.primary();
  const QColor unticked = theme.roles.neutralGrey;
  // Centres the mark in the 44 painted pixels of the 52 high row, which puts its top at 10.
  const QRectF mark(14, (height() - 8 - 24) / 2.0, 24, 24);
  if (type_ == Type::checkbox) {
    p.setPen(QPen(isChecked_ ? red : unticked, 2));
    p.setBrush(isChecked_ ? red : QColor(Qt::transparent));
    // The inset of 2 leaves a box of 20, and the tick's inset of 5 leaves it 14.
    p.drawRoundedRect(mark.adjusted(2, 2, -2, -2), 4, 4);
    if (isChecked_) paintKitGlyph(p, KitGlyph::check, mark.adjusted(5, 5, -5, -5), theme.onPrimary());
  } else {
    p.setPen(QPen(isChecked_ ? red : unticked, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(mark.adjusted(2, 2, -2, -2));
    if (isChecked_) {
      p.setPen(Qt::NoPen);
      p.setBrush(red);
      // An inset of 7 makes a dot 10 across within the ring of 20.
      p.drawEllipse(mark.adjusted(7, 7, -7, -7));
    }
  }
  p.setFont(labelFont());
  p.setPen(theme.onSurface());
  p.drawText(labelRect(), Qt::AlignLeft | Qt::AlignVCenter, shownLabel());
}
