#pragma once

#include <QString>

// A link to one of the maker's social pages.
struct Social {
  QString name;
  QString url;
  QString icon;  // inline SVG

  bool operator==(const Social&) const = default;
};
