#pragma once

#include <QWidget>

// The small centred spinner: 16 × 16, red, stroke 2.
class Loader : public QWidget {
  Q_OBJECT

 public:
  explicit Loader(QWidget* parent = nullptr);
};
