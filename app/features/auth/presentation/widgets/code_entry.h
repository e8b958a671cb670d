#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;

// The six-digit code entry of the code pages: six boxes over an invisible input that takes
// digits only; each typed digit shows as a dot, never as itself.
class CodeEntry : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLength = 6;
  static constexpr int kBox = 48;
  static constexpr int kSpace = 3;

  explicit CodeEntry(QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  // The invisible input that holds the digits.
  QLineEdit* input() const { return input_; }

  // Called with the text after every change.
  void setOnChanged(std::function<void(const QString&)> onChanged) { onChanged_ = std::move(onChanged); }
  // Called with the six digits when the sixth arrives.
  void setOnCompleted(std::function<void(const QString&)> onCompleted) { onCompleted_ = std::move(onCompleted); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void onInput(const QString& raw);

  QLineEdit* input_ = nullptr;
  QString previous_;
  std::function<void(const QString&)> onChanged_;
  std::function<void(const QString&)> onCompleted_;
};
