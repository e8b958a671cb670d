#pragma once

#include <QString>
#include <QWidget>
#include <chrono>
#include <memory>

class AuthBloc;
class AuthCubit;
class AuthRecoveryCubit;
class Button;
class CodeEntry;
class QLineEdit;
class TitleHeader;

// The e-mail check of a signed-in member whose address is not verified yet, at
// "/otp/verify-auth-otp/:email/:token": the six-digit code, a new code, a corrected address, or
// another account. A verified member goes on to the main frame.
class AccountRecoveryOTPPageDesktop : public QWidget {
  Q_OBJECT

 public:
  // How long "Switch Account" waits after the sign-out before it shows the login page.
  static std::chrono::milliseconds switchAccountDelay();
  // Tests and the end-to-end runs shorten the wait; a zero or negative value restores 4 s.
  static void setSwitchAccountDelay(std::chrono::milliseconds delay);

  struct Holders {
    std::shared_ptr<AuthCubit> cubit;
    std::shared_ptr<AuthRecoveryCubit> recovery;
    std::shared_ptr<AuthBloc> bloc;
  };
  // Holders left null are the app-wide ones.
  AccountRecoveryOTPPageDesktop(QString email, QString token, QWidget* parent = nullptr, Holders holders = {});

  const QString& email() const { return email_; }
  const QString& token() const { return token_; }
  bool isChangingAddress() const { return changing_; }
  TitleHeader* header() const { return header_; }
  CodeEntry* codeEntry() const { return code_; }
  QLineEdit* addressField() const { return address_; }
  Button* backButton() const { return back_; }
  Button* updateButton() const { return update_; }
  Button* resendButton() const { return resend_; }
  Button* switchAccountButton() const { return switch_; }
  Button* changeEmailButton() const { return change_; }

 private:
  void setChangingAddress(bool on);
  void verify(const QString& code);
  void onCodeState();
  void onRecoveryState();

  QString email_;
  QString token_;
  Holders holders_;
  bool changing_ = false;
  TitleHeader* header_ = nullptr;
  CodeEntry* code_ = nullptr;
  QLineEdit* address_ = nullptr;
  Button* back_ = nullptr;
  Button* update_ = nullptr;
  Button* resend_ = nullptr;
  Button* switch_ = nullptr;
  Button* change_ = nullptr;
  QWidget* codeRow_ = nullptr;
  // Requests of this page's own are waiting for their answers.
  bool awaitingCode_ = false;
  bool awaitingRecovery_ = false;
};
