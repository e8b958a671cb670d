#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class AuthCubit;
class AuthField;
class Button;

// The last step of password recovery at "/reset-password/:token": a new password typed twice;
// after the reset the member signs in on "/login".
class ResetPasswordPageDesktop : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kMismatch = QStringLiteral("Password do not match");

  // `cubit` null means the app-wide one.
  explicit ResetPasswordPageDesktop(QString token, QWidget* parent = nullptr,
                                    std::shared_ptr<AuthCubit> cubit = nullptr);

  AuthField* passwordField() const { return password_; }
  AuthField* confirmationField() const { return confirmation_; }
  Button* resetButton() const { return reset_; }
  // Validates both fields, compares them as typed and, when they match, sends them trimmed.
  void submit();

 private:
  void onState();

  QString token_;
  std::shared_ptr<AuthCubit> cubit_;
  AuthField* password_ = nullptr;
  AuthField* confirmation_ = nullptr;
  Button* reset_ = nullptr;
  bool awaiting_ = false;
};
