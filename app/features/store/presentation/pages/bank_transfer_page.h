#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/common/widgets/modal/bank_modal.h"
#include "features/store/domain/entities/order_entity.h"

class AppDataCubit;
class Button;
class CustomCheckbox;
class QLabel;

// Paying an order by bank transfer: the amount, the service's transfer instructions with the
// order's code, and, once the member says they have read them, the sheet of bank accounts.
// The payment page shows it in its side sheet.
class BankTransferPage : public QWidget {
  Q_OBJECT

 public:
  explicit BankTransferPage(OrderEntity order, QWidget* parent = nullptr);

  bool confirmed() const { return confirmed_; }
  QLabel* amountLabel() const { return amount_; }
  QLabel* instructionLabel() const { return instruction_; }
  CustomCheckbox* checkBox() const { return check_; }
  QWidget* checkRow() const { return checkRow_; }
  Button* accountButton() const { return accountButton_; }
  // The bank sheet opened last, while it is open.
  BankModal* bankModal() const { return modal_; }

  // The instructions with every "{{order_code}}" replaced by the code.
  static QString instructionFor(const QString& text, const QString& orderCode);

 private:
  void setConfirmed(bool confirmed);
  void render();
  void openBankModal();

  OrderEntity order_;
  std::shared_ptr<AppDataCubit> appData_;
  bool confirmed_ = false;
  QLabel* amount_;
  QLabel* instruction_;
  CustomCheckbox* check_;
  QWidget* checkRow_;
  Button* accountButton_;
  QPointer<BankModal> modal_;
};
