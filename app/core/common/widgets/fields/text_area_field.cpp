/*
 * Puts an optional caption, a length-limited editor, an error line and a counter in one column and
 * keeps them in step. Every text change refits the editor's height, and a refusal at the limit
 * shows in the error line and recolours the counter through restyle. validate writes to that same
 * error line, so a new message from either replaces the other's. edit_ is always the
 * LimitedTextEdit made in the constructor, which the static casts rely on.
 */
#include "core/common/widgets/fields/text_area_field.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include "core/common/widgets/fields/limited_text_edit.h"
#include "core/common/widgets/furniture/kit_theme.h"

TextAreaField::TextAreaField(QString hint, std::optional<QString> label, QWidget* parent)
    : QWidget(parent), hint_(std::move(hint)), labelText_(std::move(label)) {
  setObjectName(QStringLiteral("TextAreaField"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (labelText_) {
    label_ = new QLabel(*labelText_, this);
    label_->setObjectName(QStringLiteral("fieldLabel"));
    QFont f = label_->font();
    f.setPixelSize(14);
    f.setWeight(QFont::Medium);
    label_->setFont(f);
    column->addWidget(label_);
    column->addSpacing(6);
  }
  auto* edit = new LimitedTextEdit(this);
  edit_ = edit;
  edit_->setObjectName(QStringLiteral("fieldEditor"));
  edit_->setPlaceholderText(hint_);
  edit_->setTabChangesFocus(true);
  QFont f = edit_->font();
  f.setPixelSize(14);
  edit_->setFont(f);
  column->addWidget(edit_);
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("errorText"));
  error_->hide();
  column->addSpacing(4);
  column->addWidget(error_);
  counter_ = new QLabel(this);
  counter_->setObjectName(QStringLiteral("lengthCounter"));
  counter_->setAlignment(Qt::AlignRight);
  counter_->hide();
  column->addWidget(counter_);
  edit->setCounter(counter_);
  // Input refused at the limit is said beside the counter, which takes the error colour.
  edit->sayRefusalsIn(error_, [this] { restyle(); });
  // Connected after the editor's own textChanged handler, so the height is worked out from text
  // already cut to the limit.
  connect(edit_, &QPlainTextEdit::textChanged, this, &TextAreaField::fitLines);
  fitLines();
  restyle();
}

QString TextAreaField::text() const { return edit_->toPlainText(); }
// The text is cut before it is set, so one over the limit is shortened without raising a refusal.
void TextAreaField::setText(const QString& text) { static_cast<LimitedTextEdit*>(edit_)->setLimitedText(text); }

void TextAreaField::setMaxLength(int characters) { static_cast<LimitedTextEdit*>(edit_)->setMaxLength(characters); }

std::optional<QString> TextAreaField::validator(const QString& value) const {
  if (value.isEmpty()) return labelText_.value_or(QStringLiteral("Value")) + QStringLiteral(" is missing!");
  return std::nullopt;
}

bool TextAreaField::validate() {
  const auto message = validator(text());
  // A passing check empties and hides the line, a message about the limit included.
  error_->setText(message.value_or(QString()));
  error_->setVisible(message.has_value());
  return !message;
}

// isHidden tells whether the label itself was hidden, so an error is reported even while the
// field's window is not on screen.
QString TextAreaField::errorText() const { return error_->isHidden() ? QString() : error_->text(); }

// Grows with its text from four lines up to eight, then scrolls.
void TextAreaField::fitLines() {
  // With a line spacing of 17, two lines count as four and give 4 × 17 + 28 = 96 pixels; twelve
  // count as eight and give 164.
  const int lines = qBound(kMinLines, edit_->document()->lineCount(), kMaxLines);
  edit_->setFixedHeight(QFontMetrics(edit_->font()).lineSpacing() * lines + 28);
}

void TextAreaField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) restyle();
}

void TextAreaField::restyle() {
  const ThemeData& theme = kitTheme(this);
  const QString sheet =
      QStringLiteral(
          "QPlainTextEdit { background: %1; color: %2; border: %3; border-radius: 16px; padding: 6px 12px; }"
          " QPlainTextEdit:focus { border: %4; }")
          .arg(kitCss(theme.inputFill()), kitCss(theme.onSurface()), theme.inputDecoration.enabledBorder.css(),
               theme.inputDecoration.focusedBorder.css());
  // restyle also runs when only the refusal state changes; an equal sheet is skipped so that the
  // editor isn't restyled in the middle of typing.
  if (edit_->styleSheet() != sheet) edit_->setStyleSheet(sheet);
  error_->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(kitCss(theme.error())));
  const QColor counter = static_cast<LimitedTextEdit*>(edit_)->refused() ? theme.error() : theme.roles.mutedText;
  counter_->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(kitCss(counter)));
  // The label takes the look's text colour, so that it stays readable in the dark look too.
  if (label_) label_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.textColor)));
}
