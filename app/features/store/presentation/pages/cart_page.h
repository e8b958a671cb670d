#pragma once

#include <QList>
#include <QWidget>
#include <memory>

class AccountBox;
class AuthBloc;
class Button;
class CartCard;
class CartCubit;
class CountBadge;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class StoreOrderCubit;

// The cart: its lines with their total, the contact details the order will use, and "Proceed",
// which orders every line at once (after signing in); an empty cart shows the way to the store.
// It follows the cart as it changes, as a route and in a side sheet alike.
class CartPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kEmpty = QStringLiteral("Your cart is empty.");
  static inline const QString kEmptyLine = QStringLiteral("Add items to your cart so you can pay for them all at once");

  explicit CartPage(QWidget* parent = nullptr);

  CountBadge* badge() const { return badge_; }
  QLabel* totalLabel() const { return total_; }
  QList<CartCard*> cards() const { return cards_; }
  AccountBox* accountBox() const { return account_; }
  QScrollArea* list() const { return scroll_; }
  QWidget* emptyView() const { return empty_; }
  QWidget* bottomBar() const { return bar_; }
  Button* proceedButton() const { return proceed_; }
  Button* goToStoreButton() const { return goToStore_; }

 private:
  void renderCart();
  void renderAccount();
  void renderOrder();
  void proceed();
  void goToStore();

  std::shared_ptr<CartCubit> cart_;
  std::shared_ptr<AuthBloc> auth_;
  std::shared_ptr<StoreOrderCubit> orders_;
  CountBadge* badge_;
  QScrollArea* scroll_;
  QLabel* total_;
  QVBoxLayout* lines_;
  QList<CartCard*> cards_;
  AccountBox* account_;
  QWidget* empty_;
  Button* goToStore_;
  QWidget* bar_;
  Button* proceed_;
};
