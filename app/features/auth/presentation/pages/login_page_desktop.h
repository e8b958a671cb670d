#pragma once

#include <QWidget>
#include <memory>

class AuthBloc;
class AuthField;
class Button;

// The full-window login page at "/login": restores a stored session at once and leads a
// signed-in member on; otherwise signs in with username or e-mail and password, or lets the
// visitor go on as a guest.
class LoginPageDesktop : public QWidget {
  Q_OBJECT

 public:
  // `bloc` null means the app-wide one.
  explicit LoginPageDesktop(QWidget* parent = nullptr, std::shared_ptr<AuthBloc> bloc = nullptr);

  AuthField* usernameField() const { return username_; }
  AuthField* passwordField() const { return password_; }
  Button* loginButton() const { return login_; }
  // Validates the form and, when it passes, sends the sign-in with trimmed texts.
  void submit();

 private:
  void onState();

  std::shared_ptr<AuthBloc> bloc_;
  AuthField* username_ = nullptr;
  AuthField* password_ = nullptr;
  Button* login_ = nullptr;
  // A request of this view's own is waiting for its answer.
  bool awaiting_ = false;
};
