#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/store/domain/entities/order_entity.h"

class Button;
class QLabel;
class QScrollArea;
class QStackedWidget;
class StoreOrderCubit;

// One of the member's orders: its main item and other items, code, dates and total, and what
// comes next (paying it, opening the bought materials, the WhatsApp group's number). A page of
// its own, or the order list's side sheet. It shows the order only from a fetch of its own id.
class OrderHistoryDetails : public QWidget {
  Q_OBJECT

 public:
  static constexpr QStringView kWhatsappSlug = u"join-the-jamb-whatsapp";

  explicit OrderHistoryDetails(QString id, QWidget* parent = nullptr);

  QString id() const { return id_; }
  // The order on show, or none.
  std::optional<OrderEntity> shownOrder() const { return shown_; }
  QWidget* spinner() const { return spinner_; }
  QLabel* errorLabel() const { return error_; }
  // The content of the order on show (null when none is).
  QWidget* orderView() const { return orderView_; }

  // "dd MMM yyyy HH:mm" in the default locale.
  static QString orderDate(const QDateTime& when);

 private:
  void render();
  void showOrder(const OrderEntity& order);

  QString id_;
  std::optional<qint64> orderId_;
  std::shared_ptr<StoreOrderCubit> orders_;
  std::optional<OrderEntity> shown_;
  QStackedWidget* stack_;
  QWidget* empty_;
  QWidget* spinnerPage_;
  QWidget* spinner_;
  QLabel* error_;
  QScrollArea* scroll_;
  QWidget* orderView_ = nullptr;
};
