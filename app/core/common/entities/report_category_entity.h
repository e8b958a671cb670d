#pragma once

#include <QString>

// One category of the comment report sheet.
struct ReportCategoryEntity {
  int id = 0;
  QString title;
  QString description;

  bool operator==(const ReportCategoryEntity&) const = default;
};
