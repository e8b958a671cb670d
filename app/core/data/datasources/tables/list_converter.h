#pragma once

#include <QString>
#include <vector>

// Stores a topic's question ids as a JSON array text and reads them back.
class ListConverter {
 public:
  // [12,15,20]; the empty list gives [].
  static QString toSql(const std::vector<qint64>& ids);
  // The empty text gives an empty list; anything but a JSON array of integers throws DatabaseException.
  static std::vector<qint64> fromSql(const QString& text);
};
