#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// The declared types of the schema's columns; each has one SQL type and one C++ field type.
enum class SqlType { integer, text, real, boolean, dateTime, intList };

// The static facts of one column, written once per table in its column list.
struct ColumnSpec {
  const char* sqlName;
  const char* fieldName;  // the row field's name: the camel-case form of sqlName
  SqlType type;
  bool nullable;
  const char* defaultSql = nullptr;  // SQL literal of the column default
  bool autoIncrement = false;        // PRIMARY KEY AUTOINCREMENT
  const char* references = nullptr;  // REFERENCES clause target, not enforced
  int minLength = 0;                 // extra check on text length; 0 means none
  int maxLength = 0;
  bool secret = false;  // shown as "<redacted>" in text forms and messages
};

template <SqlType>
struct FieldTypeOf;
template <>
struct FieldTypeOf<SqlType::integer> {
  using type = qint64;
};
template <>
struct FieldTypeOf<SqlType::text> {
  using type = QString;
};
template <>
struct FieldTypeOf<SqlType::real> {
  using type = double;
};
template <>
struct FieldTypeOf<SqlType::boolean> {
  using type = bool;
};
template <>
struct FieldTypeOf<SqlType::dateTime> {
  using type = QDateTime;
};
template <>
struct FieldTypeOf<SqlType::intList> {
  using type = std::vector<qint64>;
};

// The row field type of a column: nullable columns hold an optional value.
template <SqlType Type, bool Nullable>
using FieldType =
    std::conditional_t<Nullable, std::optional<typename FieldTypeOf<Type>::type>, typename FieldTypeOf<Type>::type>;
