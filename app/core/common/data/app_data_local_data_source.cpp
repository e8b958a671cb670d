/*
 * Keeps small records in the preference store as string lists, JSON text, a flag and an integer,
 * each under its own key. No method awaits anything, so the store access is over by the time a
 * task is returned. Each save and its matching read must agree on key and format.
 */
#include "core/common/data/app_data_local_data_source.h"

#include <QStringList>

#include "core/di/service_locator.h"
#include "core/storage/preference_store.h"

AppDataLocalDataSourceImpl::AppDataLocalDataSourceImpl(std::shared_ptr<PreferenceStore> store)
    : store_(std::move(store)) {}

std::shared_ptr<PreferenceStore> AppDataLocalDataSourceImpl::preferences() const {
  // With no store passed in, PreferenceStore must be registered with the service locator by the
  // first call, though not yet at construction.
  return store_ ? store_ : serviceLocator().get<PreferenceStore>();
}

QCoro::Task<> AppDataLocalDataSourceImpl::uploadLocalAppData(QList<AppDataModel> data) {
  QStringList texts;
  for (const AppDataModel& entry : data) texts << QString::fromStdString(entry.toJson().dump());
  preferences()->setStringList(kAppData, texts);
  co_return;
}

QCoro::Task<QList<AppDataModel>> AppDataLocalDataSourceImpl::loadData() {
  const std::optional<QStringList> texts = preferences()->getStringList(kAppData);
  QList<AppDataModel> entries;
  if (!texts) co_return entries;
  // If the third of three texts fails to parse, the two entries already appended are dropped as
  // well.
  try {
    for (const QString& text : *texts) entries.push_back(AppDataModel::fromJson(Json::parse(text.toStdString())));
  } catch (const std::exception&) {
    // Readers address entries by position, so a list with a hole is worse than none: an
    // unreadable list counts as nothing stored and the next fetch replaces it.
    entries.clear();
  }
  co_return entries;
}

QCoro::Task<bool> AppDataLocalDataSourceImpl::hasRated() { co_return preferences()->getBool(kRated).value_or(false); }

QCoro::Task<> AppDataLocalDataSourceImpl::setRated() {
  preferences()->setBool(kRated, true);
  co_return;
}

QCoro::Task<> AppDataLocalDataSourceImpl::saveQuestionData(qint64 lastUpdateDate, qint64 questionProgress) {
  // Both numbers share one JSON text, so a single write replaces them together and a new date is
  // never paired with an old progress.
  Json record = Json::object();
  record["lastUpdateDate"] = lastUpdateDate;
  record["questionProgress"] = questionProgress;
  preferences()->setString(kQuestionLog, QString::fromStdString(record.dump()));
  co_return;
}

QCoro::Task<std::optional<QuestionLog>> AppDataLocalDataSourceImpl::getQuestionData() {
  const std::optional<QString> text = preferences()->getString(kQuestionLog);
  if (!text) co_return std::nullopt;
  // The field names here must match those saveQuestionData writes.
  const Json record = Json::parse(text->toStdString());
  co_return QuestionLog{json::required<qint64>(record, "lastUpdateDate"),
                        json::required<qint64>(record, "questionProgress")};
}

QCoro::Task<> AppDataLocalDataSourceImpl::saveQuestionRefData(qint64 timeStamp) {
  preferences()->setInt(kQuestionRefLog, timeStamp);
  co_return;
}

QCoro::Task<qint64> AppDataLocalDataSourceImpl::getQuestionRefData() {
  // A stored 0 and a missing record look the same to the caller.
  co_return preferences()->getInt(kQuestionRefLog).value_or(0);
}
