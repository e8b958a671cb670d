/*
 * Lays out three password fields in a scrolling form above a fixed save bar and sends the change
 * through the shared AuthCubit. A press runs save(), which checks the fields, sets awaiting_ and
 * starts the request. The answer arrives as a change of the cubit's state, which onState() reads.
 * An outcome is told while awaiting_ is set and clears it, so later changes of the same shared
 * state stay silent here.
 */
#include "features/settings/presentation/pages/password_settings.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/page_state.h"
#include "core/state/start_detached.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/settings/presentation/widgets/settings_parts.h"

namespace {

AuthField* passwordField(const QString& label, const QString& hint, const char* name, QWidget* parent) {
  // The options take the hint before the label, the reverse of this function's own parameters.
  auto* field = new AuthField(AuthFieldOptions{hint, label, QStringLiteral("password"), true, true}, parent);
  field->setObjectName(QString::fromLatin1(name));
  return field;
}

}  // namespace

// A cubit handed in is used as it is; without one, the lookup starts from the parent.
PasswordSettings::PasswordSettings(QWidget* parent, std::shared_ptr<AuthCubit> cubit)
    : QWidget(parent), cubit_(cubit ? std::move(cubit) : read<AuthCubit>(parent)) {
  setObjectName(QStringLiteral("PasswordSettings"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the form follow the width of the view instead of staying at its own preferred size.
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  auto* form = new QWidget(scroll);
  form->setAutoFillBackground(false);
  auto* fields = new QVBoxLayout(form);
  fields->setContentsMargins(24, 24, 24, 24);
  fields->setSpacing(16);
  fields->addWidget(settingsHeading(QStringLiteral("Change Password"), form));
  current_ =
      passwordField(QStringLiteral("Password"), QStringLiteral("Enter your current Password"), "currentPassword", form);
  new_ = passwordField(QStringLiteral("New Password"), QStringLiteral("Create New Password"), "newPassword", form);
  confirm_ = passwordField(QStringLiteral("Confirm Password"), QStringLiteral("Confirm New Password"),
                           "confirmPassword", form);
  for (AuthField* field : {current_, new_, confirm_}) {
    field->setMaximumWidth(560);
    fields->addWidget(field);
  }
  PageState::of(this)
      .keepText(QStringLiteral("current"), current_)
      .keepText(QStringLiteral("new"), new_)
      .keepText(QStringLiteral("confirm"), confirm_);
  // Takes the spare height, so the fields stay together at the top.
  fields->addStretch(1);
  scroll->setWidget(form);
  column->addWidget(scroll, 1);

  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("saveBarLine"));
  line->setFixedHeight(1);
  column->addWidget(line);
  auto* bar = new QWidget(this);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(24, 12, 24, 12);
  save_ = new Button(
      QStringLiteral("Save Changes"), [this] { save(); }, bar);
  save_->setObjectName(QStringLiteral("saveChanges"));
  pressOnEnter(this, save_);
  save_->setFixedHeight(56);
  barRow->addWidget(save_);
  column->addWidget(bar);
  kitFollowLook(this, [this, line] {
    line->setStyleSheet(QStringLiteral("background:%1;").arg(kitCss(kitTheme(this).divider())));
  });

  connect(cubit_.get(), &StateNotifier::changed, this, &PasswordSettings::onState);
  // The signal reports later changes only, so a request already running in the shared cubit is
  // picked up here. With awaiting_ still false, an old outcome is not announced.
  onState();
}

void PasswordSettings::save() {
  if (save_->isLoading()) return;
  if (!validateFields({current_, new_, confirm_})) return;
  // Compared before trimming: "abc" and "abc " are refused, although both would be sent as "abc".
  if (new_->text() != confirm_->text()) {
    showSnackBar(this, QStringLiteral("Passwords do not match"), MessageType::error);
    return;
  }
  // Set before the request starts: a state that changed during the start would otherwise meet a
  // false flag in onState() and its outcome would be dropped.
  awaiting_ = true;
  // The order is new, confirmation, current. All three are strings, so a swap would still compile.
  startDetached(cubit_->updatePassword(UpdatePasswordParams{new_->text().trimmed(), confirm_->text().trimmed(),
                                                            current_->text().trimmed()}),
                this, QStringLiteral("changing the password"));
}

void PasswordSettings::onState() {
  const AuthPasswordState& state = cubit_->state();
  // Stands before the awaiting_ check, so the button also follows a request started elsewhere, and
  // save() then refuses a second one.
  save_->setIsLoading(std::holds_alternative<AuthPasswordLoading>(state));
  if (!awaiting_) return;
  if (const auto* failed = std::get_if<AuthPasswordError>(&state)) {
    awaiting_ = false;
    showSnackBar(this, failed->message, MessageType::error);
  } else if (std::holds_alternative<AuthPasswordSuccess>(state)) {
    awaiting_ = false;
    showSnackBar(this, QStringLiteral("Password updated"));
    for (AuthField* field : {current_, new_, confirm_}) field->setText(QString());
  }
}

void PasswordSettings::mousePressEvent(QMouseEvent* event) {
  // A tap outside the fields takes the keyboard away from them.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}
