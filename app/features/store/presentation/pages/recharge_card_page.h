#pragma once

#include <QWidget>
#include <memory>

#include "core/router/navigation.h"
#include "features/store/domain/entities/order_entity.h"

class AppDataCubit;
class QLabel;

// How to pay a small order with MTN recharge cards: the amount and the service's instructions
// with the order's code filled in. The payment itself happens outside the program.
class RechargeCardPage : public QWidget {
  Q_OBJECT

 public:
  explicit RechargeCardPage(OrderEntity order, QWidget* parent = nullptr);

  // The page as a plain page of the navigator, without a route of its own.
  static PageBuilder route(OrderEntity order);

  // The instructions on show; empty while there are none.
  QString instructions() const;

 private:
  void render();

  OrderEntity order_;
  std::shared_ptr<AppDataCubit> appData_;
  QLabel* instructions_ = nullptr;
};
