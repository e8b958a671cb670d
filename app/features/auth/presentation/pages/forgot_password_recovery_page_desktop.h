#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

class AuthCubit;
class Button;
class CodeEntry;
class TitleHeader;

// Why the code page was opened: to verify a new member's address, or to recover a password.
enum class OtpPurpose { registration, recovery };

// What the opener of the code page hands it as the navigation's extra object.
struct OtpPageArgs {
  QString email;
  OtpPurpose purpose = OtpPurpose::recovery;
};
Q_DECLARE_METATYPE(OtpPageArgs)

QVariant otpPageExtra(QString email, OtpPurpose purpose);
// The opener's arguments; a plain text is the address of a recovery, and nothing (a page opened
// by its location) is a recovery without an address.
OtpPageArgs otpPageArgs(const QVariant& extra);

// The code page at "/otp/:token": six digits checked against the page's token. After a sign-up a
// correct code leads to the login page; in a recovery, to the reset page with the new token.
class ForgotPasswordRecoveryPageDesktop : public QWidget {
  Q_OBJECT

 public:
  // `cubit` null means the app-wide one.
  ForgotPasswordRecoveryPageDesktop(QString token, OtpPageArgs args, QWidget* parent = nullptr,
                                    std::shared_ptr<AuthCubit> cubit = nullptr);

  const QString& token() const { return token_; }
  const OtpPageArgs& args() const { return args_; }
  CodeEntry* codeEntry() const { return code_; }
  Button* verifyButton() const { return verify_; }
  TitleHeader* header() const { return header_; }

 private:
  void verify(const QString& code);
  void onState();

  QString token_;
  OtpPageArgs args_;
  std::shared_ptr<AuthCubit> cubit_;
  CodeEntry* code_ = nullptr;
  Button* verify_ = nullptr;
  TitleHeader* header_ = nullptr;
  QString typed_;
  // A check of this page's own is waiting for its answer.
  bool awaiting_ = false;
};
