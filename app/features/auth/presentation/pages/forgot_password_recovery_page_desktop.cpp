/*
 * Takes the typed code, has the shared holder check it against the page's token, and leads on
 * according to the purpose the opener gave. That purpose travels with the address inside a
 * QVariant, packed by otpPageExtra() and unpacked by otpPageArgs(). A completed entry and the
 * button both end in verify(), which raises awaiting_ and starts the check; onState() takes the
 * answer, staying on the page after an error and replacing it after a success.
 */
#include "features/auth/presentation/pages/forgot_password_recovery_page_desktop.h"

#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/auth/presentation/widgets/code_entry.h"
#include "features/auth/presentation/widgets/title_header.h"

QVariant otpPageExtra(QString email, OtpPurpose purpose) {
  return QVariant::fromValue(OtpPageArgs{std::move(email), purpose});
}

OtpPageArgs otpPageArgs(const QVariant& extra) {
  // The comparison of meta types asks for exactly the stored type, so a value that could merely be
  // converted falls through to the cases below.
  if (extra.canConvert<OtpPageArgs>() && extra.metaType() == QMetaType::fromType<OtpPageArgs>())
    return extra.value<OtpPageArgs>();
  if (extra.metaType() == QMetaType::fromType<QString>()) return {extra.toString(), OtpPurpose::recovery};
  // The member defaults apply: an invalid QVariant or an int 5 both give an empty address and the
  // purpose recovery.
  return {};
}

ForgotPasswordRecoveryPageDesktop::ForgotPasswordRecoveryPageDesktop(QString token, OtpPageArgs args, QWidget* parent,
                                                                     std::shared_ptr<AuthCubit> cubit)
    : QWidget(parent), token_(std::move(token)), args_(std::move(args)), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("forgotPasswordRecoveryPage"));
  if (!cubit_) cubit_ = lookUp<AuthCubit>(parent ? parent : this);
  QVBoxLayout* column = centredColumn(this, kAuthColumnWidth, Qt::AlignVCenter);
  column->addWidget(backButton(this, [this] { navigationOf(this).pop(); }), 0, Qt::AlignLeft);
  QVBoxLayout* form = nullptr;
  column->addWidget(authCard(this, QStringLiteral("otpCard"), 24, 24, &form));

  const bool registration = args_.purpose == OtpPurpose::registration;
  // In a recovery the title starts with "Enter Recovery Code" and the text with "Enter the
  // recovery code sent to". Both values of the text go into a single arg() call, so a "%1" inside
  // the address would be left as it is.
  header_ = new TitleHeader(
      QStringLiteral("Enter %1 ").arg(registration ? QStringLiteral("OTP code") : QStringLiteral("Recovery Code")),
      QStringLiteral("Enter the %1 code sent to %2")
          .arg(registration ? QStringLiteral("OTP") : QStringLiteral("recovery"), args_.email),
      this);
  form->addWidget(header_);
  code_ = new CodeEntry(this);
  code_->setObjectName(QStringLiteral("otpCodeEntry"));
  // The button's callback receives no text, so typed_ keeps the latest one for it; a completed
  // entry passes its digits on directly.
  code_->setOnChanged([this](const QString& text) { typed_ = text; });
  code_->setOnCompleted([this](const QString& digits) { verify(digits); });
  form->addWidget(code_, 0, Qt::AlignHCenter);
  // A sign-up's code confirms the new address; only a recovery's code is a recovery code.
  verify_ = new Button(
      registration ? QStringLiteral("Verify OTP code") : QStringLiteral("Get Recovery Code"),
      [this] { verify(typed_); }, this);
  verify_->setObjectName(QStringLiteral("getRecoveryCodeButton"));
  form->addWidget(verify_);

  if (cubit_) {
    connect(cubit_.get(), &StateNotifier::changed, this, &ForgotPasswordRecoveryPageDesktop::onState);
    verify_->setIsLoading(std::holds_alternative<AuthPasswordLoading>(cubit_->state()));
  }
}

void ForgotPasswordRecoveryPageDesktop::verify(const QString& code) {
  // Guards both ways in: once a completed entry has started a check, a press of the button is
  // dropped until the holder stops loading.
  if (!cubit_ || verify_->isLoading()) return;
  awaiting_ = true;
  startDetached(cubit_->verifyOpt(VerifyOtpParams{code, token_}), this, QStringLiteral("checking the e-mail code"));
}

void ForgotPasswordRecoveryPageDesktop::onState() {
  const AuthPasswordState state = cubit_->state();
  verify_->setIsLoading(std::holds_alternative<AuthPasswordLoading>(state));
  // Only the answers to this page's own checks: an e-mail page beneath shares the holder.
  if (!awaiting_ || std::holds_alternative<AuthPasswordLoading>(state)) return;
  // Lowered before the answer is handled, so a later change of the shared holder cannot navigate a
  // second time.
  awaiting_ = false;
  if (const auto* error = std::get_if<AuthPasswordError>(&state)) {
    // The page and its token_ stay as they are after an error, so the next attempt is checked
    // against the same token.
    showSnackBar(this, error->message);
  } else if (const auto* success = std::get_if<AuthPasswordSuccess>(&state)) {
    Navigation& router = navigationOf(this);
    // The caller said why the code was sent; the holder's state at this moment does not tell.
    if (args_.purpose == OtpPurpose::registration) {
      router.replaceNamed(routes::kLogin);
    } else {
      // The reset page needs the token from this answer, not token_, which belonged to the code
      // check.
      router.replaceNamed(routes::kResetPassword, {{QStringLiteral("token"), success->value}});
    }
  }
}
