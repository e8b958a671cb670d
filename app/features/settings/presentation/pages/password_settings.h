#pragma once

#include <QWidget>
#include <memory>

class AuthCubit;
class AuthField;
class Button;

// Changes the signed-in member's password ("account-settings-password"): the current password
// and the new one twice, all required. The new entries must match as typed; what is sent is
// trimmed. A success empties the form; a failure keeps it.
class PasswordSettings : public QWidget {
  Q_OBJECT
 public:
  explicit PasswordSettings(QWidget* parent = nullptr, std::shared_ptr<AuthCubit> cubit = nullptr);

  AuthField* currentField() const { return current_; }
  AuthField* newField() const { return new_; }
  AuthField* confirmField() const { return confirm_; }
  Button* saveButton() const { return save_; }
  // What "Save Changes" does.
  void save();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void onState();

  std::shared_ptr<AuthCubit> cubit_;
  AuthField* current_ = nullptr;
  AuthField* new_ = nullptr;
  AuthField* confirm_ = nullptr;
  Button* save_ = nullptr;
  // The holder serves the recovery pages too: only the answer to this page's request is told here.
  bool awaiting_ = false;
};
