/*
 * Shows the e-mail code page, which switches between entering the code and typing another address.
 * Button presses and a completed code start calls on the holders, and the answers come back
 * through their changed signals, not through the started tasks. Two awaiting flags mark the calls
 * this page made, so it reacts to an outcome only once and only if it asked for it. A checked code
 * leads to the main page, while a new token reopens this route with fresh parameters.
 */
#include "features/auth/presentation/pages/account_recovery_otp_page_desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/auth/presentation/cubit/auth_recovery_cubit.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/auth/presentation/widgets/code_entry.h"
#include "features/auth/presentation/widgets/title_header.h"

namespace {

constexpr std::chrono::milliseconds kSwitchAccountDelay{4000};
// Shared by all pages of this class and read when Switch Account is pressed, so a change also
// applies to pages already open.
std::chrono::milliseconds switchDelay = kSwitchAccountDelay;

}  // namespace

std::chrono::milliseconds AccountRecoveryOTPPageDesktop::switchAccountDelay() { return switchDelay; }

void AccountRecoveryOTPPageDesktop::setSwitchAccountDelay(std::chrono::milliseconds delay) {
  // Zero or a negative delay restores the default: 50 ms is kept, 0 ms becomes 4000 ms.
  switchDelay = delay.count() > 0 ? delay : kSwitchAccountDelay;
}

