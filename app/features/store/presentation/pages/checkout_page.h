#pragma once

#include <QWidget>

class AccountBox;
class Button;
class ItemCard1;

// A fixed checkout page without data: one sample line, sample contact details and inert buttons.
// Nothing in the program leads to it; its route still shows it.
class CheckoutPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kSampleEmail = QStringLiteral("student@example.com");
  static inline const QString kSampleMobile = QStringLiteral("+2340000000000");

  explicit CheckoutPage(QWidget* parent = nullptr);

  ItemCard1* itemCard() const { return item_; }
  AccountBox* accountBox() const { return account_; }
  Button* proceedButton() const { return proceed_; }

 private:
  ItemCard1* item_;
  AccountBox* account_;
  Button* proceed_;
};
