/*
 * Finds a value by scanning the column names in order, so the first of several equal names wins;
 * its index is then used in values_.
 */
#include "core/data/datasources/database/sql_row.h"

const SqlValue* SqlRow::find(QStringView name) const {
  for (std::size_t i = 0; i < names_->size(); ++i) {
    if ((*names_)[i] == name) return &values_[i];
  }
  return nullptr;
}

const SqlValue* SqlRow::find(QLatin1String name) const {
  for (std::size_t i = 0; i < names_->size(); ++i) {
    if ((*names_)[i] == name) return &values_[i];
  }
  return nullptr;
}

const SqlValue* SqlRow::find(QStringView prefix, QLatin1String name) const {
  const qsizetype size = prefix.size() + 1 + name.size();
  for (std::size_t i = 0; i < names_->size(); ++i) {
    const QString& candidate = (*names_)[i];
    // For prefix `t` and name `id` only `t.id`, four characters, fits; testing the size first
    // keeps the index of the dot in range.
    if (candidate.size() == size && candidate.startsWith(prefix) && candidate[prefix.size()] == u'.' &&
        QStringView(candidate).mid(prefix.size() + 1) == name) {
      return &values_[i];
    }
  }
  return nullptr;
}
