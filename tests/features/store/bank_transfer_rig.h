#pragma once

// The bank transfer and the order details over the store's rig: the start-up data that the
// test gives to a real app-data holder, and the receipt route of the fake service.

#include <QCoroTimer>
#include <QImage>
#include <QList>
#include <QTimer>
#include <memory>
#include <optional>

#include "core/common/app_data/app_data_repository.h"
#include "core/common/cubits/app_data_cubit.h"
#include "fake_service/receipt_routes.h"
#include "store_rig.h"

// The start-up data as the test sets it.
class GivenAppData : public AppDataRepository {
 public:
  QList<AppData> entries;
  int delayMs = 0;  // how long the answer takes
  QCoro::Task<Result<QList<AppData>>> getAppData() override {
    if (delayMs > 0) {
      QTimer timer;
      timer.setSingleShot(true);
      timer.start(delayMs);
      co_await timer;
    }
    co_return entries;
  }
  QCoro::Task<Result<Profile>> getProfile(qint64, std::optional<qint64>) override { co_return Profile{}; }
};

inline const QString kDemoAccounts =
    QStringLiteral(R"([{"acct_name": "Kelvora Learning Ltd", "acct_number": "3012345678", "bank_name": "First Bank",)"
                   R"( "image": "first-bank.png"},)"
                   R"( {"acct_name": "Kelvora Learning Ltd", "acct_number": "0123456789", "bank_name": "GTBank",)"
                   R"( "image": "gtbank.png"}])");

// `count` entries; position 2 holds `accounts` and position 10 `instruction` when the list is
// that long.
inline QList<AppData> appDataList(int count, const QString& accounts, const QString& instruction) {
  QList<AppData> list;
  for (int i = 0; i < count; ++i)
    list.push_back(AppData{i + 1, QStringLiteral("entry %1").arg(i), QStringLiteral("text")});
  if (count > 2) list[2].value = accounts;
  if (count > 10) list[10].value = instruction;
  return list;
}

struct BankTransferRig : StoreRig {
  ReceiptRoutes receipts{service};
  std::shared_ptr<GivenAppData> given = std::make_shared<GivenAppData>();

  BankTransferRig() {
    appData = std::make_shared<AppDataCubit>(std::make_shared<AppDataUsecase>(given),
                                             std::make_shared<UserProfileUsecase>(given));
  }

  // The holder publishes the list given.
  void loadAppData(QList<AppData> entries) {
    given->entries = std::move(entries);
    awaitTask(appData->getData());
  }

  // A small picture in the rig's folder, as a receipt.
  QString receiptFile(const QString& name = QStringLiteral("receipt.png")) const {
    const QString path = dir.filePath(name);
    QImage image(120, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path);
    return path;
  }
};
