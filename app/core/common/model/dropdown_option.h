#pragma once

#include <QString>

// One item of a choice list: the text shown and the value sent or compared.
struct DropdownOption {
  QString label;
  QString value;

  bool operator==(const DropdownOption&) const = default;
};
