#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class Navigation;
class AuthBloc;
class AuthField;
class Button;
class QPushButton;

// The sign-in sheet that views open over themselves for a guest: username or e-mail and
// password, validated only when "Login" is pressed; failures show in a dialog with "OK".
class LoginModal : public QWidget {
  Q_OBJECT

 public:
  // `bloc` null means the app-wide one; `router` null means the router of the view the sheet
  // sits in.
  explicit LoginModal(std::shared_ptr<AuthBloc> bloc, Navigation* router = nullptr, QWidget* parent = nullptr);

  // Shows the sheet over the window of `context`; its close button closes it.
  static LoginModal* open(QWidget* context, Navigation* router = nullptr);

  AuthField* usernameField() const { return username_; }
  AuthField* passwordField() const { return password_; }
  Button* loginButton() const { return login_; }
  QPushButton* closeButton() const { return close_; }
  // Validates the form and, when it passes, sends the sign-in with trimmed texts.
  void submit();

 signals:
  // The close button was pressed; closing the sheet is the opener's business.
  void closeRequested();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void onState();
  void showFailure(const QString& message);
  Navigation& router() const;

  std::shared_ptr<AuthBloc> bloc_;
  QPointer<Navigation> router_;
  AuthField* username_ = nullptr;
  AuthField* password_ = nullptr;
  Button* login_ = nullptr;
  // A request of this view's own is waiting for its answer.
  bool awaiting_ = false;
  QPushButton* close_ = nullptr;
};
