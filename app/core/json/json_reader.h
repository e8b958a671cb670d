#pragma once

// Strict readers for the service's JSON, one per reading rule of its records:
//  - required:   the key must be present, not null and of the type;
//  - nullable:   absent or null gives none, a present value must be of the type;
//  - orDefault:  absent or null gives the default, a present value of another type fails;
//  - "tested and dropped" keys are read with one of these and the value ignored.
// Every failure throws JsonError, which the remote-call helper turns into the operation's
// catch-all text. Integers refuse 1.0: the service contract tells the two apart.

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

using Json = nlohmann::ordered_json;

// A reply that does not have the shape a reader expects.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A record that carries a text longer than json::kMaxTextBytes.
class OversizedTextError : public JsonError {
 public:
  using JsonError::JsonError;
};

namespace json {

// The longest single text a record may carry (UTF-8 bytes). Question texts, explanations, names
// and the like stay far below it; a longer one makes the record unreadable, so that it is never
// stored or laid out.
inline constexpr std::size_t kMaxTextBytes = 256 * 1024;

// What a failure says of a reply body that is no JSON at all.
inline constexpr std::string_view kUnreadableReply = "(the service's reply could not be read)";

// Decodes a reply body. A body that is no JSON throws JsonError with kUnreadableReply: the
// parser's own message quotes the reply's bytes, so it goes to the log only.
Json parseReply(const QByteArray& body);

// Fails with OversizedTextError when value is a text longer than kMaxTextBytes.
void checkLength(std::string_view key, const Json& value);

// Logs a record of a list that was left out for an oversized text.
void warnSkipped(std::string_view list, std::size_t index, const OversizedTextError& error);

// Hands each record of a list to take (which reads it and keeps it). A record that carries an
// oversized text is left out and logged, so that one such record (a member's huge message)
// does not cost the whole list; any other failure still fails the list. `list` names it in
// the log.
template <class Take>
void forEachRecord(const Json& records, std::string_view list, Take&& take) {
  std::size_t index = 0;
  for (const Json& record : records) {
    try {
      take(record);
    } catch (const OversizedTextError& error) {
      warnSkipped(list, index, error);
    }
    ++index;
  }
}

// The JSON type a C++ type is read from.
template <class T>
struct Reader;

template <>
struct Reader<qint64> {
  static constexpr std::string_view name = "integer";
  static bool matches(const Json& v) { return v.is_number_integer(); }
  static qint64 read(const Json& v) {
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      throw JsonError("integer out of range");
    }
    return v.get<qint64>();
  }
};

template <>
struct Reader<double> {
  static constexpr std::string_view name = "number";
  static bool matches(const Json& v) { return v.is_number(); }
  static double read(const Json& v) { return v.get<double>(); }
};

template <>
struct Reader<bool> {
  static constexpr std::string_view name = "boolean";
  static bool matches(const Json& v) { return v.is_boolean(); }
  static bool read(const Json& v) { return v.get<bool>(); }
};

template <>
struct Reader<QString> {
  static constexpr std::string_view name = "text";
  static bool matches(const Json& v) { return v.is_string(); }
  static QString read(const Json& v) { return QString::fromStdString(v.get_ref<const std::string&>()); }
};

// Objects and lists are handed back as JSON for the record's own reader.
struct Object {};
struct Array {};

template <>
struct Reader<Object> {
  static constexpr std::string_view name = "object";
  static bool matches(const Json& v) { return v.is_object(); }
  static const Json& read(const Json& v) { return v; }
};

template <>
struct Reader<Array> {
  static constexpr std::string_view name = "list";
  static bool matches(const Json& v) { return v.is_array(); }
  static const Json& read(const Json& v) { return v; }
};

// The value under key, or null when the object lacks it. Fails when `object` is no object.
const Json* find(const Json& object, std::string_view key);

[[noreturn]] void fail(std::string_view key, std::string_view expected, const Json* found);

template <class T>
decltype(auto) required(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (!value || !Reader<T>::matches(*value)) fail(key, Reader<T>::name, value);
  checkLength(key, *value);
  return Reader<T>::read(*value);
}

template <class T>
auto nullable(const Json& object, std::string_view key) {
  using Value = std::decay_t<decltype(Reader<T>::read(std::declval<const Json&>()))>;
  const Json* value = find(object, key);
  if (!value || value->is_null()) return std::optional<Value>();
  if (!Reader<T>::matches(*value)) fail(key, Reader<T>::name, value);
  checkLength(key, *value);
  return std::optional<Value>(Reader<T>::read(*value));
}

template <class T, class D>
auto orDefault(const Json& object, std::string_view key, D fallback) {
  using Value = std::decay_t<decltype(Reader<T>::read(std::declval<const Json&>()))>;
  const Json* value = find(object, key);
  if (!value || value->is_null()) return Value(std::move(fallback));
  if (!Reader<T>::matches(*value)) fail(key, Reader<T>::name, value);
  checkLength(key, *value);
  return Value(Reader<T>::read(*value));
}

// The JSON type's name as the error descriptions write it.
std::string_view typeName(const Json& value);

}  // namespace json
