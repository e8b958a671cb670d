#pragma once

#include <QWidget>

// The small centred spinner: 16 × 16, red, stroke 2.
class Loader : public QWidget {
  Q_OBJECT

 public:
  static constexpr QRgb kRed = 0xFFB70C01;
  explicit Loader(QWidget* parent = nullptr);
};
