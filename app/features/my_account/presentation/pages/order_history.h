#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/store/domain/entities/order_entity.h"

class AccountListArea;
class AppRouter;
class Button;
class CartCardAction;
class CartCubit;
class MemberAccountCubit;
class NoInternetPage;
class OrderCard;
class QLabel;
class QVBoxLayout;

// The member's orders ("account-order-history"), one card each, from the member-account holder:
// pay an unpaid order, send its bank-transfer receipt, delete it, or open its details. The cart
// card leads back to the cart while it holds a line.
class OrderHistory : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kDeletedMessage = QStringLiteral("Your order was successfully deleted!");

  // Null holders: those the view tree provides.
  explicit OrderHistory(QWidget* parent = nullptr, std::shared_ptr<MemberAccountCubit> account = nullptr,
                        std::shared_ptr<CartCubit> cart = nullptr);

  // The orders the list shows: those whose code holds "C-" anywhere are left out.
  static QList<OrderEntity> shownOrders(const QList<OrderEntity>& orders);

  QList<OrderCard*> cards() const;
  NoInternetPage* offlineView() const;
  bool showsOffline() const;
  bool showsSpinner() const;
  bool showsEmpty() const;
  bool showsList() const;
  CartCardAction* cartCard() const { return cartCard_; }
  QLabel* heading() const { return heading_; }
  Button* goToStoreButton() const { return goToStore_; }
  bool isDeleting() const { return isDeleting_; }
  std::optional<qint64> deletingId() const { return deletingId_; }

  void getOrders();
  // Deletes the order on the service; the list is read again when it went.
  void deleteOrder(qint64 id);

 private:
  void render();
  void renderCards();
  void showCartCard();
  void deleted(bool ok, const QString& message);

  std::shared_ptr<MemberAccountCubit> account_;
  std::shared_ptr<CartCubit> cart_;
  AccountListArea* area_ = nullptr;
  Button* goToStore_ = nullptr;
  QWidget* list_ = nullptr;
  CartCardAction* cartCard_ = nullptr;
  QLabel* heading_ = nullptr;
  QVBoxLayout* cardColumn_ = nullptr;
  QList<OrderEntity> orders_;
  bool isDeleting_ = false;
  std::optional<qint64> deletingId_;
};

// Registers the order history, the reminders and the downloaded-materials pages with the router.
void registerAccountListPages(AppRouter& router);
