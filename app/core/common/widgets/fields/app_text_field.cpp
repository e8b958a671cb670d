/*
 * Wraps one of two editors, a QLineEdit or a LimitedTextEdit, behind a single interface for text,
 * length limit, validation and styling. The constructor picks the editor from the line count, and
 * exactly one of line_ and area_ is set from then on, so the other methods branch on line_.
 * Validation shows or hides the error label, and restyle reads that label's state to choose the
 * borders. Theme changes run the same restyling and redraw the icon.
 */
#include "core/common/widgets/fields/app_text_field.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/widgets/fields/limited_text_edit.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"

namespace {}

// A missing, zero or negative maxLines counts as one line. The labels and the icon are created
// before the closing updateIcon and restyle calls, which dereference them.
AppTextField::AppTextField(QString hint, QString kind, bool isPassword, std::optional<int> maxLines,
                           std::function<void(const QString&)> onChanged, std::optional<qreal> borderRadius,
                           bool autofocus, QWidget* parent)
    : QWidget(parent),
      hint_(std::move(hint)),
      kind_(std::move(kind)),
      isPassword_(isPassword),
      maxLines_(qMax(1, maxLines.value_or(1))),
      onChanged_(std::move(onChanged)),
      borderRadius_(borderRadius),
      autofocus_(autofocus) {
  setObjectName(QStringLiteral("AppTextField"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  column->addLayout(row);

  // Only the search icon stands before the editor; the other kinds carry theirs after it. A kind
  // outside this list gets no icon, and iconButton() then returns null.
  const bool leading = kind_ == QStringLiteral("search");
  const bool hasIcon = leading || kind_ == QStringLiteral("email") || kind_ == QStringLiteral("password") ||
                       kind_ == QStringLiteral("user") || kind_ == QStringLiteral("comment");
  if (hasIcon) {
    icon_ = new QToolButton(this);
    icon_->setObjectName(QStringLiteral("fieldIcon"));
    icon_->setAutoRaise(true);
    icon_->setIconSize({20, 20});
    icon_->setFocusPolicy(Qt::NoFocus);
    icon_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // Of all the kinds, only the password icon has its click handled here; for the others a caller
    // can connect to iconButton().
    if (kind_ == QStringLiteral("password")) connect(icon_, &QToolButton::clicked, this, &AppTextField::toggleObscure);
  }

  QWidget* editor = nullptr;
  if (maxLines_ > 1) {
    area_ = new LimitedTextEdit(this);
    area_->setPlaceholderText(hint_);
    area_->setTabChangesFocus(true);
    const int lineHeight = QFontMetrics(area_->font()).lineSpacing();
    // Room for maxLines_ lines plus 26 pixels: with a line spacing of 17 and 4 lines the editor is
    // 94 high.
    area_->setFixedHeight(lineHeight * maxLines_ + 26);
    // textChanged also fires when the program changes the text, whereas the textEdited used for
    // the one-line field fires for the member's edits only. So setText can reach onChanged_ in a
    // multi-line field but not in a one-line one.
    connect(area_, &QPlainTextEdit::textChanged, this, [this] {
      if (onChanged_) onChanged_(area_->toPlainText());
    });
    editor = area_;
  } else {
    line_ = new QLineEdit(this);
    line_->setPlaceholderText(hint_);
    line_->setMinimumHeight(44);
    connect(line_, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (onChanged_) onChanged_(text);
    });
    editor = line_;
  }
  editor->setObjectName(QStringLiteral("fieldEditor"));
  QFont font = editor->font();
  font.setPixelSize(14);
  editor->setFont(font);

  if (icon_ && leading) row->addWidget(icon_);
  row->addWidget(editor, 1);
  if (icon_ && !leading) row->addWidget(icon_);

  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("errorText"));
  error_->setWordWrap(true);
  error_->hide();
  column->addWidget(error_);
  if (area_) {
    counter_ = new QLabel(this);
    counter_->setObjectName(QStringLiteral("lengthCounter"));
    counter_->setAlignment(Qt::AlignRight);
    counter_->hide();
    column->addWidget(counter_);
    // area_ is declared as a QPlainTextEdit but only ever holds the LimitedTextEdit made above,
    // which is what makes this cast and the later ones valid.
    auto* edit = static_cast<LimitedTextEdit*>(area_);
    edit->setCounter(counter_);
    // Input refused at the limit is said under the field, and the counter takes the error colour.
    edit->sayRefusalsIn(error_, [this] { restyle(); });
  }
  updateIcon();
  restyle();
}

QString AppTextField::text() const { return line_ ? line_->text() : area_->toPlainText(); }

void AppTextField::setText(const QString& text) {
  if (line_)
    line_->setText(text);
  else
    static_cast<LimitedTextEdit*>(area_)->setLimitedText(text);
}

// Negative limits become 0, which means no limit. QLineEdit has no such value, so its own default
// maximum of 32767 stands in for it.
void AppTextField::setMaxLength(int characters) {
  maxLength_ = qMax(0, characters);
  if (line_)
    line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
  else
    static_cast<LimitedTextEdit*>(area_)->setMaxLength(maxLength_);
}

