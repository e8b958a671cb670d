#include "core/common/widgets/fields/check_list.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"

CheckList::CheckList(QString label, bool isChecked, Type type, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), isChecked_(isChecked), type_(type), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("checkList"));
  setFixedHeight(52);
  if (onTap_) {
    setCursor(Qt::PointingHandCursor);
    tapsOnKeys(this, [this] { onTap_(); });
  }
}

void CheckList::mouseReleaseEvent(QMouseEvent* event) {
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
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
  const QRectF mark(14, (height() - 8 - 24) / 2.0, 24, 24);
  if (type_ == Type::checkbox) {
    p.setPen(QPen(isChecked_ ? red : unticked, 2));
    p.setBrush(isChecked_ ? red : QColor(Qt::transparent));
    p.drawRoundedRect(mark.adjusted(2, 2, -2, -2), 4, 4);
    if (isChecked_) paintKitGlyph(p, KitGlyph::check, mark.adjusted(5, 5, -5, -5), theme.onPrimary());
  } else {
    p.setPen(QPen(isChecked_ ? red : unticked, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(mark.adjusted(2, 2, -2, -2));
    if (isChecked_) {
      p.setPen(Qt::NoPen);
      p.setBrush(red);
      p.drawEllipse(mark.adjusted(7, 7, -7, -7));
    }
  }
  QFont text = font();
  text.setPixelSize(14);
  text.setWeight(QFont::DemiBold);
  p.setFont(text);
  p.setPen(theme.onSurface());
  p.drawText(QRectF(mark.right() + 12, 0, width() - mark.right() - 24, height() - 8), Qt::AlignLeft | Qt::AlignVCenter,
             label_);
}
