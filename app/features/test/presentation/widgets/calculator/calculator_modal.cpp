/*
 * Builds the calculator sheet, hands each key press to a CalculatorState and shows what that state
 * then holds. A key's callback passes its label to press(), which changes state_ and calls
 * render() to copy the expression, the result and the error flag into the two display lines; no
 * arithmetic is done here. The constructor renders last, because render() needs the lines that
 * buildDisplay() stores. On a resize fitToHeight() recomputes the height of the card and of the
 * keys held in keys_.
 */
#include "features/test/presentation/widgets/calculator/calculator_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_theme.h"

namespace {

constexpr int kKeySpacing = 12;

QColor accent() { return QColor::fromRgba(Button::kDefaultColor); }

// A rounded panel filled with one colour.
class Panel : public QWidget {
 public:
  Panel(QColor fill, int radius, QWidget* parent) : QWidget(parent), fill_(fill), radius_(radius) {}

 protected:
  // Only the rounded shape is painted, so the corners show whatever lies behind the panel.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawRoundedRect(rect(), radius_, radius_);
  }

 private:
  QColor fill_;
  int radius_;
};

// The header: one tap target, whatever part of it is tapped.
class TapArea : public QWidget {
 public:
  TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // Accepting the press makes Qt deliver the matching release here as well, even if the pointer
  // has left by then. An ignored press would go on to the parent.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A tap counts on the release of the left button inside the area, so dragging off before
    // letting go cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// A right-aligned line of one colour that keeps its whole text but draws what does not fit cut
// with an ellipsis, so that a long expression never widens the card.
class ElidedLine : public QLabel {
 public:
  // With the Ignored policy the layout takes no width from the text, neither as a wish nor as a
  // minimum; the line gets whatever width the display has.
  explicit ElidedLine(QWidget* parent) : QLabel(parent) { setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed); }
  QColor color() const { return color_; }
  // The colour is read in paintEvent(), so a change shows only after the repaint asked for here.
  void setColor(QColor color) {
    color_ = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color_);
    const QRect area = contentsRect();
    // Eliding happens at paint time on a copy, so text() still returns the whole string. The start
    // of the text stays visible and its end gives way.
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
  }

 private:
  QColor color_;
};

