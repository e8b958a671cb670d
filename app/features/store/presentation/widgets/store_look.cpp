/*
 * Holds what the store's views share: text in the look's font, price texts and a few painted
 * surfaces. Labels get their ink through setLabelInk(), at creation and at each later recolouring.
 * StoreBox and StoreBottomBar ask for their colours at every paint, while CountBadge keeps the
 * ones it was built with.
 */
#include "features/store/presentation/widgets/store_look.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/theme/store_colours.h"
#include "core/utils/text_styles.h"

QFont storeFont(const QWidget* context, int pixelSize, int weight) {
  // Starts from the look's small text, so the family and other traits follow it and only size and
  // weight change.
  QFont font = textSm(context).font;
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  return font;
}

QLabel* storeLabel(const QString& text, const QFont& font, const QColor& ink, QWidget* parent) {
  // The store's texts are the service's: one as long as a record is cut before the label sees it.
  auto* label = new QLabel(cutShortText(text), parent);
  // Markup in a text from the service is shown as typed and not rendered.
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  setLabelInk(label, ink);
  return label;
}

void setLabelInk(QLabel* label, const QColor& ink) {
  // Replaces the label's whole style sheet, so the transparent background has to be repeated each
  // time.
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(kitCss(ink)));
}

QString storePrice(const double* price) {
  const QString naira = QStringLiteral("\u20A6");
  // NaN and infinity count as no price; they could not be converted to a whole number below.
  if (!price || !std::isfinite(*price)) return naira + QStringLiteral("--");
  return naira + QString::number(static_cast<qint64>(std::trunc(*price)));
}

StoreBox::StoreBox(Colour fill, int radius, Colour border, QWidget* parent)
    : QWidget(parent), fill_(std::move(fill)), border_(std::move(border)), radius_(radius) {}

void StoreBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The outline may be left out, but the fill is called untested and must be given.
  p.setPen(border_ ? QPen(border_(this), 1) : QPen(Qt::NoPen));
  p.setBrush(fill_(this));
  p.drawRoundedRect(border_ ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(rect()), radius_, radius_);
}

void StoreBottomBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const ThemeData& theme = kitTheme(this);
  p.fillRect(rect(), theme.surface());
  p.fillRect(QRect(0, 0, width(), 1), theme.divider());
}

CountBadge::CountBadge(QSize size, QColor fill, QColor ink, QWidget* parent)
    : QWidget(parent), size_(size), fill_(fill), ink_(ink) {
  setObjectName(QStringLiteral("countBadge"));
  setFixedSize(size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CountBadge::setCount(qint64 count) {
  if (count == count_) return;
  count_ = count;
  update();
}

void CountBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fill_);
  // Half the shorter side rounds the ends fully: 24 by 16 gives a radius of 8, and equal sides
  // give a circle.
  const qreal radius = qMin(width(), height()) / 2.0;
  p.drawRoundedRect(QRectF(rect()), radius, radius);
  p.setPen(ink_);
  p.setFont(storeFont(this, 12, 600));
  p.drawText(rect(), Qt::AlignCenter, text());
}

const StoreColours& storeLook(const QWidget* context) { return storeColours(kitIsDark(context)); }
