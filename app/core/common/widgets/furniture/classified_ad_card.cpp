/*
 * Lays out an advert as a column of labels on a painted rounded card and cuts its texts to the
 * width at hand. The full title and location stay in members, and every resize derives the shown
 * texts from them again, so a card that grows gets its words back. Colours that depend on the look
 * are set in one place, run at the end of construction and again when the palette or the parent
 * changes.
 */
#include "core/common/widgets/furniture/classified_ad_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"
#include "core/utils/text_utils.h"

namespace {

// The text laid out in `lines` lines of `width`; the last line ends in an ellipsis when cut.
QString elideLines(const QString& text, const QFont& font, int width, int lines) {
  // Before the card has a usable width nothing can be measured, so the text comes back whole.
  if (width <= 0) return text;
  QTextLayout layout(text, font);
  layout.beginLayout();
  QString shown;
  for (int n = 0; n < lines; ++n) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const QString lineText = text.mid(line.textStart(), line.textLength());
    // The rest is elided from this line's start, not just the line's own part, because that part
    // fits and would get no ellipsis. With 50 characters and a second line covering 20 to 38, 39 <
    // 50, so everything from 20 on is elided.
    if (n == lines - 1 && line.textStart() + line.textLength() < text.size()) {
      shown += QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
      break;
    }
    // Joined without a line break: the title label wraps the result again by itself.
    shown += lineText;
  }
  layout.endLayout();
  return shown;
}

// An invalid colour leaves the label without a style sheet; the price and the date get theirs from
// restyle().
QLabel* label(const QString& name, const TextStyle& style, QColor colour, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setFont(style.font);
  if (colour.isValid()) l->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(colour)));
  return l;
}

}  // namespace

ClassifiedAdCard::ClassifiedAdCard(QString title, qint64 price, QString location, QString date, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), location_(std::move(location)) {
  setObjectName(QStringLiteral("ClassifiedAdCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(6);
  titleLabel_ = label(QStringLiteral("title"), textBoldMd(parent), {}, this);
  titleLabel_->setText(title_);
  titleLabel_->setWordWrap(true);
  price_ = label(QStringLiteral("price"), textBoldSm(parent), {}, this);
  price_->setText(formatCurrency(double(price)));
  auto* place = new QHBoxLayout;
  place->setSpacing(4);
  auto* pin = new QLabel(this);
  pin->setPixmap(kitGlyphPixmap(KitGlyph::pin, 14, kitTheme(this).roles.buttonBorder));
  locationLabel_ = label(QStringLiteral("location"), textSm(parent), {}, this);
  locationLabel_->setText(location_);
  locationLabel_->setMinimumWidth(0);
  // The label's own width hint is ignored, so a long location can't force the card wider; it takes
  // what the pin leaves and elide() cuts the text to that.
  locationLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  place->addWidget(pin);
  place->addWidget(locationLabel_, 1);
  date_ = label(QStringLiteral("date"), textBoldSm(parent), {}, this);
  date_->setText(date);
  column->addWidget(titleLabel_);
  column->addWidget(price_);
  column->addLayout(place);
  column->addWidget(date_);
  restyle();
}

// The theme is looked up through this widget, so a new parent can bring other colours just as a
// palette change can.
void ClassifiedAdCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) restyle();
}

void ClassifiedAdCard::restyle() {
  const auto sheet = [](const QColor& colour) { return QStringLiteral("color: %1;").arg(kitCss(colour)); };
  const QString price = sheet(kitTheme(this).brandOnCard());
  const QString date = sheet(kitTheme(this).roles.mutedText);
  // Compared first, so that a repeated event doesn't make Qt parse and apply the same sheet again.
  if (price_->styleSheet() != price) price_->setStyleSheet(price);
  if (date_->styleSheet() != date) date_->setStyleSheet(date);
}

QString ClassifiedAdCard::priceText() const { return price_->text(); }
QString ClassifiedAdCard::shownTitle() const { return titleLabel_->text(); }

void ClassifiedAdCard::elide() {
  // Takes off the column's left and right margins of 12 each: a card 300 wide leaves the title
  // 276.
  const int width = contentsRect().width() - 24;
  titleLabel_->setText(elideLines(title_, titleLabel_->font(), width, 2));
  locationLabel_->setText(
      locationLabel_->fontMetrics().elidedText(location_, Qt::ElideRight, qMax(0, locationLabel_->width())));
}

void ClassifiedAdCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elide();
}

void ClassifiedAdCard::paintEvent(QPaintEvent*) {
  const BoxDecoration card = roundBorder(brightnessOf(this));
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(card.borderColor, card.borderWidth));
  p.setBrush(card.color);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
