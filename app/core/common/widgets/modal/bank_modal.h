#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/common/model/bank_account.h"
#include "core/common/widgets/modal/sheet_surface.h"

class AppDataCubit;
class QLabel;
class QVBoxLayout;
class RoundedButton;
class Loader;

// A bank's logo in a round frame, drawn here from the names of the logos the app ships; a name
// from the service is reduced to its base name first, and any other name leaves the frame empty.
class BankLogo : public QWidget {
  Q_OBJECT

 public:
  explicit BankLogo(const QString& image, QWidget* parent = nullptr);

  // "assets/images/<name>" of the logo drawn, or empty when none is.
  QString asset() const { return asset_; }
  QSize sizeHint() const override { return {40, 40}; }

  // The logo file names the app ships.
  static const QStringList& shippedLogos();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString asset_;
  QString initials_;
};

// One bank account: its name, number and bank, the bank's logo and "Copy Account Number", which
// closes the top sheet and puts the number on the clipboard.
class Bank : public QWidget {
  Q_OBJECT

 public:
  Bank(QString bankName, QString accountName, QString accountNumber, QString image, QWidget* parent = nullptr);

  QString accountNumber() const { return accountNumber_; }
  BankLogo* logo() const { return logo_; }
  RoundedButton* copyButton() const { return copy_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString accountNumber_;
  BankLogo* logo_;
  RoundedButton* copy_;
};

// "Bank Information": the sheet of the service's bank accounts (app data position 2) under the
// note to confirm a transfer by its receipt, whose "Confirm Payment" opens the receipt upload
// for the order. It follows the app-data holder and loads nothing itself.
class BankModal : public SheetSurface {
  Q_OBJECT

 public:
  static constexpr double kHeightFactor = 0.8;
  static constexpr int kWidth = 560;

  BankModal(qint64 id, std::function<void()> onClose, std::shared_ptr<AppDataCubit> appData, QWidget* parent = nullptr);

  qint64 id() const { return id_; }
  // The account cards shown, in the service's order.
  QList<Bank*> banks() const;
  RoundedButton* confirmButton() const { return confirm_; }
  Loader* loader() const { return loader_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void render();

  qint64 id_;
  std::shared_ptr<AppDataCubit> appData_;
  QWidget* body_;
  QVBoxLayout* accounts_;
  QWidget* instruction_;
  RoundedButton* confirm_;
  Loader* loader_;
};
