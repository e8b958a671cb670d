#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/utils/enums.h"
#include "features/store/domain/entities/order_entity.h"

class Button;
class CardGateway;
class CartCubit;
class PaymentListItem;
class QLabel;
class QVBoxLayout;
class StoreOrderCubit;

// Paying for one order: fetches the order its route names, offers the methods the order may use,
// sums it up, and hands over to the chosen method. A card payment counts only once the service
// has verified it.
class PaymentPage : public QWidget {
  Q_OBJECT

 public:
  // `orderId`: the route's id, a decimal text; any other text asks nothing and offers "Refresh".
  explicit PaymentPage(QString orderId, QWidget* parent = nullptr);

  static QString hostedPageAddress(const QString& orderCode);

  std::optional<PaymentMethods> selected() const { return selected_; }
  // The method rows on show, in order.
  QList<PaymentListItem*> methodRows() const;
  // "Complete Checkout", while the order is on show.
  Button* checkoutButton() const { return checkout_; }
  // The hosted payment page's window while it is open.
  std::optional<int> hostedWindow() const { return hostedWindow_; }

 private:
  // Redraws the main area and the bottom bar from the order holder's state.
  void render();
  QWidget* orderView(const OrderEntity& order);
  void onOrders();
  void refresh();
  void select(PaymentMethods method);
  void completeCheckout();
  void openHostedPage(const OrderEntity& order);
  void payByCard(const OrderEntity& order);
  void onPageRequested(int id, const QUrl& url);

  std::optional<qint64> orderId_;
  std::shared_ptr<StoreOrderCubit> orders_;
  std::shared_ptr<CartCubit> cart_;
  std::optional<OrderEntity> order_;
  std::optional<PaymentMethods> selected_;
  QWidget* main_ = nullptr;
  QWidget* mainContent_ = nullptr;
  QWidget* bar_ = nullptr;
  QLabel* barLabel_ = nullptr;
  QLabel* barTotal_ = nullptr;
  Button* checkout_ = nullptr;
  // A payment on its way: the hosted page's window is opening or open, or a card checkout runs.
  bool opening_ = false;
  std::optional<int> hostedWindow_;
  bool charging_ = false;
  // This page asked the service to verify a payment, so its outcome is this page's to show.
  bool verifying_ = false;
};
