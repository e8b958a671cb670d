/*
 * Converts row fields of the supported C++ types to stored SQL values and back, and also to
 * display text, JSON, equality and hashes. Each operation is a template that picks its branch at
 * compile time from the field type, and wherever optionals are accepted they are unwrapped by one
 * recursive call. Equality and hashing treat date-times alike, by validity and milliseconds, so
 * that equal fields hash equally.
 */
#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/data/datasources/database/database_exception.h"
#include "core/data/datasources/database/sql_value.h"
#include "core/data/datasources/tables/list_converter.h"
#include "core/json/json_reader.h"

// True just for std::optional itself; the functions below deduce T without const, so a const field
// still matches.
template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;

// The one mapping between row field values and stored values, used by every table:
// booleans as 0/1, date-times as whole seconds read back as local time, id lists as JSON text.
class TypeMapping {
 public:
  template <class T>
  static SqlValue toSql(const T& value) {
    // An empty optional becomes a default-constructed SqlValue; a filled one recurses with its
    // inner type.
    if constexpr (isOptional<T>) {
      return value ? toSql(*value) : SqlValue();
    } else if constexpr (std::is_same_v<T, SqlValue>) {
      return value;
    } else if constexpr (std::is_same_v<T, bool>) {
      // bool is itself an integral type, so its branch has to come before the integral one to be
      // reached.
      return SqlValue(value ? 1 : 0);
    } else if constexpr (std::is_integral_v<T>) {
      return SqlValue(static_cast<qint64>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
      return SqlValue(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, QDateTime>) {
      // Fractions of a second are dropped: 1700000000999 ms is stored as 1700000000 and reads back
      // as 1700000000000 ms, which same() reports as different.
      return SqlValue(value.toSecsSinceEpoch());
    } else if constexpr (std::is_same_v<T, std::vector<qint64>>) {
      return SqlValue(ListConverter::toSql(value));
    } else {
      return SqlValue(QString(value));
    }
  }

  // Reads a non-NULL stored value as the field type T.
  template <class T>
  static T fromSql(const SqlValue& value) {
    if constexpr (std::is_same_v<T, qint64>) {
      return value.toInteger();
    } else if constexpr (std::is_same_v<T, double>) {
      return value.toReal();
    } else if constexpr (std::is_same_v<T, bool>) {
      // Any non-zero integer reads as true, not just 1.
      return value.toInteger() != 0;
    } else if constexpr (std::is_same_v<T, QString>) {
      return value.toText();
    } else if constexpr (std::is_same_v<T, QDateTime>) {
      return QDateTime::fromSecsSinceEpoch(value.toInteger());
    } else {
      // An optional or an unlisted type stops compilation here, so callers check for NULL and
      // unwrap the field type first.
      static_assert(std::is_same_v<T, std::vector<qint64>>);
      return ListConverter::fromSql(value.toText());
    }
  }

  template <class T>
  static QString toText(const T& value) {
    if constexpr (isOptional<T>) {
      return value ? toText(*value) : QStringLiteral("null");
    } else if constexpr (std::is_same_v<T, bool>) {
      return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_same_v<T, qint64>) {
      return QString::number(value);
    } else if constexpr (std::is_same_v<T, double>) {
      // 17 significant digits are enough to tell any two doubles apart; 0.1 prints as
      // 0.10000000000000001.
      return QString::number(value, 'g', 17);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
      return value.toString(Qt::ISODate);
    } else if constexpr (std::is_same_v<T, std::vector<qint64>>) {
      QStringList items;
      for (qint64 id : value) items << QString::number(id);
      // Ids 4 and 7 give "[4, 7]"; an empty list gives "[]".
      return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    } else {
      return value;
    }
  }

  // JSON form: date-times as milliseconds since the epoch, null as null.
  template <class T>
  static Json toJson(const T& value) {
    if constexpr (isOptional<T>) {
      return value ? toJson(*value) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
      return Json(value.toMSecsSinceEpoch());
    } else if constexpr (std::is_same_v<T, QString>) {
      return Json(value.toStdString());
    } else {
      return Json(value);
    }
  }

  // Date-times compare by instant, everything else by value.
  template <class T>
  static bool same(const T& a, const T& b) {
    if constexpr (isOptional<T>) {
      // The right side runs only when both are filled or both are empty, so neither dereference
      // can hit an empty optional.
      return a.has_value() == b.has_value() && (!a || same(*a, *b));
    } else if constexpr (std::is_same_v<T, QDateTime>) {
      // Two invalid date-times are equal, and an invalid one never equals a valid one.
      return a.isValid() == b.isValid() && (!a.isValid() || a.toMSecsSinceEpoch() == b.toMSecsSinceEpoch());
    } else {
      return a == b;
    }
  }

  template <class T>
  static size_t hash(const T& value, size_t seed) {
    if constexpr (isOptional<T>) {
      return value ? hash(*value, seed) : qHash(0x9e37u, seed);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
      // An invalid date-time shares its hash with the instant 1 ms before the epoch; same() still
      // tells them apart.
      return qHash(value.isValid() ? value.toMSecsSinceEpoch() : qint64(-1), seed);
    } else if constexpr (std::is_same_v<T, std::vector<qint64>>) {
      return qHashRange(value.begin(), value.end(), seed);
    } else {
      return qHash(value, seed);
    }
  }
};
