#pragma once

#include <QWidget>
#include <memory>

class CartCubit;
class CountBadge;

// The warm hint card "View Cart" with the cart's count; a tap opens the cart in a side sheet.
class CartCardAction : public QWidget {
  Q_OBJECT

 public:
  explicit CartCardAction(QWidget* parent = nullptr);

  CountBadge* badge() const { return badge_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void open();

  std::shared_ptr<CartCubit> cart_;
  CountBadge* badge_;
  bool pressed_ = false;
};
