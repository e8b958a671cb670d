#pragma once

#include <QPushButton>

// A fully rounded button of the shared views: primary (red fill, white text) or secondary
// (white or surface fill, red or primary text, grey border).
class KitButton : public QPushButton {
  Q_OBJECT

 public:
  static constexpr QRgb kRed = 0xFFB70C01;
  static constexpr QRgb kGreyBorder = 0xFFD0D5DD;

  enum class Kind { primary, secondary, secondarySurface };

  KitButton(const QString& text, Kind kind, int height = 48, QWidget* parent = nullptr);
  Kind kind() const { return kind_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void restyle();
  Kind kind_;
  int height_;
};
