/*
 * Declares the payment row, which keeps its method, colours, icon and tap callback and leaves the
 * selection state to its radio.
 */
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/utils/enums.h"

class CustomRadioButton;
class QLabel;

// One payment method to choose: its mark, its label and the radio, on a rounded bordered row.
class PaymentListItem : public QWidget {
  Q_OBJECT

 public:
  // An empty `selected` equals no method, so the radio starts off.
  PaymentListItem(PaymentMethods method, std::optional<PaymentMethods> selected, QColor background, QColor border,
                  QString icon, std::function<void()> onTap, QWidget* parent = nullptr);

  PaymentMethods method() const { return method_; }
  // Asks the radio instead of a stored flag, so it reports what the radio currently holds.
  bool isSelected() const;
  QLabel* label() const { return label_; }
  CustomRadioButton* radio() const { return radio_; }
  QString icon() const { return icon_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PaymentMethods method_;
  QColor background_, border_;
  QString icon_;
  std::function<void()> onTap_;
  QLabel* label_;
  CustomRadioButton* radio_;
};
