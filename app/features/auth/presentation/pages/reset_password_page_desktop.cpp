/*
 * Builds the form for a new password, sends it with the token the page was opened with, and acts
 * on the answer. submit checks the fields and starts the request; the cubit then reports through
 * its change signal to onState, which shows the error or goes on to "/login". The awaiting_ flag
 * links the two, so that only an answer to this page's own request has such an effect.
 */
#include "features/auth/presentation/pages/reset_password_page_desktop.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/auth/presentation/widgets/title_header.h"

ResetPasswordPageDesktop::ResetPasswordPageDesktop(QString token, QWidget* parent, std::shared_ptr<AuthCubit> cubit)
    : QWidget(parent), token_(std::move(token)), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("resetPasswordPage"));
  if (!cubit_) cubit_ = lookUp<AuthCubit>(parent ? parent : this);
  // A column as tall as the window with the card in its vertical middle; it scrolls when the
  // window is lower than the card.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* body = new QWidget(scroll);
  scroll->setWidget(body);
  auto* centre = new QHBoxLayout(body);
  auto* column = new QWidget(body);
  column->setFixedWidth(kAuthColumnWidth);
  centre->addWidget(column, 0, Qt::AlignHCenter);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 24, 0, 24);
  QVBoxLayout* form = nullptr;
  // Equal stretches above and below hold the card in the middle; they shrink to nothing before the
  // area starts to scroll.
  columnLayout->addStretch();
  // authCard hands back the card's inner layout through `form`, so this call must come before
  // anything is added to the form.
  columnLayout->addWidget(authCard(this, QStringLiteral("resetPasswordCard"), 24, 24, &form));
  columnLayout->addStretch();

  form->addWidget(
      new TitleHeader(QStringLiteral("Create New Password"), QStringLiteral("Create a new password"), this));
  password_ = new AuthField({QStringLiteral("Create a new password"), QStringLiteral("Create Password"),
                             QStringLiteral("password"), true, true, true},
                            this);
  password_->setObjectName(QStringLiteral("newPasswordField"));
  confirmation_ = new AuthField({QStringLiteral("Enter new password again"), QStringLiteral("Confirm Password"),
                                 QStringLiteral("password"), true, true, true},
                                this);
  confirmation_->setObjectName(QStringLiteral("confirmPasswordField"));
  form->addWidget(password_);
  form->addWidget(confirmation_);
  reset_ = new Button(
      QStringLiteral("Reset Password"), [this] { submit(); }, this);
  reset_->setObjectName(QStringLiteral("resetPasswordButton"));
  pressOnEnter(this, reset_);
  form->addWidget(reset_);

  if (cubit_) {
    connect(cubit_.get(), &StateNotifier::changed, this, &ResetPasswordPageDesktop::onState);
    // The cubit may already be loading when the page opens, and no change signal would tell of
    // that.
    reset_->setIsLoading(std::holds_alternative<AuthPasswordLoading>(cubit_->state()));
  }
}

void ResetPasswordPageDesktop::submit() {
  // A request under way blocks a second one, also when submit is called from outside the button.
  // Failed validation ends here, before the comparison.
  if (!cubit_ || reset_->isLoading() || !validateFields({password_, confirmation_})) return;
  // Compared as typed: a trailing blank in one of them is a difference.
  if (password_->text() != confirmation_->text()) {
    showSnackBar(this, kMismatch);
    return;
  }
  // Set before the call, so that a state change during it already counts as this page's own.
  awaiting_ = true;
  startDetached(
      cubit_->resetPassword(ResetPasswordParams{password_->text().trimmed(), confirmation_->text().trimmed(), token_}),
      this, QStringLiteral("resetting the password"));
}

void ResetPasswordPageDesktop::onState() {
  // A copy, so that `error` below points into a value that stays put even if the cubit moves on
  // while the message is shown.
  const AuthPasswordState state = cubit_->state();
  reset_->setIsLoading(std::holds_alternative<AuthPasswordLoading>(state));
  // The button follows each change, but the rest waits for a final state of this page's own
  // request.
  if (!awaiting_ || std::holds_alternative<AuthPasswordLoading>(state)) return;
  // Cleared before the answer is handled, so one request leads to one message or one move to
  // "/login".
  awaiting_ = false;
  if (const auto* error = std::get_if<AuthPasswordError>(&state)) {
    showSnackBar(this, error->message);
  } else if (std::holds_alternative<AuthPasswordSuccess>(state)) {
    navigationOf(this).go(QStringLiteral("/login"));
  }
}
