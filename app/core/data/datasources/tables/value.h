#pragma once

#include <QString>
#include <concepts>
#include <optional>
#include <type_traits>

// One optional value of an insert record: absent (not written) or present. A present value
// of a nullable column may itself be null (std::nullopt).
template <class T>
class Value {
 public:
  Value() = default;
  template <class U>
  requires(!std::is_same_v<std::remove_cvref_t<U>, Value> && std::constructible_from<T, U&&>) Value(U&& value)
      : value_(std::in_place, std::forward<U>(value)) {}

  static Value absent() { return {}; }

  bool present() const { return value_.has_value(); }
  const T& value() const { return *value_; }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::optional<T> value_;
};
