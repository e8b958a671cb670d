/*
 * Builds the filter lists from topic rows and ready-made years, keeping the order of both.
 */
#include "features/study/data/models/filter_options_model.h"

#include "core/data/datasources/database/database_exception.h"

namespace {

// A missing column and a NULL are treated alike: a NULL title raises "A topic row lacks title",
// and no partial list is returned.
const SqlValue& required(const SqlRow& row, QLatin1String name) {
  const SqlValue* value = row.find(name);
  if (!value || value->isNull()) throw DatabaseException(QStringLiteral("A topic row lacks ") + name);
  return *value;
}

}  // namespace

FilterOptionsModel FilterOptionsModel::fromLocalJson(const std::vector<SqlRow>& topics, QList<int> years) {
  FilterOptionsModel model;
  model.years = std::move(years);
  for (const SqlRow& row : topics)
    model.topics.append(
        FilterTopic{required(row, QLatin1String("id")).toInteger(), required(row, QLatin1String("title")).toText()});
  return model;
}
