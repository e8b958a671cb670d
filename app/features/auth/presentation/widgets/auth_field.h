#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QAction;

// What an AuthField is: its hint, optional label, kind ("email", "password", "phone", "user"
// or any other for a plain field) and flags.
struct AuthFieldOptions {
  QString hintText;
  std::optional<QString> label;
  QString type = QStringLiteral("text");
  bool isPassword = false;
  bool isRequired = false;
  bool enabled = true;
};

// The labelled text input of the authentication and account forms: its kind chooses icon and
// validation; a password field has an eye that shows or hides the text.
class AuthField : public QWidget {
  Q_OBJECT

 public:
  explicit AuthField(AuthFieldOptions options, QWidget* parent = nullptr);

  const AuthFieldOptions& options() const { return options_; }
  // The input, which holds the text the page reads.
  QLineEdit* input() const { return input_; }
  QString text() const;
  void setText(const QString& text);

  // True while the typed text is hidden by the eye (starts true).
  bool isHidden() const { return hidden_; }
  void toggleHidden();
  // The eye of a password field (null for other kinds); triggering it flips the hidden flag.
  QAction* eye() const { return eye_; }

  // The message for the current text, none when valid.
  std::optional<QString> validationMessage() const;
  // Checks the text and shows or clears the message below the input; true when valid.
  bool validate();
  // The message on show, empty when none.
  QString shownError() const;
  // Validates after each edit once set (the login page's forms); off by default.
  void setValidateOnEdit(bool on);

 private:
  void applyEcho();

  AuthFieldOptions options_;
  QLineEdit* input_ = nullptr;
  QLabel* error_ = nullptr;
  QAction* eye_ = nullptr;
  bool hidden_ = true;
  bool validateOnEdit_ = false;
};

// Validates every field (each shows its own message); true when all pass.
bool validateFields(std::initializer_list<AuthField*> fields);
