#pragma once

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

#include "features/store/domain/entities/shop_item.h"

class Button;
class QLabel;
class StoreDataBloc;
class StoreItemCubit;
class StoreOrderCubit;
class StorePicture;

// A product of the catalogue as a card: its title, its price as the offline copy knows it, and a
// button that orders it at once (after signing in). The price is looked up when the card is built
// and again whenever the catalogue is loaded; the button shows its loading form while any order
// is being created. A tap elsewhere on the card runs the card's tap action.
class StoreBoxCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kButtonWidth = 140;
  static constexpr int kButtonHeight = 34;
  static constexpr int kRadius = 16;
  static constexpr qint64 kWhatsappItem = 5177;

  // `title` may hold a line break; the colours are the light look's (the dark look has its own).
  StoreBoxCard(QString title, QColor decorationColor, QColor startColor, QColor endColor, QColor textColor,
               QString buttonLabel, qint64 itemId, QWidget* parent = nullptr);

  // The JAMB WhatsApp group's card, as the store front and the home page show it; a tap beside its
  // button opens the group's details in the side sheet.
  static StoreBoxCard* whatsapp(QWidget* parent = nullptr);

  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

  qint64 itemId() const { return itemId_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* priceLabel() const { return price_; }
  Button* button() const { return button_; }

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void order();
  void lookUpItem();
  QCoro::Task<> lookUp(quint64 asked);
  void followOrder();
  void followCatalogue();
  void restyle();

  QColor decoration_, start_, end_, text_;
  qint64 itemId_;
  std::shared_ptr<StoreItemCubit> items_;
  std::shared_ptr<StoreDataBloc> catalogue_;
  std::shared_ptr<StoreOrderCubit> orders_;
  std::function<void()> onTap_;
  QLabel* title_;
  QLabel* price_;
  Button* button_;
  StorePicture* picture_;
  quint64 lookups_ = 0;
  // The item as the catalogue names and prices it, once looked up.
  std::optional<ShopItem> item_;
  bool pressed_ = false;
};
