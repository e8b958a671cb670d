#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class Navigation;
class AuthCubit;
class AuthField;
class Button;
class QAbstractButton;

// The e-mail step of password recovery: the address a recovery code goes to. Two layouts of one
// form: this plain full-width one (opened from the sign-in sheet, a round back icon) and the
// desktop card (ForgotPasswordPageDesktop, opened from the login page, a "Back" button). Neither
// has a route: route() pushes the page without a location.
class ForgotPasswordPage : public QWidget {
  Q_OBJECT

 public:
  // `cubit` null means the app-wide one.
  explicit ForgotPasswordPage(QWidget* parent = nullptr, std::shared_ptr<AuthCubit> cubit = nullptr);

  // Pushes the plain page onto `router`.
  static void route(Navigation& router);

  AuthField* emailField() const { return email_; }
  Button* requestButton() const { return request_; }
  // The back control: the round icon, or the desktop's "Back" button.
  QWidget* backControl() const { return back_; }
  // Validates the address and, when it passes, asks for a code with the trimmed address.
  void submit();

 protected:
  ForgotPasswordPage(bool desktop, QWidget* parent, std::shared_ptr<AuthCubit> cubit);
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void onState();

  std::shared_ptr<AuthCubit> cubit_;
  AuthField* email_ = nullptr;
  Button* request_ = nullptr;
  QWidget* back_ = nullptr;
  // The address of this page's own request, while it waits for its answer.
  QString sent_;
  bool awaiting_ = false;
};

// The desktop layout of the e-mail step: a centred card 451 wide below a "Back" button.
class ForgotPasswordPageDesktop : public ForgotPasswordPage {
  Q_OBJECT

 public:
  explicit ForgotPasswordPageDesktop(QWidget* parent = nullptr, std::shared_ptr<AuthCubit> cubit = nullptr);

  // Pushes the desktop page onto `router`.
  static void route(Navigation& router);
};
