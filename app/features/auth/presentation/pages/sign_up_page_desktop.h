#pragma once

#include <QWidget>
#include <memory>

class AuthBloc;
class AuthField;
class Button;

// The sign-up page at "/signup": first and last name, e-mail and password; a registered member
// goes on to the e-mail code page, with this page (and its texts) beneath.
class SignUpPageDesktop : public QWidget {
  Q_OBJECT

 public:
  // `bloc` null means the app-wide one.
  explicit SignUpPageDesktop(QWidget* parent = nullptr, std::shared_ptr<AuthBloc> bloc = nullptr);

  AuthField* firstNameField() const { return firstName_; }
  AuthField* lastNameField() const { return lastName_; }
  AuthField* emailField() const { return email_; }
  AuthField* passwordField() const { return password_; }
  Button* createButton() const { return create_; }
  // Validates the form and, when it passes, sends the sign-up with the four texts trimmed.
  void submit();

 private:
  void onState();

  std::shared_ptr<AuthBloc> bloc_;
  AuthField* firstName_ = nullptr;
  AuthField* lastName_ = nullptr;
  AuthField* email_ = nullptr;
  AuthField* password_ = nullptr;
  Button* create_ = nullptr;
  // A sign-up of this page's own is waiting for its answer.
  bool awaiting_ = false;
};
