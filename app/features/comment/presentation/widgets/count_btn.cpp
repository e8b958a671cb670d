#include "features/comment/presentation/widgets/count_btn.h"

#include <QPainter>
#include <QSvgRenderer>

#include "core/common/widgets/furniture/kit_theme.h"

namespace {
constexpr int kHeight = 34;
constexpr int kIcon = 20;
constexpr int kGap = 4;
constexpr int kPad = 12;

QFont boldFont(QFont font) {
  font.setBold(true);
  return font;
}
}  // namespace

CountBtn::CountBtn(QByteArray iconSvg, QString count, bool active, QWidget* parent)
    : QAbstractButton(parent), iconSvg_(std::move(iconSvg)), active_(active) {
  setText(count);
  setCursor(Qt::PointingHandCursor);
  setAccessibleDescription(QStringLiteral("Icon"));
  setFixedHeight(kHeight);
}

QSize CountBtn::sizeHint() const {
  const int textWidth = QFontMetrics(boldFont(font())).horizontalAdvance(text());
  return {kPad + kIcon + kGap + textWidth + kPad, kHeight};
}

void CountBtn::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  // The brand red that stays readable on the pill's card fill in both looks.
  const QColor tint = active_ ? theme.brandTextOnCard : theme.onSurface();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.divider(), 1));
  painter.setBrush(theme.card());
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kHeight / 2.0, kHeight / 2.0);
  // The icon is drawn in one colour: its shape masks a fill of the tint.
  QImage icon(kIcon * 2, kIcon * 2, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  {
    QPainter iconPainter(&icon);
    QSvgRenderer renderer(iconSvg_);
    renderer.render(&iconPainter);
    iconPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    iconPainter.fillRect(icon.rect(), tint);
  }
  const int top = (height() - kIcon) / 2;
  painter.drawImage(QRect(kPad, top, kIcon, kIcon), icon);
  painter.setPen(tint);
  painter.setFont(boldFont(font()));
  painter.drawText(QRect(kPad + kIcon + kGap, 0, width() - kPad - kIcon - kGap, height()), Qt::AlignVCenter, text());
}
