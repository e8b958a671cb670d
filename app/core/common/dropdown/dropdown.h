#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// A titled record with an id: the common base of the filter options.
struct BaseEntity {
  QString title;
  qint64 id = 0;

  bool operator==(const BaseEntity&) const = default;
};

// One option of a filter drop-down; id 0 stands for "no filter".
struct Dropdown : BaseEntity {
  bool operator==(const Dropdown&) const = default;
};

// A news category, a question category, or a placeholder (id 0) that stands for "all". Rows are
// told apart by id, never by title.
struct Category : BaseEntity {
  bool operator==(const Category&) const = default;
};

// A school. A school read from the service always has an acronym (empty when it sent none); only
// the placeholders that stand for "all" or "none" have no acronym at all.
struct Institution : BaseEntity {
  std::optional<QString> acronym;

  bool operator==(const Institution&) const = default;
};
