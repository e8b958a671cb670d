#pragma once

#include <QWidget>
#include <memory>

class AuthBloc;
class AuthField;
class Button;

// Step 1 of the account set-up: the member chooses a user name. Any sign-in published while the
// page is shown leads on to the profile step in its place.
class SignUpUsernamePageDesktop : public QWidget {
  Q_OBJECT

 public:
  // `bloc` null means the app-wide one.
  explicit SignUpUsernamePageDesktop(QWidget* parent = nullptr, std::shared_ptr<AuthBloc> bloc = nullptr);

  AuthField* usernameField() const { return username_; }
  Button* proceedButton() const { return proceed_; }
  // Validates the field and, when it passes, sends the user name trimmed.
  void submit();

 private:
  void onState();

  std::shared_ptr<AuthBloc> bloc_;
  AuthField* username_ = nullptr;
  Button* proceed_ = nullptr;
};