AccountRecoveryOTPPageDesktop::AccountRecoveryOTPPageDesktop(QString email, QString token, QWidget* parent,
                                                             Holders holders)
    : QWidget(parent), email_(std::move(email)), token_(std::move(token)), holders_(std::move(holders)) {
  setObjectName(QStringLiteral("accountRecoveryOtpPage"));
  // Holders passed in by the caller win; only the missing ones are looked up, starting from the
  // parent if there is one. One that is still null leaves its actions without effect.
  const QWidget* context = parent ? parent : this;
  if (!holders_.cubit) holders_.cubit = lookUp<AuthCubit>(context);
  if (!holders_.recovery) holders_.recovery = lookUp<AuthRecoveryCubit>(context);
  if (!holders_.bloc) holders_.bloc = lookUp<AuthBloc>(context);

  // A centred card; the column around it scrolls when the window is low.
  QVBoxLayout* column = centredColumn(this, kAuthColumnWidth, Qt::AlignVCenter);
  QVBoxLayout* form = nullptr;
  column->addWidget(authCard(this, QStringLiteral("verifyEmailCard"), 20, 20, &form));

  back_ = ::backButton(this, [this] { setChangingAddress(false); });
  form->addWidget(back_, 0, Qt::AlignLeft);
  header_ = new TitleHeader(QStringLiteral("Verify Your Email"), QString(), this);
  form->addWidget(header_);
  code_ = new CodeEntry(this);
  code_->setObjectName(QStringLiteral("verifyEmailCodeEntry"));
  // There is no submit button: completing the code starts the check.
  code_->setOnCompleted([this](const QString& digits) { verify(digits); });
  form->addWidget(code_, 0, Qt::AlignHCenter);
  address_ = new QLineEdit(email_, this);
  address_->setObjectName(QStringLiteral("newEmailField"));
  address_->setPlaceholderText(QStringLiteral("Enter new email"));
  address_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  address_->setMinimumHeight(44);
  address_->setStyleSheet(QStringLiteral("QLineEdit#newEmailField{border-radius:8px;padding:0 12px;}"));
  form->addWidget(address_);
  update_ = new Button(
      QStringLiteral("Update Email"),
      [this] {
        if (!holders_.recovery) return;
        // Set before the call, because the holder publishes its loading state while the call is
        // being started and onRecoveryState() runs on it.
        awaitingRecovery_ = true;
        startDetached(holders_.recovery->updateEmail(UpdateEmailParams{address_->text().trimmed()}), this,
                      QStringLiteral("changing the e-mail address"));
      },
      this);
  update_->setObjectName(QStringLiteral("updateEmailButton"));
  form->addWidget(update_);
  resend_ = new Button(
      QStringLiteral("Resend Code"),
      [this] {
        if (!holders_.recovery) return;
        awaitingRecovery_ = true;
        startDetached(holders_.recovery->resendCode(), this, QStringLiteral("asking for a new e-mail code"));
      },
      this);
  resend_->setObjectName(QStringLiteral("resendCodeButton"));
  resend_->setButtonWidth(120);
  resend_->setButtonHeight(34);
  textLook(resend_, this);
  // Added to the form and not to codeRow_, so it stays visible while the address is being changed.
  form->addWidget(resend_, 0, Qt::AlignRight);

  codeRow_ = new QWidget(this);
  auto* row = new QHBoxLayout(codeRow_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch();
  switch_ = new Button(
      QStringLiteral("Switch Account"),
      [this] {
        // Only queues the sign-out; the move to the login page below follows the timer and not the
        // sign-out's result.
        if (holders_.bloc) holders_.bloc->add(AuthLoggedOut{});
        // The page may be gone or covered by then: only a page still shown moves on.
        QTimer::singleShot(switchDelay, this, [this] {
          if (isShownPage(this)) navigationOf(this).replaceNamed(routes::kLogin);
        });
      },
      codeRow_);
  switch_->setObjectName(QStringLiteral("switchAccountButton"));
  switch_->setButtonWidth(130);
  switch_->setButtonHeight(34);
  row->addWidget(switch_);
  change_ = new Button(
      QStringLiteral("Change Email"), [this] { setChangingAddress(true); }, codeRow_);
  change_->setObjectName(QStringLiteral("changeEmailButton"));
  change_->setButtonWidth(120);
  change_->setButtonHeight(34);
  textLook(change_, this);
  row->addWidget(change_);
  row->addStretch();
  form->addWidget(codeRow_);

  // Must come after all the widgets are built, since it shows or hides most of them and sets the
  // header's subtitle.
  setChangingAddress(false);
  if (holders_.cubit)
    connect(holders_.cubit.get(), &StateNotifier::changed, this, &AccountRecoveryOTPPageDesktop::onCodeState);
  if (holders_.recovery) {
    connect(holders_.recovery.get(), &StateNotifier::changed, this, &AccountRecoveryOTPPageDesktop::onRecoveryState);
    // The signal reports later changes only, so a request already running when the page opens has
    // to be read from the current state.
    const AuthRecoveryState state = holders_.recovery->state();
    update_->setIsLoading(std::holds_alternative<AuthRecoveryLoading>(state));
    resend_->setIsLoading(std::holds_alternative<AuthRecoveryCodeLoading>(state));
  }
  // The code entry takes the keys at once.
  QTimer::singleShot(0, code_, [entry = QPointer<CodeEntry>(code_)] {
    // Runs from the event loop, after the constructor has returned.
    if (entry) entry->input()->setFocus(Qt::OtherFocusReason);
  });
}

// Switches between the two modes: on shows the back button, address field and update button, off
// shows the code entry and its button row. Neither mode clears what was typed.
void AccountRecoveryOTPPageDesktop::setChangingAddress(bool on) {
  changing_ = on;
  back_->setVisible(on);
  code_->setVisible(!on);
  address_->setVisible(on);
  update_->setVisible(on);
  codeRow_->setVisible(!on);
  header_->subtitleLabel()->setText(on ? QStringLiteral("Enter new email address")
                                       : QStringLiteral("Enter the recovery code sent to ") + email_);
}

void AccountRecoveryOTPPageDesktop::verify(const QString& code) {
  if (!holders_.cubit) return;
  // Lets onCodeState() accept the next outcome; without it the answer to this check would be
  // ignored.
  awaitingCode_ = true;
  startDetached(holders_.cubit->verifyOpt(VerifyOtpParams{code, token_}), this,
                QStringLiteral("checking the e-mail code"));
}

void AccountRecoveryOTPPageDesktop::onCodeState() {
  // A copy, so the error pointer taken from it below stays valid whatever the holder publishes
  // next.
  const AuthPasswordState state = holders_.cubit->state();
  // For one check the loading state returns here with the flag still set, and the success or error
  // that follows passes. Outcomes of calls made elsewhere on the same holder stop here.
  if (!awaitingCode_ || std::holds_alternative<AuthPasswordLoading>(state)) return;
  awaitingCode_ = false;
  if (const auto* error = std::get_if<AuthPasswordError>(&state)) {
    // The digits stay; typing the last one again checks again.
    showSnackBar(this, error->message);
  } else if (std::holds_alternative<AuthPasswordSuccess>(state)) {
    navigationOf(this).replaceNamed(routes::kMain, {{QStringLiteral("tab"), QStringLiteral("0")}});
  }
}

void AccountRecoveryOTPPageDesktop::onRecoveryState() {
  const AuthRecoveryState state = holders_.recovery->state();
  // Updated before the flag is tested, so the buttons follow the holder even when another user of
  // it made the request. Each loading state drives its own button, and any other state stops both.
  update_->setIsLoading(std::holds_alternative<AuthRecoveryLoading>(state));
  resend_->setIsLoading(std::holds_alternative<AuthRecoveryCodeLoading>(state));
  if (!awaitingRecovery_ || std::holds_alternative<AuthRecoveryLoading>(state) ||
      std::holds_alternative<AuthRecoveryCodeLoading>(state))
    return;
  // Cleared before acting on the outcome, so a later state is not taken for a second answer.
  awaitingRecovery_ = false;
  if (const auto* failure = std::get_if<AuthRecoveryFailure>(&state)) {
    showSnackBar(this, failure->message);
  } else if (const auto* loaded = std::get_if<AuthRecoveryLoaded>(&state)) {
    const QString typed = address_->text();
    setChangingAddress(false);
    // A fresh page with the new token: a resend keeps the address, a change shows the new one.
    navigationOf(this).replaceNamed(
        routes::kVerifyAuthOtp,
        {{QStringLiteral("email"), typed.isEmpty() ? email_ : typed}, {QStringLiteral("token"), loaded->token}});
  }
}
