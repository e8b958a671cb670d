/*
 * A row that paints its own card, press tint and chevron, with two child labels for the text. The
 * card's colours are read from the theme at each paint, but the subtitle's sits in a style sheet,
 * so restyle must renew it when the palette or parent changes. A left press sets a flag that tints
 * the row; the release clears it and runs the callback if the pointer is still inside.
 */
#include "core/common/widgets/furniture/list_action.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"

namespace {
QFont sized(QFont font, int pixels, int weight) {
  font.setPixelSize(pixels);
  font.setWeight(QFont::Weight(weight));
  return font;
}
}  // namespace

ListAction::ListAction(QString title, QString subtitle, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("ListAction"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  // The chevron spans width - 36 to width - 16, so a margin of 44 keeps the text 8 clear of it.
  row->setContentsMargins(16, 12, 44, 12);  // the chevron is painted in the right margin
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  title_ = new QLabel(title, this);
  title_->setObjectName(QStringLiteral("title"));
  title_->setWordWrap(true);
  title_->setFont(sized(font(), 14, 600));
  subtitle_ = new QLabel(subtitle, this);
  subtitle_->setObjectName(QStringLiteral("subtitle"));
  subtitle_->setWordWrap(true);
  subtitle_->setFont(sized(font(), 12, 500));
  // Presses on the text pass through the labels to the row, which would otherwise have gaps in its
  // tappable area.
  for (QLabel* label : {title_, subtitle_}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  restyle();
}

QColor ListAction::fill() const { return kitTheme(this).roles.raisedFill; }
QColor ListAction::border() const { return kitTheme(this).divider(); }
// The dark look's second line is the theme's muted text: a fixed grey sinks into the dark fill.
QColor ListAction::subtitleColour() const { return kitTheme(this).roles.secondaryText; }

void ListAction::restyle() {
  const QString sheet = QStringLiteral("color: %1;").arg(kitCss(subtitleColour()));
  if (subtitle_->styleSheet() != sheet) subtitle_->setStyleSheet(sheet);
}

void ListAction::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The look is read from the parent's palette, so a new parent can change it too.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) restyle();
}

void ListAction::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(border(), 1));
  p.setBrush(fill());
  // Half a pixel inwards puts the 1 px border on whole pixels and inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.drawRoundedRect(box, 8, 8);
  if (pressed_) {  // the ink of a press
    p.setPen(Qt::NoPen);
    p.setBrush(kitTheme(this).roles.pressOverlay);
    p.drawRoundedRect(box, 8, 8);
  }
  paintKitGlyph(p, KitGlyph::chevron, QRectF(width() - 36, height() / 2.0 - 10, 20, 20), kitTheme(this).onSurface());
}

void ListAction::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  update();
}

void ListAction::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = false;
  update();
  // Dragging off before letting go cancels the tap, and an empty callback is skipped. The call
  // comes last, after the press is cleared.
  if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
}
