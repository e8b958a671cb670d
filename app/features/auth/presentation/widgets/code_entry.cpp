/*
 * Paints six boxes over a one-pixel line edit that holds the real text and the focus. Edits arrive
 * at onInput, which filters them, writes the cleaned text back if it differs, and tells the
 * callbacks only when the digits differ from previous_. paintEvent reads the input's text for its
 * length alone, so the digits are never drawn.
 */
#include "features/auth/presentation/widgets/code_entry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

CodeEntry::CodeEntry(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("codeEntry"));
  setFocusPolicy(Qt::StrongFocus);
  setMinimumHeight(kBox);
  input_ = new QLineEdit(this);
  input_->setObjectName(QStringLiteral("codeEntryInput"));
  input_->setInputMethodHints(Qt::ImhDigitsOnly);
  // The input stays out of sight: the boxes show what it holds.
  input_->setGeometry(0, 0, 1, 1);
  input_->setStyleSheet(
      QStringLiteral("QLineEdit{background:transparent;border:none;color:transparent;"
                     "selection-background-color:transparent;selection-color:transparent;}"));
  input_->setCursorMoveStyle(Qt::LogicalMoveStyle);
  input_->setContextMenuPolicy(Qt::NoContextMenu);
  // Focus given to this widget lands on the input, so callers need not know about it.
  setFocusProxy(input_);
  connect(input_, &QLineEdit::textChanged, this, &CodeEntry::onInput);
  // The outline follows the focus.
  connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
  // The cursor is held at the end, so typing appends and Backspace takes the last digit.
  connect(input_, &QLineEdit::cursorPositionChanged, this,
          [this] { input_->setCursorPosition(input_->text().size()); });
}

QString CodeEntry::text() const { return input_->text(); }
void CodeEntry::setText(const QString& text) { input_->setText(text); }

// 6 boxes of 48 and 5 gaps of 2 * 3 give 318 by 48.
QSize CodeEntry::sizeHint() const { return {kLength * kBox + (kLength - 1) * 2 * kSpace, kBox}; }

void CodeEntry::onInput(const QString& raw) {
  // Anything but a digit is dropped, and digits past the sixth are refused.
  QString digits;
  for (QChar c : raw) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < kLength) digits.append(c);
  }
  // A full entry refuses more: with 123456 held, a raw text of 9123456 stays 123456 instead of
  // becoming 912345.
  if (digits.size() == kLength && raw.size() > kLength && previous_.size() == kLength) digits = previous_;
  if (digits != raw) {
    // Without the block, setText would emit textChanged and enter onInput again.
    const QSignalBlocker block(input_);
    input_->setText(digits);
  }
  update();
  // A rejected letter, 12a after 12, ends here, with no callback.
  if (digits == previous_) return;
  // Stored before the callbacks, so one that calls setText is compared with the new digits.
  previous_ = digits;
  if (onChanged_) onChanged_(digits);
  if (digits.size() == kLength) {
    input_->clearFocus();
    if (onCompleted_) onCompleted_(digits);
  }
}

void CodeEntry::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeData& colours = AppTheme::colours(brightnessOf(this) == Brightness::dark);
  const int count = input_->text().size();
  // With all six typed the index stays on the last box.
  const int next = std::min(count, kLength - 1);
  // Spread evenly: the free width is shared between the gaps.
  const int free = std::max(0, width() - kLength * kBox);
  // At a width of 318, 30 pixels are free and each gap is 6; below 288 the gap is 0.
  const qreal gap = free / qreal(kLength - 1);
  QFont font = painter.font();
  font.setPixelSize(22);
  painter.setFont(font);
  for (int i = 0; i < kLength; ++i) {
    const QRectF box(i * (kBox + gap), (height() - kBox) / 2.0, kBox, kBox);
    const bool active = input_->hasFocus() && i == next;
    // The brand red in the light look; on the dark card it turns white to stay visible.
    const QColor outline = active ? colours.roles.emphasisText : colours.roles.codeCellBorder;
    painter.setPen(outline.alpha() ? QPen(outline, 2) : Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    // The 2-pixel pen straddles the path, so an inset of 1 keeps it inside the box.
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
    if (i < count) {
      painter.setPen(palette().color(QPalette::WindowText));
      painter.drawText(box, Qt::AlignCenter, QStringLiteral("●"));
    }
  }
}

void CodeEntry::mousePressEvent(QMouseEvent*) { input_->setFocus(Qt::MouseFocusReason); }

void CodeEntry::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  input_->setFocus(Qt::OtherFocusReason);
}
