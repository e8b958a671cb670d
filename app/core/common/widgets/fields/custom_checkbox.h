#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

// A square check box drawn by the app: a tap reports the negation of `value`; the look changes
// only when the caller sets the new value.
class CustomCheckbox : public QWidget {
  Q_OBJECT

 public:
  static constexpr QRgb kOffBorder = 0xFF9E9E9E;

  CustomCheckbox(bool value, std::function<void(bool)> onChanged, QColor activeColour = QColor::fromRgba(0xFFB70C01),
                 QColor checkColour = Qt::white, qreal size = 24, QWidget* parent = nullptr);

  bool value() const { return value_; }
  void setValue(bool value);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool value_;
  std::function<void(bool)> onChanged_;
  QColor activeColour_;
  QColor checkColour_;
  qreal size_;
};