// Only a truly empty value fails; a text of spaces passes.
std::optional<QString> AppTextField::validator(const QString& value) const {
  if (value.isEmpty()) return hint_ + QStringLiteral(" is missing!");
  return std::nullopt;
}

bool AppTextField::validate() {
  const auto message = validator(text());
  setError(message.value_or(QString()));
  return !message;
}

// isHidden tells whether the label itself was hidden, so a message is reported even before the
// field's window is shown, when isVisible would still be false.
QString AppTextField::errorText() const { return error_->isHidden() ? QString() : error_->text(); }

void AppTextField::setError(const QString& message) {
  error_->setText(message);
  // The visibility has to change before restyle, which takes the label being hidden or not as the
  // sign of failure.
  error_->setVisible(!message.isEmpty());
  restyle();
}

void AppTextField::toggleObscure() {
  obscure_ = !obscure_;
  updateIcon();
}

// Both flags count: a field of kind "password" built without isPassword shows its text whatever
// the eye says, though the eye still flips.
bool AppTextField::isTextHidden() const { return obscure_ && isPassword_; }

void AppTextField::updateIcon() {
  if (line_) line_->setEchoMode(isTextHidden() ? QLineEdit::Password : QLineEdit::Normal);
  if (!icon_) return;
  const ThemeData& theme = kitTheme(this);
  // The person glyph is the starting value and stays for the "user" kind, which has no branch of
  // its own below.
  KitGlyph glyph = KitGlyph::person;
  QColor color = theme.onSurface();
  if (kind_ == QStringLiteral("search")) {
    glyph = KitGlyph::magnifier;
    color = theme.hint();
  } else if (kind_ == QStringLiteral("email")) {
    glyph = KitGlyph::envelope;
  } else if (kind_ == QStringLiteral("password")) {
    // The glyph shows what a tap will do: the open eye while obscure_ is set, the crossed one once
    // it is cleared.
    glyph = obscure_ ? KitGlyph::eye : KitGlyph::eyeOff;
  } else if (kind_ == QStringLiteral("comment")) {
    glyph = KitGlyph::plane;
  }
  icon_->setIcon(QIcon(kitGlyphPixmap(glyph, 20, color)));
}

// Builds the editor's style sheet from the theme, with the error borders while a message shows.
// Each sheet is compared with the one in force before it is set, because setting one makes Qt
// polish the widget again even if nothing changed.
void AppTextField::restyle() {
  const ThemeData& theme = kitTheme(this);
  const InputDecorationTheme& input = theme.inputDecoration;
  const bool failed = error_ && !error_->isHidden();
  InputBorder enabled = failed ? input.errorBorder : input.enabledBorder;
  InputBorder focused = failed ? input.focusedErrorBorder : input.focusedBorder;
  // The caller's radius replaces the theme's in both states, so the corners keep their shape when
  // focus or an error changes the border.
  if (borderRadius_) {
    enabled.radius = focused.radius = qRound(*borderRadius_);
  }
  const QString type = line_ ? QStringLiteral("QLineEdit") : QStringLiteral("QPlainTextEdit");
  // The first arg call fills %1 to %4 together; each later one fills the lowest marker left, so
  // their order must follow the numbering.
  const QString sheet = QStringLiteral(
                            "%1 { background: %2; color: %3; border: %4; border-radius: %5px; padding: %6px %7px; }"
                            " %1:focus { border: %8; border-radius: %9px; }")
                            .arg(type, kitCss(input.fillColor), kitCss(theme.onSurface()), enabled.css())
                            .arg(enabled.radius)
                            .arg(line_ ? 0 : input.paddingVertical / 2)
                            .arg(input.paddingHorizontal)
                            .arg(focused.css())
                            .arg(focused.radius);
  QWidget* editor = line_ ? static_cast<QWidget*>(line_) : area_;
  if (editor->styleSheet() != sheet) editor->setStyleSheet(sheet);
  const QString errorSheet = QStringLiteral("color: %1; font-size: 12px;").arg(kitCss(theme.error()));
  if (error_->styleSheet() != errorSheet) error_->setStyleSheet(errorSheet);
  if (counter_) {
    // The counter turns to the error colour only while the editor reports refused input,
    // independently of the validator's message.
    const QColor colour = static_cast<LimitedTextEdit*>(area_)->refused() ? theme.error() : theme.roles.mutedText;
    const QString counterSheet = QStringLiteral("color: %1; font-size: 12px;").arg(kitCss(colour));
    if (counter_->styleSheet() != counterSheet) counter_->setStyleSheet(counterSheet);
  }
}

void AppTextField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    // The icon is a pixmap with the theme's colour drawn into it, so it must be made again; a
    // style sheet alone would not recolour it.
    restyle();
    updateIcon();
  }
}

void AppTextField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (autofocus_) {
    // Cleared on the first show, so hiding the field and showing it again does not pull the focus
    // back.
    autofocus_ = false;
    QWidget* editor = line_ ? static_cast<QWidget*>(line_) : area_;
    editor->setFocus(Qt::OtherFocusReason);
  }
}
