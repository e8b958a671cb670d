#pragma once

#include <QString>
#include <QtGlobal>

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
