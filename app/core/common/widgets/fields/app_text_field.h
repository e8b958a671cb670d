#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class LimitedTextEdit;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The text field of forms, search bars and composers: one line (or up to `maxLines` lines), an
// icon chosen by `kind`, and a validator that reports "<hint> is missing!" when empty.
class AppTextField : public QWidget {
  Q_OBJECT

 public:
  AppTextField(QString hint, QString kind = QStringLiteral("text"), bool isPassword = false,
               std::optional<int> maxLines = std::nullopt, std::function<void(const QString&)> onChanged = {},
               std::optional<qreal> borderRadius = std::nullopt, bool autofocus = false, QWidget* parent = nullptr);

  QString hint() const { return hint_; }
  QString kind() const { return kind_; }
  bool isPassword() const { return isPassword_; }
  int maxLines() const { return maxLines_; }

  QString text() const;
  void setText(const QString& text);

  // Caps the text at `characters` (0: no limit); a multi-line field shows "<length>/<limit>"
  // under it once the text nears the limit.
  void setMaxLength(int characters);
  int maxLength() const { return maxLength_; }
  // The counter under a multi-line field; null for a one-line field.
  QLabel* lengthCounter() const { return counter_; }

  // The message for a value: "<hint> is missing!" when empty, else none.
  std::optional<QString> validator(const QString& value) const;
  // Runs the validator on the text and shows its message under the field; true when it passes.
  bool validate();
  // The message shown under the field; empty when none.
  QString errorText() const;

  // Whether the password kind's eye is in its "hide" state (starts true).
  bool obscure() const { return obscure_; }
  // Flips the eye, as a tap on it does.
  void toggleObscure();
  // Whether the text is drawn hidden.
  bool isTextHidden() const;

  QLineEdit* lineEdit() const { return line_; }
  QPlainTextEdit* textEdit() const { return area_; }
  // The tappable trailing or leading icon; null for kinds without one.
  QToolButton* iconButton() const { return icon_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void restyle();
  void updateIcon();
  void setError(const QString& message);

  QString hint_;
  QString kind_;
  bool isPassword_;
  int maxLines_;
  std::function<void(const QString&)> onChanged_;
  std::optional<qreal> borderRadius_;
  bool autofocus_;
  bool obscure_ = true;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* area_ = nullptr;
  QToolButton* icon_ = nullptr;
  QLabel* error_ = nullptr;
  QLabel* counter_ = nullptr;
  int maxLength_ = 0;
};
