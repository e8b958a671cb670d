#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/utils/enums.h"

class Button;
class ClampedLabel;
class ProgressRing;
class QLabel;
class QToolButton;
class StorePicture;

// One of the member's orders: its status, the kind's picture and the main item's title, the
// price, and either the purchase date (paid) or "Make Payment", "Send Receipt" and the bin
// (unpaid); "+ n Items" for the items past the first. A tap elsewhere opens the order's details.
class OrderCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPictureSize = 48;
  static constexpr int kPictureRadius = 6;
  static inline const QString kConfirmMessage = QStringLiteral("Are you sure you want to delete this order?");

  OrderCard(qint64 orderId, QString title, ShopItemType kind, double price, QString date, QString paymentStatus,
            int numberOfItems, QString orderStatus, std::function<void()> onDelete, bool deleting,
            std::optional<qint64> deletingId, QWidget* parent = nullptr);

  // The purchase date as the card shows it.
  static QString dateText(const QDateTime& createdAt);
  // "+ n Items" for the items past the first, empty for one item or none.
  static QString moreItemsText(int numberOfItems);

  qint64 orderId() const { return orderId_; }
  bool isPaid() const { return paid_; }
  QLabel* statusLabel() const { return status_; }
  ClampedLabel* titleLabel() const { return title_; }
  StorePicture* picture() const { return picture_; }
  QLabel* priceLabel() const { return price_; }
  // "Purchased: " and the date; null on an unpaid order.
  QLabel* purchasedLabel() const { return purchased_; }
  // The three controls of an unpaid order; null on a paid one.
  Button* payButton() const { return pay_; }
  Button* receiptButton() const { return receipt_; }
  QToolButton* deleteButton() const { return delete_; }
  // The ring the bin shows while this order is being deleted; null on a paid order.
  ProgressRing* deletingRing() const { return ring_; }
  // "+ n Items"; null for one item or none.
  QLabel* moreItemsLabel() const { return more_; }

  // The steps behind the controls, also for the page's tests.
  void pay();
  void sendReceipt();
  void openDetails();
  void confirmDelete();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  qint64 orderId_;
  bool paid_;
  std::function<void()> onDelete_;
  QLabel* status_ = nullptr;
  StorePicture* picture_ = nullptr;
  ClampedLabel* title_ = nullptr;
  QLabel* price_ = nullptr;
  QLabel* purchased_ = nullptr;
  Button* pay_ = nullptr;
  Button* receipt_ = nullptr;
  QToolButton* delete_ = nullptr;
  ProgressRing* ring_ = nullptr;
  QLabel* more_ = nullptr;
};
