#pragma once

#include <QList>
#include <vector>

#include "core/data/datasources/database/sql_row.h"
#include "features/study/domain/entities/past_question.h"

// The local form of FilterOptions: built from the subject's topics rows and its years.
struct FilterOptionsModel : FilterOptions {
  // `topics` are rows holding "id" and "title", in table order; `years` are taken as given.
  static FilterOptionsModel fromLocalJson(const std::vector<SqlRow>& topics, QList<int> years);
};
