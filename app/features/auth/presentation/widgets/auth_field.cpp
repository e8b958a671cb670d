/*
 * Wraps one QLineEdit with an optional label above it and an error line below it. The constructor
 * turns the options into input hints, icon and eye, then applyEcho brings the echo mode and the
 * eye in line with hidden_. validationMessage works out the verdict without touching the display,
 * and validate puts that verdict on show, either when a page asks or after each edit once that is
 * switched on.
 */
#include "features/auth/presentation/widgets/auth_field.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_utils.h"

namespace {

// The kind's own 20 x 20 line icon (envelope, person), in the same grey as the eye.
QIcon kindIcon(const QString& type) {
  const QColor grey = AppTheme::roles(false).neutralMid;
  if (type == QStringLiteral("email")) return QIcon(kitGlyphPixmap(KitGlyph::envelope, 20, grey));
  if (type == QStringLiteral("user")) return QIcon(kitGlyphPixmap(KitGlyph::person, 20, grey));
  // A null icon tells the constructor to add no action; password fields take this path and get the
  // eye instead.
  return {};
}

// A 20 x 20 eye, struck through when `crossed`.
QIcon eyeIcon(bool crossed) {
  // 40 device pixels at ratio 2 give a 20 x 20 drawing area, so the coordinates below run from 0
  // to 20 and the lines stay sharp on dense screens.
  QPixmap pixmap(40, 40);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(AppTheme::roles(false).neutralMid, 1.5));
  QPainterPath lid;
  lid.moveTo(2, 10);
  // The control points lie at y 2 and 18, but each curve only reaches halfway to its own: the lid
  // spans y 6 to 14, just clear of the pupil's 7 to 13.
  lid.quadTo(10, 2, 18, 10);
  lid.quadTo(10, 18, 2, 10);
  painter.drawPath(lid);
  painter.drawEllipse(QPointF(10, 10), 3, 3);
  if (crossed) painter.drawLine(QPointF(3, 17), QPointF(17, 3));
  return QIcon(pixmap);
}

}  // namespace

AuthField::AuthField(AuthFieldOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("authField"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (options_.label) {
    auto* label = new QLabel(*options_.label, this);
    label->setObjectName(QStringLiteral("authFieldLabel"));
    QFont font = label->font();
    font.setPixelSize(14);
    label->setFont(font);
    column->addWidget(label);
    column->addSpacing(6);
  }
  input_ = new QLineEdit(this);
  input_->setObjectName(QStringLiteral("authFieldInput"));
  input_->setPlaceholderText(options_.hintText);
  // Read-only rather than disabled, so the text can still be selected and copied.
  input_->setReadOnly(!options_.enabled);
  input_->setMinimumHeight(44);
  QFont font = input_->font();
  font.setPixelSize(14);
  input_->setFont(font);
  const QString& type = options_.type;
  if (type == QStringLiteral("phone")) {
    input_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Square on the left, where the dialling-code box joins it.
    input_->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid %1;border-top-left-radius:0;"
                                         "border-bottom-left-radius:0;border-top-right-radius:12px;"
                                         "border-bottom-right-radius:12px;padding:0 8px;}")
                              .arg(kitTheme(this).roles.neutralOutline.name()));
  } else if (type == QStringLiteral("email")) {
    input_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  }
  if (const QIcon icon = kindIcon(type); !icon.isNull()) input_->addAction(icon, QLineEdit::TrailingPosition);
  column->addWidget(input_);
  // The eye depends on the type, while the masking in applyEcho depends on isPassword; a password
  // field with a working eye needs both.
  if (type == QStringLiteral("password")) {
    eye_ = input_->addAction(eyeIcon(false), QLineEdit::TrailingPosition);
    eye_->setObjectName(QStringLiteral("authFieldEye"));
    connect(eye_, &QAction::triggered, this, &AuthField::toggleHidden);
  }
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("authFieldError"));
  error_->setWordWrap(true);
  QPalette palette = error_->palette();
  // The brand red for text: the seed in the light look, a lighter red that reads on the dark page.
  palette.setColor(QPalette::WindowText, kitTheme(this).brand());
  error_->setPalette(palette);
  // A hidden label takes no room in the layout, so the field grows when a message appears and
  // shrinks when it goes.
  error_->hide();
  column->addWidget(error_);
  // textEdited fires for the user's typing but not for setText, so filling the field from code
  // raises no error line.
  connect(input_, &QLineEdit::textEdited, this, [this] {
    if (validateOnEdit_) validate();
  });
  applyEcho();
}

QString AuthField::text() const { return input_->text(); }
void AuthField::setText(const QString& text) { input_->setText(text); }

void AuthField::toggleHidden() {
  hidden_ = !hidden_;
  applyEcho();
}

void AuthField::applyEcho() {
  // hidden_ starts true for every kind of field; isPassword is what keeps the others readable.
  input_->setEchoMode(hidden_ && options_.isPassword ? QLineEdit::Password : QLineEdit::Normal);
  if (!eye_) return;
  // Open eye while hidden, crossed eye while shown.
  eye_->setIcon(eyeIcon(!hidden_));
  eye_->setToolTip(hidden_ ? QStringLiteral("Show") : QStringLiteral("Hide"));
  eye_->setProperty("crossed", !hidden_);
}

std::optional<QString> AuthField::validationMessage() const {
  const QString value = input_->text();
  // An empty phone field passes even when required, so a page that insists on a number must check
  // for it itself.
  if (value.isEmpty() && options_.isRequired && options_.type != QStringLiteral("phone")) {
    // A hint written with a trailing blank ("First name ") must not double the space.
    return options_.hintText.trimmed() + QStringLiteral(" is missing!");
  }
  // An optional email left empty gets here too, so validateEmail decides about empty text as well.
  if (options_.type == QStringLiteral("email")) return validateEmail(value);
  return std::nullopt;
}

bool AuthField::validate() {
  const std::optional<QString> message = validationMessage();
  error_->setText(message.value_or(QString()));
  error_->setVisible(message.has_value());
  return !message;
}

// Asks about visibility relative to this field: plain isVisible would report no error while the
// page itself is not on show.
QString AuthField::shownError() const { return error_->isVisibleTo(this) ? error_->text() : QString(); }

void AuthField::setValidateOnEdit(bool on) { validateOnEdit_ = on; }

bool validateFields(std::initializer_list<AuthField*> fields) {
  bool valid = true;
  // validate stands to the left of && so that it runs for each field; the other way round, the
  // first failure would keep later fields from showing their messages.
  for (AuthField* field : fields) valid = field->validate() && valid;
  return valid;
}
