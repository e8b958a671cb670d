/*
 * Asks for a user name and hands it to the auth bloc. Proceed or Enter runs submit, which adds an
 * AuthSetUsername event; each state published afterwards comes back through onState, which sets
 * the spinner and then either shows a failure or moves on to the profile step. The button's
 * loading flag mirrors the bloc's state and also blocks a second send.
 */
#include "features/auth/presentation/pages/sign_up_username_page_desktop.h"

#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/auth/presentation/widgets/wizard_heading.h"
#include "features/auth/presentation/widgets/wizard_pages.h"

SignUpUsernamePageDesktop::SignUpUsernamePageDesktop(QWidget* parent, std::shared_ptr<AuthBloc> bloc)
    : QWidget(parent), bloc_(std::move(bloc)) {
  setObjectName(QStringLiteral("signUpUsernamePage"));
  // The lookup can still come back empty, so both the connection below and submit test bloc_
  // again.
  if (!bloc_) bloc_ = authBlocFor(parent ? parent : this);
  QVBoxLayout* column = wizardColumn(this);
  column->addWidget(new WizardHeading(WizardHeading::Badge::person, 0, QStringLiteral("Create username"),
                                      QStringLiteral("Add a unique username."), this));
  username_ =
      new AuthField({QStringLiteral("Username"), std::nullopt, QStringLiteral("text"), false, true, true}, this);
  username_->setObjectName(QStringLiteral("usernameField"));
  takeKeysFirst(username_);
  column->addWidget(username_);
  proceed_ = new Button(
      QStringLiteral("Proceed"), [this] { submit(); }, this);
  proceed_->setObjectName(QStringLiteral("proceedButton"));
  column->addWidget(proceed_);
  pressOnEnter(this, proceed_);
  if (bloc_) {
    // Only states published from now on count: the sign-in that opened the page is not one.
    connect(bloc_.get(), &StateNotifier::changed, this, &SignUpUsernamePageDesktop::onState);
    // The connection reports only later changes, so a request already running when the page is
    // built is picked up here.
    proceed_->setIsLoading(std::holds_alternative<AuthLoading>(bloc_->state()));
  }
}

void SignUpUsernamePageDesktop::submit() {
  // Validation comes last because it has a visible effect: a repeated press while loading leaves
  // the error line alone.
  if (!bloc_ || proceed_->isLoading() || !username_->validate()) return;
  bloc_->add(AuthSetUsername{username_->text().trimmed()});
}

void SignUpUsernamePageDesktop::onState() {
  const AuthState state = bloc_->state();
  proceed_->setIsLoading(std::holds_alternative<AuthLoading>(state));
  // The spinner follows the bloc even under another page, but only the page on show may raise a
  // message or navigate.
  if (!isShownPage(this)) return;
  if (const auto* failure = std::get_if<AuthFailure>(&state)) {
    // The text stays as typed for another try.
    showSnackBar(this, failure->message);
  } else if (std::holds_alternative<AuthSuccess>(state)) {
    // The page has left: the next step's own sign-in must not reach it while it is taken down.
    disconnect(bloc_.get(), nullptr, this, nullptr);
    navigationOf(this).replaceNamed(routes::kSetupProfile);
  }
}
