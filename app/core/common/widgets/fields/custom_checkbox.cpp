/*
 * Draws a small tick box by hand and reports taps and key presses as a requested new value. It
 * does not change its own state on input: the callback receives the opposite of the current value,
 * and the box looks different only after the owner calls setValue.
 */
#include "core/common/widgets/fields/custom_checkbox.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"

CustomCheckbox::CustomCheckbox(bool value, std::function<void(bool)> onChanged, QColor activeColour, QColor checkColour,
                               qreal size, QWidget* parent)
    : QWidget(parent),
      value_(value),
      onChanged_(std::move(onChanged)),
      activeColour_(activeColour),
      checkColour_(checkColour),
      size_(size) {
  setObjectName(QStringLiteral("CustomCheckbox"));
  // The size is fixed from the constructor's argument, rounded up to whole pixels by sizeHint:
  // 18.5 gives 19.
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  // The same radius as the corners drawn in paintEvent.
  setProperty("focusRadius", 4);
  // Drawn by hand, so the keyboard's way is given: Tab reaches it and Space or Enter ticks it.
  tapsOnKeys(this, [this] {
    if (onChanged_) onChanged_(!value_);
  });
}

// Does not call onChanged_, so an owner may call this from within the callback without starting a
// loop.
void CustomCheckbox::setValue(bool value) {
  if (value_ == value) return;
  value_ = value;
  update();
}

void CustomCheckbox::setColours(QColor activeColour, QColor checkColour) {
  activeColour_ = activeColour;
  checkColour_ = checkColour;
  update();
}

QSize CustomCheckbox::sizeHint() const { return {qCeil(size_), qCeil(size_)}; }

void CustomCheckbox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The inset is half the 1.5 pen width, which keeps the whole outline inside the widget. At size
  // 20 the box runs from 0.75 to 19.25.
  const QRectF box(0.75, 0.75, size_ - 1.5, size_ - 1.5);
  p.setPen(QPen(value_ ? activeColour_ : kitTheme(this).roles.neutralGrey, 1.5));
  p.setBrush(value_ ? QBrush(activeColour_) : Qt::NoBrush);
  p.drawRoundedRect(box, 4, 4);
  if (value_) {
    // At size 20 the tick is 12 wide and starts at 4, which centres it.
    const qreal mark = size_ * 0.6;
    paintKitGlyph(p, KitGlyph::check, QRectF((size_ - mark) / 2, (size_ - mark) / 2, mark, mark), checkColour_);
  }
}

void CustomCheckbox::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the box cancels the tap, and a box without a callback ignores it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onChanged_)
    onChanged_(!value_);
}
