#include "core/common/widgets/rounded_button.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/progress_ring.h"

namespace {
constexpr int kSpinnerSize = 16;
constexpr int kGap = 4;
constexpr int kMargin = 8;
}  // namespace

RoundedButton::RoundedButton(QString text, std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent), onPressed_(std::move(onPressed)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(kMargin, 0, kMargin, 0);
  content_ = new QWidget(this);
  content_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row_ = new QHBoxLayout(content_);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(kGap);
  label_ = new QLabel(std::move(text), content_);
  QFont font = label_->font();
  font.setPixelSize(14);
  font.setWeight(QFont::Bold);
  label_->setFont(font);
  row_->addWidget(label_);
  spinner_ = new ProgressRing(this);
  spinner_->setFixedSize(kSpinnerSize, kSpinnerSize);
  spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  outer->addStretch();
  outer->addWidget(content_);
  outer->addWidget(spinner_);
  outer->addStretch();
  refresh();
}

QString RoundedButton::text() const { return label_->text(); }
void RoundedButton::setText(const QString& text) {
  label_->setText(text);
  updateGeometry();
}

void RoundedButton::setIsLoading(bool loading) {
  isLoading_ = loading;
  refresh();
}

void RoundedButton::setIsDisabled(bool disabled) {
  isDisabled_ = disabled;
  // Disabled for the keyboard as well: Tab passes it by, and no ring marks a button that cannot be
  // pressed. The keyboard it held stays where it was, with what holds the button (its row, its
  // sheet), unmarked: handed on to the next control, a second Enter would press that one instead.
  if (disabled && hasFocus()) {
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
      if (!(up->focusPolicy() & Qt::TabFocus) || up->isWindow() || up->objectName() == QLatin1String("overlaySheet")) {
        up->setFocus(Qt::OtherFocusReason);
        break;
      }
  }
  setEnabled(!disabled);
  refresh();
}

void RoundedButton::setButtonWidth(int width) {
  width_ = width;
  refresh();
}

void RoundedButton::setButtonHeight(std::optional<int> height) {
  height_ = height;
  refresh();
}

void RoundedButton::setColor(QColor color) {
  color_ = color;
  update();
}

void RoundedButton::setTextColor(QColor color) {
  textColor_ = color;
  refresh();
}

void RoundedButton::setBorderColor(QColor color) {
  borderColor_ = color;
  update();
}

void RoundedButton::setRadius(int radius) {
  radius_ = radius;
  update();
}

void RoundedButton::setHasShadow(bool shadow) {
  hasShadow_ = shadow;
  update();
}

void RoundedButton::setFontWeight(QFont::Weight weight) {
  QFont font = label_->font();
  font.setWeight(weight);
  label_->setFont(font);
  updateGeometry();
}

void RoundedButton::setHugsLabel(int padding) {
  hugPadding_ = padding;
  refresh();
}

void RoundedButton::setPrefix(QWidget* prefix) {
  delete prefix_;
  prefix_ = prefix;
  if (prefix) row_->insertWidget(0, prefix);
  paintLabels();
  refresh();
}

void RoundedButton::setSuffix(QWidget* suffix) {
  delete suffix_;
  suffix_ = suffix;
  if (suffix) row_->addWidget(suffix);
  paintLabels();
  refresh();
}

QSize RoundedButton::sizeHint() const {
  if (!hugPadding_) return QWidget::sizeHint();
  // The label with the padding and the outline on either side, as a push button sizes itself.
  int contentWidth = label_->fontMetrics().size(Qt::TextShowMnemonic, label_->text()).width();
  // The views beside the label take their room too, each a gap away from it.
  for (const QWidget* view : {prefix_.data(), suffix_.data()})
    if (view) contentWidth += view->sizeHint().width() + kGap;
  return {std::max(width_, contentWidth + 2 * (*hugPadding_ + 1)), height_.value_or(kDefaultHeight)};
}

void RoundedButton::refresh() {
  setFixedHeight(height_.value_or(kDefaultHeight));
  if (width_ > 0 && !hugPadding_) {
    setFixedWidth(width_);
  } else {
    // A hugging button given a width takes it as its least: a longer label still shows whole.
    setMinimumWidth(hugPadding_ ? std::max(width_, 0) : 0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setSizePolicy(hugPadding_ ? QSizePolicy::Minimum : QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  content_->setVisible(!isLoading_);
  spinner_->setVisible(isLoading_);
  spinner_->setColor(textColor_);
  paintLabels();
  updateGeometry();
  update();
}

void RoundedButton::paintLabels() {
  // The label's own sheet, not its palette: a palette set after the label was polished is
  // thrown back to the page's text colour whenever a style sheet above it changes.
  const QString sheet = QStringLiteral("color: %1; background: transparent;").arg(kitCss(textColor_));
  for (QWidget* view : {static_cast<QWidget*>(label_), prefix_.data(), suffix_.data()}) {
    if (qobject_cast<QLabel*>(view) && view->styleSheet() != sheet) view->setStyleSheet(sheet);
  }
}

void RoundedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = std::min<qreal>(radius_, std::min(box.width(), box.height()) / 2);
  if (hasShadow_) {
    // A soft lavender shadow, drawn inside the box's own area as a faint halo below.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kitTheme(this).roles.buttonShadow);
    painter.drawRoundedRect(box.adjusted(2, 2, 0, 0), radius, radius);
  }
  QColor fill = color_;
  if (isDisabled_) fill.setAlphaF(fill.alphaF() * 0.5);
  painter.setBrush(fill);
  painter.setPen(borderColor_.alpha() ? QPen(borderColor_, 1) : Qt::NoPen);
  painter.drawRoundedRect(box, radius, radius);
}

void RoundedButton::mousePressEvent(QMouseEvent* event) {
  pressedInside_ = event->button() == Qt::LeftButton;
  event->accept();
}

void RoundedButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  if (pressedInside_ && inside && event->button() == Qt::LeftButton) tap();
  pressedInside_ = false;
  event->accept();
}

void RoundedButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    tap();
    return;
  }
  QWidget::keyPressEvent(event);
}

void RoundedButton::tap() {
  // A loading button ignores taps so that one request cannot go out twice.
  if (isLoading_ || isDisabled_) return;
  // What a tap runs may close the view that holds the button.
  QPointer<RoundedButton> self(this);
  auto action = onPressed_;
  emit clicked();
  if (self && action) action();
}

namespace roundedButtonEnter {

class EnterPresses : public QObject {
 public:
  EnterPresses(QWidget* form, RoundedButton* button) : QObject(form), button_(button) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Shift+Enter and the like belong to whoever uses them.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat() || !button_)
      return QObject::eventFilter(watched, event);
    // Only an Enter that came from a one-line field (the form's own, not a button's or a list's).
    if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) return QObject::eventFilter(watched, event);
    button_->click();
    return true;
  }

 private:
  QPointer<RoundedButton> button_;
};

}  // namespace roundedButtonEnter

void pressOnEnter(QWidget* form, RoundedButton* button) {
  if (!form || !button) return;
  form->installEventFilter(new roundedButtonEnter::EnterPresses(form, button));
}
