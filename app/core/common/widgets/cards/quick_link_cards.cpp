/*
 * Paints three small home-page cards by hand, without child widgets or layouts. Each paintEvent()
 * reads the theme anew and works out its positions from the current size, so neither a resize nor
 * a change of look leaves old geometry or colours behind. The row and the empty slot share one
 * bordered background, while the tile fills its own gradient. The empty slot takes its height from
 * the tile, so the two line up in a grid.
 */
#include "core/common/widgets/cards/quick_link_cards.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

namespace {

void paintRoundBorder(QPainter& p, const QWidget* widget) {
  const BoxDecoration box = roundBorder(kitIsDark(widget) ? Brightness::dark : Brightness::light);
  p.setPen(QPen(box.borderColor, box.borderWidth));
  p.setBrush(box.color);
  // A stroke is centred on its path, so the half-pixel inset keeps a border one pixel wide inside
  // the widget and on whole pixels.
  p.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), box.radius, box.radius);
}

}  // namespace

// --- CustomizeCard ---

CustomizeCard::CustomizeCard(bool isSelected, QString label, QWidget* parent)
    : QWidget(parent), selected_(isSelected), label_(std::move(label)) {
  setObjectName(QStringLiteral("customizeCard"));
  setAccessibleName(label_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFont(enlargedFont(font(), 0));
}

// The vertical policy is Fixed, so a layout uses this as the row's height: a font 17 px high gives
// 18 + 17 + 18 = 53.
QSize CustomizeCard::sizeHint() const { return {300, 18 + QFontMetrics(font()).height() + 18}; }

void CustomizeCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintRoundBorder(p, this);
  const ThemeData& theme = kitTheme(this);
  // The six-dot grip.
  p.setPen(Qt::NoPen);
  p.setBrush(theme.roles.secondaryText);
  const qreal cy = height() / 2.0;
  for (int row = -1; row <= 1; ++row)
    for (int col = 0; col < 2; ++col) p.drawEllipse(QPointF(14 + col * 5, cy + row * 5), 1.5, 1.5);
  // The label, 14 px semi-bold.
  QFont text = font();
  text.setPixelSize(14);
  text.setWeight(QFont::DemiBold);
  p.setFont(text);
  p.setPen(theme.roles.strongText);
  // The mark's right edge lies 48 px from the row's: 40 for the drag handle and 8 as a gap. In a
  // row 300 px wide the mark starts at 228, and the label runs from 30 to 220, which leaves 8 px
  // between them.
  const QRectF mark(width() - 40 - 24 - 8, cy - 12, 24, 24);
  p.drawText(QRectF(30, 0, mark.left() - 38, height()), Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(text).elidedText(label_, Qt::ElideRight, qRound(mark.left()) - 38));
  // The check mark, accent red with a white tick when selected, else white with a grey ring.
  if (selected_) {
    p.setBrush(theme.roles.deepRed);
    p.drawEllipse(mark);
    paintKitGlyph(p, KitGlyph::check, mark.adjusted(5, 5, -5, -5), theme.roles.onColour);
  } else {
    p.setPen(QPen(theme.roles.buttonBorder, 1.5));
    p.setBrush(theme.roles.paleFill);
    // The inset is half the pen's 1.5 px, so the ring's outer edge matches the filled circle of
    // the selected state.
    p.drawEllipse(mark.adjusted(0.75, 0.75, -0.75, -0.75));
  }
}

// --- QuickBoxCard ---

