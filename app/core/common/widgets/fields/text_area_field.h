#pragma once

#include <QWidget>
#include <optional>

class QLabel;
class QPlainTextEdit;

// The multi-line message field: an optional caption, 4 to 8 lines, rounded outline, and a
// validator that reports "<label> is missing!" (or "Value is missing!") when empty.
class TextAreaField : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinLines = 4;
  static constexpr int kMaxLines = 8;

  TextAreaField(QString hint, std::optional<QString> label = std::nullopt, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  // Caps the text at `characters` (0: no limit) and shows "<length>/<limit>" under the field
  // once the text nears the limit.
  void setMaxLength(int characters);
  QLabel* lengthCounter() const { return counter_; }
  std::optional<QString> validator(const QString& value) const;
  bool validate();
  QString errorText() const;
  QPlainTextEdit* textEdit() const { return edit_; }
  // The caption; null without a label.
  QLabel* labelWidget() const { return label_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void restyle();
  void fitLines();

  QString hint_;
  std::optional<QString> labelText_;
  QLabel* label_ = nullptr;
  QPlainTextEdit* edit_;
  QLabel* error_;
  QLabel* counter_;
};
