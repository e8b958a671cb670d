#pragma once

#include <QWidget>
#include <memory>

class Button;
class CartCubit;
class CountBadge;

// The dark "Cart" button with the cart's line count; a tap opens the cart page.
class CartBtn : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 139;
  static constexpr int kHeight = 64;

  explicit CartBtn(QWidget* parent = nullptr);

  Button* button() const { return button_; }
  CountBadge* badge() const { return badge_; }

 private:
  void render();

  std::shared_ptr<CartCubit> cart_;
  Button* button_;
  CountBadge* badge_;
};
