/*
 * Turns a stringified value list into trimmed names, whose order must match the ordinals.
 */
#include "core/utils/enum_traits.h"

namespace enum_detail {

QStringList splitNames(const char* list) {
  QStringList names = QString::fromLatin1(list).split(QLatin1Char(','));
  for (QString& name : names) name = name.trimmed();
  return names;
}

}  // namespace enum_detail
