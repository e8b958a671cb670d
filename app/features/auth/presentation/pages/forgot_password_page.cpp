/*
 * Asks for the address of an account and requests a recovery code for it, in one of two layouts
 * chosen by a constructor flag. A press on the button runs submit(), which validates the field,
 * keeps the address and starts the request on the shared holder. The holder's changed signal then
 * brings control to onState(), which drives the button's loading look, shows an error in a snack
 * bar, or pushes the code page with the returned token.
 */
#include "features/auth/presentation/pages/forgot_password_page.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/page_column.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/auth/presentation/pages/forgot_password_recovery_page_desktop.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/auth/presentation/widgets/title_header.h"

ForgotPasswordPage::ForgotPasswordPage(QWidget* parent, std::shared_ptr<AuthCubit> cubit)
    : ForgotPasswordPage(false, parent, std::move(cubit)) {}

ForgotPasswordPageDesktop::ForgotPasswordPageDesktop(QWidget* parent, std::shared_ptr<AuthCubit> cubit)
    : ForgotPasswordPage(true, parent, std::move(cubit)) {}

// Both public constructors end here. The flag decides only the object name, the frame around the
// form and the back control; the field, the button and the wiring to the holder are common to both
// layouts.
ForgotPasswordPage::ForgotPasswordPage(bool desktop, QWidget* parent, std::shared_ptr<AuthCubit> cubit)
    : QWidget(parent), cubit_(std::move(cubit)) {
  setObjectName(desktop ? QStringLiteral("forgotPasswordPageDesktop") : QStringLiteral("forgotPasswordPage"));
  // The member is tested, since the argument has already been moved from. It may stay null after
  // the lookup: the page is then shown without a connection, and submit() returns at once.
  if (!cubit_) cubit_ = lookUp<AuthCubit>(parent ? parent : this);
  auto pop = [this] { navigationOf(this).pop(); };

  // Both branches must set this before the common part below adds to it: authCard() writes through
  // the pointer's address, the plain branch creates the layout itself.
  QVBoxLayout* form = nullptr;
  if (desktop) {
    QVBoxLayout* column = centredColumn(this, kAuthColumnWidth, Qt::AlignVCenter);
    back_ = backButton(this, pop);
    column->addWidget(back_, 0, Qt::AlignLeft);
    column->addWidget(authCard(this, QStringLiteral("forgotPasswordCard"), 60, 48, &form));
  } else {
    // The sign-in sheet's page fills the program's window: the form keeps a form's width in it.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("forgotPasswordColumn"));
    page_column::addCentred(row, column, page_column::kFormWidth);
    form = new QVBoxLayout(column);
    form->setContentsMargins(24, 24, 24, 24);
    form->setSpacing(16);
    auto* round = new RoundIconButton(KitGlyph::arrowLeft, 34, this);
    round->setObjectName(QStringLiteral("backButton"));
    connect(round, &QAbstractButton::clicked, this, pop);
    back_ = round;
    form->addWidget(round, 0, Qt::AlignLeft);
  }
  form->addWidget(new TitleHeader(
      QStringLiteral("Reset Password"),
      QStringLiteral("To reset your password, enter the email linked to your account. An OTP will be sent to you"),
      this));
  email_ = new AuthField({QStringLiteral("Email"), std::nullopt, QStringLiteral("email"), false, true, true}, this);
  email_->setObjectName(QStringLiteral("recoveryEmailField"));
  email_->setValidateOnEdit(true);
  form->addWidget(email_);
  request_ = new Button(
      QStringLiteral("Get Recovery Code"), [this] { submit(); }, this);
  request_->setObjectName(QStringLiteral("getRecoveryCodeButton"));
  pressOnEnter(this, request_);
  form->addWidget(request_);
  // The stretch takes the spare height below the button, so the plain form stays at the top; the
  // desktop column is vertically centred instead.
  if (!desktop) form->addStretch();

  if (cubit_) {
    connect(cubit_.get(), &StateNotifier::changed, this, &ForgotPasswordPage::onState);
    // The holder may already be loading when the page opens, and changed reports only later moves,
    // so the button is set once from the present state.
    request_->setIsLoading(std::holds_alternative<AuthPasswordLoading>(cubit_->state()));
  }
}

void ForgotPasswordPage::route(Navigation& router) {
  router.pushPage([](const RouteMatch& match) -> QWidget* { return new ForgotPasswordPage(match.host); });
}

void ForgotPasswordPageDesktop::route(Navigation& router) {
  router.pushPage([](const RouteMatch& match) -> QWidget* { return new ForgotPasswordPageDesktop(match.host); });
}

void ForgotPasswordPage::mousePressEvent(QMouseEvent* event) {
  // A tap outside the field takes the keyboard focus away from it.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

void ForgotPasswordPage::submit() {
  // The loading test comes before the validation, so a second press during a request leaves both
  // the field's messages and sent_ alone.
  if (!cubit_ || request_->isLoading() || !validateFields({email_})) return;
  sent_ = email_->text().trimmed();
  // Raised before the request starts, so that a state reported during the call itself already
  // counts as this page's answer.
  awaiting_ = true;
  startDetached(cubit_->resetPasswordRequest(ResetPasswordRequestParams{sent_}), this,
                QStringLiteral("asking for a recovery code"));
}

void ForgotPasswordPage::onState() {
  const AuthPasswordState state = cubit_->state();
  request_->setIsLoading(std::holds_alternative<AuthPasswordLoading>(state));
  // Only the answers to this page's own request: the code page above shares the holder, and a
  // covered page must not push a second code page.
  if (!awaiting_ || std::holds_alternative<AuthPasswordLoading>(state)) return;
  // Lowered before acting, so one request gets one reaction: loading returned above with the flag
  // still up, the success or error passes once, and later changes stop at the test.
  awaiting_ = false;
  if (const auto* error = std::get_if<AuthPasswordError>(&state)) {
    showSnackBar(this, error->message);
  } else if (const auto* success = std::get_if<AuthPasswordSuccess>(&state)) {
    // The code page gets sent_ and not the field's present text, which may have been edited during
    // the wait.
    navigationOf(this).pushNamed(routes::kVerifyOtp, {{QStringLiteral("token"), success->value}}, {},
                                 otpPageExtra(sent_, OtpPurpose::recovery));
  }
}
