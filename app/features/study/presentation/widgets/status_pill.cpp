/*
 * Paints a rounded pill holding a label and a semi-bold value, and asks layouts for just the room
 * they need. sizeHint() and paintEvent() measure with the same fonts, padding and two-space gap;
 * change one without the other and the value may be cut off.
 */
#include "features/study/presentation/widgets/status_pill.h"

#include <QPainter>

#include "core/common/widgets/furniture/kit_theme.h"

namespace {
constexpr int kPadX = 12;
constexpr int kPadY = 6;
constexpr int kPointSize = 12;
}  // namespace

Tab::Tab(QString kind, QString label, QString value, QWidget* parent)
    : QWidget(parent), kind_(std::move(kind)), label_(std::move(label)), value_(std::move(value)) {
  setObjectName(QStringLiteral("StatusPill"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor Tab::fill() const {
  const ThemeRoles& roles = kitTheme(this).roles;
  // Any kind other than "danger" takes the success colours, here and in the two text colours
  // below.
  return kind_ == QLatin1String("danger") ? roles.pillDangerFill : roles.pillSuccessFill;
}
QColor Tab::labelColor() const {
  const ThemeRoles& roles = kitTheme(this).roles;
  return kind_ == QLatin1String("danger") ? roles.pillDangerLabel : roles.pillSuccessLabel;
}
QColor Tab::valueColor() const {
  const ThemeRoles& roles = kitTheme(this).roles;
  return kind_ == QLatin1String("danger") ? roles.pillDangerValue : roles.pillSuccessValue;
}

QFont Tab::labelFont() const {
  QFont font = this->font();
  // Despite its name the constant is applied in pixels, not points.
  font.setPixelSize(kPointSize);
  return font;
}
QFont Tab::valueFont() const {
  QFont font = labelFont();
  font.setWeight(QFont::DemiBold);
  return font;
}

QSize Tab::sizeHint() const {
  const QFontMetrics label(labelFont());
  const QFontMetrics value(valueFont());
  // With a label and gap of 40, a value of 30 and a text height of 15, the pill asks for 40 + 30 +
  // 24 = 94 by 15 + 12 = 27.
  const int width = label.horizontalAdvance(label_ + QStringLiteral("  ")) + value.horizontalAdvance(value_);
  return {width + 2 * kPadX, qMax(label.height(), value.height()) + 2 * kPadY};
}

void Tab::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fill());
  // Half the height makes the ends full half circles, 13.5 at a height of 27; the cap of 200
  // matters only above a height of 400.
  const qreal radius = qMin<qreal>(200, height() / 2.0);
  p.drawRoundedRect(QRectF(rect()), radius, radius);
  const QRect text = rect().adjusted(kPadX, 0, -kPadX, 0);
  p.setFont(labelFont());
  p.setPen(labelColor());
  const QString head = label_ + QStringLiteral("  ");
  p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, head);
  const int advance = QFontMetrics(labelFont()).horizontalAdvance(head);
  p.setFont(valueFont());
  p.setPen(valueColor());
  // Only the left edge moves, past the label and its gap, so the right padding stays as it was.
  p.drawText(text.adjusted(advance, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, value_);
}
