#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class Button;
class QLabel;

// The invitation to a visitor who is not signed in: the message, "Login" (the caller's action,
// the home pages open the sign-in sheet) and "Create Account" (the sign-up pages).
class AuthCard : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kMessage = QStringLiteral("Log in to access amazing benefits");

  AuthCard(QString message, std::function<void()> onLogin, QWidget* parent = nullptr);

  QLabel* message() const { return message_; }
  Button* loginButton() const { return login_; }
  Button* createAccountButton() const { return createAccount_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* message_ = nullptr;
  Button* login_ = nullptr;
  Button* createAccount_ = nullptr;
};