QuickBoxCard::QuickBoxCard(QString title, QColor iconColor, QColor startColor, QColor endColor, QString icon,
                           QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      iconColor_(iconColor),
      startColor_(startColor),
      endColor_(endColor),
      icon_(std::move(icon)) {
  setObjectName(QStringLiteral("quickBoxCard"));
  // A title may hold line breaks for the tile. The accessible name is made from a copy with spaces
  // in their place, so title_ keeps its breaks for painting.
  setAccessibleName(QString(title_).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void QuickBoxCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = kitTheme(this);
  const bool dark = kitIsDark(this);
  QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
  // In the dark look both stops get the same colour, so the gradient turns into a flat fill.
  fill.setColorAt(0, dark ? theme.cardColor : startColor_);
  fill.setColorAt(1, dark ? theme.cardColor : endColor_);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(rect()), 16, 16);
  // The title, centred, two lines at most, near-black or near-white.
  QFont text = font();
  text.setPixelSize(15);
  text.setWeight(QFont::DemiBold);
  p.setFont(text);
  p.setPen(theme.roles.strongText);
  const QFontMetrics metrics(text);
  // The box is two lines high and drawText() clips to it, so a third wrapped line cannot run down
  // towards the icon.
  const QRectF titleBox(24, 24, width() - 48, metrics.lineSpacing() * 2);
  p.drawText(titleBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title_);
  // The icon on its plate at the bottom.
  const QRectF plate(width() / 2.0 - 18, height() - 24 - 36, 36, 36);
  p.setPen(Qt::NoPen);
  p.setBrush(iconColor_);
  p.drawEllipse(plate);
  if (!icon_.isEmpty()) {
    // Drawn once and then taken from the pixmap cache: every opening of Home builds its cards anew.
    const QString key = QStringLiteral("quickBoxIcon:") + icon_;
    QPixmap pixmap;
    // The key holds the whole icon string, so tiles with the same icon share one pixmap and a
    // different icon can never pick up a wrong one.
    if (!QPixmapCache::find(key, &pixmap)) {
      pixmap = renderSvg(icon_.toUtf8(), QSize(20, 20));
      // A failed rendering is not stored, so the next paint tries again; until then the null
      // pixmap draws nothing and the plate stays bare.
      if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
    }
    p.drawPixmap(QPointF(plate.center().x() - 10, plate.center().y() - 10), pixmap);
  }
}

// --- EmptySlot ---

EmptySlot::EmptySlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("emptySlot"));
  setAccessibleName(QStringLiteral("Empty Slot"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMinimumHeight(QuickBoxCard::kHeight);
}

QSize EmptySlot::sizeHint() const { return {200, QuickBoxCard::kHeight}; }

void EmptySlot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintRoundBorder(p, this);
  const ThemeData& theme = kitTheme(this);
  QFont text = font();
  text.setPixelSize(15);
  text.setBold(true);
  const int textHeight = QFontMetrics(text).height();
  const int glyph = 28;
  // Centres glyph, gap and text with 16 px of extra space counted below them, which lifts the
  // visible part by 8 px. At a height of 156 and a text height of 18, top is (156 - 86) / 2 = 35,
  // the glyph ends at 63 and the text starts at 87.
  const qreal top = (height() - (glyph + 24 + textHeight + 16)) / 2.0;
  // The hourglass: two triangles meeting at the waist, between two bars.
  const qreal cx = width() / 2.0;
  QPen pen(theme.roles.secondaryText, 2);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(cx - 10, top + 1), QPointF(cx + 10, top + 1));
  p.drawLine(QPointF(cx - 10, top + glyph - 1), QPointF(cx + 10, top + glyph - 1));
  // One closed path passes the waist twice: down the right side of the upper triangle, round the
  // lower one, and back through the waist to the start.
  QPainterPath glass;
  glass.moveTo(cx - 8, top + 1);
  glass.lineTo(cx + 8, top + 1);
  glass.lineTo(cx, top + glyph / 2.0);
  glass.lineTo(cx + 8, top + glyph - 1);
  glass.lineTo(cx - 8, top + glyph - 1);
  glass.lineTo(cx, top + glyph / 2.0);
  glass.closeSubpath();
  p.drawPath(glass);
  p.setFont(text);
  p.setPen(theme.roles.strongText);
  p.drawText(QRectF(0, top + glyph + 24, width(), textHeight), Qt::AlignCenter, QStringLiteral("Empty Slot"));
}
