#pragma once

#include <QLatin1String>
#include <QString>
#include <memory>
#include <vector>

#include "core/data/datasources/database/sql_value.h"

// One result row: its values by result-column name, in the order SQLite returned them.
class SqlRow {
 public:
  SqlRow(std::shared_ptr<const std::vector<QString>> names, std::vector<SqlValue> values)
      : names_(std::move(names)), values_(std::move(values)) {}

  // The value under `name`, or null when the row has no such column.
  const SqlValue* find(QStringView name) const;
  const SqlValue* find(QLatin1String name) const;
  // The value under `prefix` + "." + `name` (joined selections).
  const SqlValue* find(QStringView prefix, QLatin1String name) const;

  const std::vector<QString>& names() const { return *names_; }
  const std::vector<SqlValue>& values() const { return values_; }

 private:
  std::shared_ptr<const std::vector<QString>> names_;
  std::vector<SqlValue> values_;
};
