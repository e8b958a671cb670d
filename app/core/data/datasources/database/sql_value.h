#pragma once

#include <QString>
#include <concepts>
#include <string>
#include <variant>

// One value as SQLite stores it: NULL, a 64-bit integer, a real number or a text. Texts are
// kept in UTF-8, SQLite's own encoding, so the worker binds them without converting.
class SqlValue {
 public:
  enum class Kind { null, integer, real, text };

  SqlValue() = default;
  SqlValue(std::nullptr_t) {}
  template <std::integral I>
  SqlValue(I value) : value_(static_cast<qint64>(value)) {}
  SqlValue(double value) : value_(value) {}
  SqlValue(const QString& value);
  SqlValue(const char* utf8) : value_(std::string(utf8)) {}
  static SqlValue fromUtf8(std::string utf8) {
    SqlValue value;
    value.value_ = std::move(utf8);
    return value;
  }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool isNull() const { return kind() == Kind::null; }

  // Reads follow SQLite's own conversions, so a number stored as text still reads as a number.
  qint64 toInteger() const;
  double toReal() const;
  QString toText() const;

  // The stored variant itself, for code that binds or prints values.
  const std::variant<std::monostate, qint64, double, std::string>& raw() const { return value_; }

  friend bool operator==(const SqlValue&, const SqlValue&) = default;

 private:
  std::variant<std::monostate, qint64, double, std::string> value_;
};
