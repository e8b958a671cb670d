#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "core/common/model/app_data_model.h"

class PreferenceStore;

// The download record of the question bank, kept under "QUESTION_LOG".
struct QuestionLog {
  qint64 lastUpdateDate = 0;
  qint64 questionProgress = 0;

  bool operator==(const QuestionLog&) const = default;
};

// The app's small preference-backed records: the app-data list, whether the member rated the
// app, and the two download records of the question bank.
class AppDataLocalDataSource {
 public:
  static inline const QString kAppData = QStringLiteral("APP_DATA");
  static inline const QString kRated = QStringLiteral("RATED");
  static inline const QString kQuestionLog = QStringLiteral("QUESTION_LOG");
  static inline const QString kQuestionRefLog = QStringLiteral("QUESTION_REF_LOG");

  virtual ~AppDataLocalDataSource() = default;

  // Replaces the stored list with one JSON text per entry, in order.
  virtual QCoro::Task<> uploadLocalAppData(QList<AppDataModel> data) = 0;
  // The stored list; empty when nothing (or nothing readable) is stored.
  virtual QCoro::Task<QList<AppDataModel>> loadData() = 0;
  virtual QCoro::Task<bool> hasRated() = 0;
  // Rating is never taken back.
  virtual QCoro::Task<> setRated() = 0;
  virtual QCoro::Task<> saveQuestionData(qint64 lastUpdateDate, qint64 questionProgress) = 0;
  // None before the first save.
  virtual QCoro::Task<std::optional<QuestionLog>> getQuestionData() = 0;
  virtual QCoro::Task<> saveQuestionRefData(qint64 timeStamp) = 0;
  // 0 before the first save.
  virtual QCoro::Task<qint64> getQuestionRefData() = 0;
};

// The store over the app's preference store. Holds nothing itself: without a store of its own
// it looks up the app-wide one at every call, so any number of instances see the same values.
class AppDataLocalDataSourceImpl : public AppDataLocalDataSource {
 public:
  explicit AppDataLocalDataSourceImpl(std::shared_ptr<PreferenceStore> store = nullptr);

  QCoro::Task<> uploadLocalAppData(QList<AppDataModel> data) override;
  QCoro::Task<QList<AppDataModel>> loadData() override;
  QCoro::Task<bool> hasRated() override;
  QCoro::Task<> setRated() override;
  QCoro::Task<> saveQuestionData(qint64 lastUpdateDate, qint64 questionProgress) override;
  QCoro::Task<std::optional<QuestionLog>> getQuestionData() override;
  QCoro::Task<> saveQuestionRefData(qint64 timeStamp) override;
  QCoro::Task<qint64> getQuestionRefData() override;

 private:
  std::shared_ptr<PreferenceStore> preferences() const;

  std::shared_ptr<PreferenceStore> store_;
};