// The "⌫" key: a circular tap area showing a backspace sign.
class BackspaceKey : public QWidget {
 public:
  BackspaceKey(std::function<void()> onTap, QColor color, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)), color_(color) {
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(CalculatorModal::kKeyHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Makes Qt repaint the key when the pointer enters or leaves; the hover circle depends on
    // underMouse() at paint time and would otherwise go stale.
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    if (underMouse()) {
      QColor ink = color_;
      ink.setAlphaF(0.08);
      painter.setPen(Qt::NoPen);
      painter.setBrush(ink);
      // The circle follows the current key height: radius 32 on a 64 pixel key, 20 on one shrunk
      // to 40. It is decoration only, since the release handler tests the whole rectangle.
      const qreal r = height() / 2.0;
      painter.drawEllipse(centre, r, r);
    }
    // A tag pointing left with a cross in it.
    QPainterPath tag;
    tag.moveTo(centre + QPointF(-13, 0));
    tag.lineTo(centre + QPointF(-6, -8));
    tag.lineTo(centre + QPointF(12, -8));
    tag.lineTo(centre + QPointF(12, 8));
    tag.lineTo(centre + QPointF(-6, 8));
    tag.closeSubpath();
    painter.setPen(QPen(color_, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tag);
    // The cross is centred on x = 3, the middle of the tag's straight part, which runs from -6 to
    // 12, and not on the middle of the key.
    painter.drawLine(centre + QPointF(-1, -4), centre + QPointF(7, 4));
    painter.drawLine(centre + QPointF(-1, 4), centre + QPointF(7, -4));
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
  QColor color_;
};

// Tells which keys get the tinted look. "=" is not listed because buildKeypad() gives it the solid
// accent before asking here.
bool isAccentedKey(const QString& label) {
  static const std::array<QString, 7> accented{QStringLiteral("C"), QStringLiteral("±"), QStringLiteral("%"),
                                               QStringLiteral("÷"), QStringLiteral("×"), QStringLiteral("-"),
                                               QStringLiteral("+")};
  return std::find(accented.begin(), accented.end(), label) != accented.end();
}

}  // namespace

CalculatorModal::CalculatorModal(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), onClose_(std::move(onClose)) {
  setObjectName(QStringLiteral("calculatorModal"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 24, 12, 24);
  auto* card = new Panel(kitTheme(this).card(), 16, this);
  card->setObjectName(QStringLiteral("calculatorCard"));
  card->setFixedSize(kCardWidth, kCardHeight);
  card_ = card;
  outer->addWidget(card, 0, Qt::AlignHCenter);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(20, 16, 20, 20);
  column->setSpacing(16);
  column->addWidget(buildHeader(card));
  // The display alone has a stretch, so it takes the height that the header and the keys leave
  // over.
  column->addWidget(buildDisplay(card), 1);
  column->addLayout(buildKeypad(card));
  render();
}

QWidget* CalculatorModal::buildHeader(QWidget* card) {
  auto* header = new TapArea(
      [this] {
        if (onClose_) onClose_();
      },
      card);
  header->setObjectName(QStringLiteral("calculatorHeader"));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(QStringLiteral("Calculator"), header);
  title->setObjectName(QStringLiteral("calculatorTitle"));
  QFont titleFont = title->font();
  titleFont.setPixelSize(20);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  headerRow->addWidget(title);
  headerRow->addStretch(1);
  // The icon is part of the header's one tap target.
  auto* close = new Close({}, header);
  // The icon has an empty callback and lets the pointer through, so a click on it reaches the
  // header and runs onClose_ from there.
  close->setAttribute(Qt::WA_TransparentForMouseEvents);
  headerRow->addWidget(close);
  return header;
}

QWidget* CalculatorModal::buildDisplay(QWidget* card) {
  // The expression line above the large result line, both right-aligned at the panel's foot.
  auto* display = new Panel(kitTheme(this).roles.displayFill, 12, card);
  display->setObjectName(QStringLiteral("calculatorDisplay"));
  auto* lines = new QVBoxLayout(display);
  lines->setContentsMargins(16, 16, 16, 16);
  lines->addStretch(1);
  auto* expression = new ElidedLine(display);
  expression->setObjectName(QStringLiteral("calculatorExpression"));
  QFont expressionFont = expression->font();
  expressionFont.setPixelSize(20);
  expression->setFont(expressionFont);
  // The height comes from the font and not from the text, so the lines keep their place whatever
  // they show.
  expression->setFixedHeight(QFontMetrics(expressionFont).height() + 4);
  // A muted line, not a placeholder's: the student reads what was typed there.
  expression->setColor(kitTheme(this).roles.mutedText);
  lines->addWidget(expression);
  auto* result = new ElidedLine(display);
  result->setObjectName(QStringLiteral("calculatorResult"));
  QFont resultFont = result->font();
  resultFont.setPixelSize(36);
  resultFont.setWeight(QFont::DemiBold);
  result->setFont(resultFont);
  result->setFixedHeight(QFontMetrics(resultFont).height() + 4);
  lines->addWidget(result);
  expressionLine_ = expression;
  resultLine_ = result;
  return display;
}

QVBoxLayout* CalculatorModal::buildKeypad(QWidget* card) {
  // These labels are also the commands that CalculatorState::onButtonPressed() compares with, so a
  // label changed here must change there and in isAccentedKey() too. The number of rows is built
  // into fitToHeight(), which divides by five.
  static const std::array<std::array<const char16_t*, 4>, 5> rows{{
      {u"C", u"±", u"%", u"÷"},
      {u"7", u"8", u"9", u"×"},
      {u"4", u"5", u"6", u"-"},
      {u"1", u"2", u"3", u"+"},
      {u"0", u".", u"⌫", u"="},
  }};
  const ThemeRoles& roles = kitTheme(this).roles;
  const QColor plainFill = roles.chipFill;
  const QColor plainText = roles.strongText;
  QColor tint = accent();
  tint.setAlphaF(0.1);
  // The accent's ink as it reads on its own tint over the card: darker red in the dark look's card
  // would be lost.
  const QColor cardFill = kitTheme(this).card();
  // The tint is translucent, so the ink has to be judged against the opaque mixture that is seen.
  // The weights 0.9 and 0.1 must follow the tint's alpha of 0.1: a card channel of 1.0 and an
  // accent channel of 0.5 give 0.95.
  const QColor tintOnCard =
      QColor::fromRgbF(cardFill.redF() * 0.9 + accent().redF() * 0.1, cardFill.greenF() * 0.9 + accent().greenF() * 0.1,
                       cardFill.blueF() * 0.9 + accent().blueF() * 0.1);
  const QColor accentInk = kitReadableOn(accent(), tintOnCard, 4.8);  // some room for the blend's rounding
  auto* pad = new QVBoxLayout;
  pad->setSpacing(kKeySpacing);
  for (const auto& row : rows) {
    auto* line = new QHBoxLayout;
    line->setSpacing(kKeySpacing);
    for (const char16_t* text : row) {
      const QString label = QString::fromUtf16(text);
      // The label is captured by value, as the callback runs long after this loop's variable is
      // gone.
      auto onTap = [this, label] { press(label); };
      QWidget* key = nullptr;
      if (label == u"⌫") {
        key = new BackspaceKey(std::move(onTap), plainText, card);
      } else {
        auto* button = new Button(label, std::move(onTap), card);
        button->setButtonHeight(kKeyHeight);
        if (label == u"=") {
          button->setColor(accent());
          button->setTextColor(roles.onColour);
        } else if (isAccentedKey(label)) {
          button->setColor(tint);
          button->setTextColor(accentInk);
        } else {
          button->setColor(plainFill);
          button->setTextColor(plainText);
        }
        QFont font = button->label()->font();
        font.setPixelSize(22);
        button->label()->setFont(font);
        key = button;
      }
      // Clicking a key must not give it the keyboard: the sheet takes no keys.
      key->setFocusPolicy(Qt::NoFocus);
      key->setObjectName(QStringLiteral("calculatorKey"));
      // All keys share one object name; this property tells them apart.
      key->setProperty("keyLabel", label);
      keys_.insert(label, key);
      // "0" asks for twice the share of its neighbours, which makes it the widest key of the last
      // row.
      line->addWidget(key, label == u"0" ? 2 : 1);
    }
    pad->addLayout(line);
  }
  return pad;
}

void CalculatorModal::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitToHeight();
}

void CalculatorModal::fitToHeight() {
  const QMargins outer = layout()->contentsMargins();
  // Worked out from the sheet's own height, not from the card's current one, so the card grows
  // back when the window does. A sheet 648 high leaves 600 after the two margins of 24; from 748
  // on the card has its full 700.
  const int cardHeight = std::min(kCardHeight, std::max(0, height() - outer.top() - outer.bottom()));
  // Five rows share what the window lacks; the display, which stretches, gives up the rest.
  const int lacking = kCardHeight - cardHeight;
  // Adding 4 before the division rounds the share up, so five keys together give up at least what
  // is lacking. With 100 lacking each key loses 20 and is 44 high; with 101 it loses 21. From 116
  // on the keys stay at 40 and the display shrinks for the remainder.
  const int keyHeight = std::clamp(kKeyHeight - (lacking + 4) / 5, kMinKeyHeight, kKeyHeight);
  // All keys get the same height, so "0" can stand for them. Returning here spares a new layout
  // pass when only the width changed.
  if (card_->height() == cardHeight && key(QStringLiteral("0"))->height() == keyHeight) return;
  card_->setFixedHeight(cardHeight);
  for (QWidget* key : std::as_const(keys_)) {
    // BackspaceKey is a plain widget and not a Button, so the cast gives null for it and its
    // height is set directly.
    if (auto* button = qobject_cast<Button*>(key)) {
      button->setButtonHeight(keyHeight);
    } else {
      key->setFixedHeight(keyHeight);
    }
  }
}

// The cast holds because buildDisplay() stores an ElidedLine in resultLine_; the header can only
// name it as a QLabel, since the type is local to this file.
QColor CalculatorModal::resultColor() const { return static_cast<ElidedLine*>(resultLine_)->color(); }

void CalculatorModal::press(const QString& label) {
  state_.onButtonPressed(label);
  render();
}

void CalculatorModal::render() {
  expressionLine_->setText(state_.expression().isEmpty() ? QStringLiteral("0") : state_.expression());
  auto* result = static_cast<ElidedLine*>(resultLine_);
  // The flag decides, not the result text: a failed "%" leaves the state's result as it was, and
  // the line must still read "Error". The colour is set in both branches so that the next good key
  // removes the red.
  if (state_.hasError()) {
    result->setText(QStringLiteral("Error"));
    result->setColor(kitTheme(this).roles.errorText);
  } else {
    result->setText(state_.result());
    result->setColor(kitTheme(this).roles.strongText);
  }
}
