/*
 * Declares a cart line that takes all its content through the constructor and gives access to its
 * parts through getters.
 */
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/utils/enums.h"

class QLabel;
class RoundedButton;
class StorePicture;

// One cart line: the kind's picture, the title, the price and "Remove".
class CartCard : public QWidget {
  Q_OBJECT

 public:
  CartCard(QString title, ShopItemType type, double price, std::function<void()> onRemove, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* priceLabel() const { return price_; }
  StorePicture* picture() const { return picture_; }
  RoundedButton* removeButton() const { return remove_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The constructor creates these as children of the card, so Qt deletes them with it.
  QLabel* title_;
  QLabel* price_;
  StorePicture* picture_;
  RoundedButton* remove_;
};
