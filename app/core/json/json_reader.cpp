/*
 * Does the untemplated work behind the JSON readers. A reader looks its key up with find, calls
 * fail on a wrong type, and passes checkLength before it converts the value. Mismatches are
 * described by key and JSON type, not by the value found.
 */
#include "core/json/json_reader.h"

#include <QtGlobal>
#include <string>

namespace json {

Json parseReply(const QByteArray& body) {
  try {
    return Json::parse(body.constBegin(), body.constEnd());
  } catch (const Json::parse_error& error) {
    qWarning("A service reply of %lld bytes is no JSON: %s", static_cast<long long>(body.size()), error.what());
    throw JsonError(std::string(kUnreadableReply));
  }
}

void checkLength(std::string_view key, const Json& value) {
  // The size counts UTF-8 bytes, not characters: exactly 262144 bytes still pass, as does anything
  // that is not text.
  if (value.is_string() && value.get_ref<const std::string&>().size() > kMaxTextBytes) {
    throw OversizedTextError("'" + std::string(key) + "': a text longer than " + std::to_string(kMaxTextBytes) +
                             " bytes");
  }
}

void warnSkipped(std::string_view list, std::size_t index, const OversizedTextError& error) {
  qWarning("Record %zu of %.*s left out: %s", index, static_cast<int>(list.size()), list.data(), error.what());
}

const Json* find(const Json& object, std::string_view key) {
  if (!object.is_object()) {
    throw JsonError("expected an object to read '" + std::string(key) + "' from, found " +
                    std::string(typeName(object)));
  }
  auto it = object.find(key);
  // The pointer leads into object itself, so it must not outlive it.
  return it == object.end() ? nullptr : &*it;
}

void fail(std::string_view key, std::string_view expected, const Json* found) {
  std::string description = "'" + std::string(key) + "': expected " + std::string(expected) + ", found ";
  // A null pointer means the key is absent; a JSON null is reported as "null" instead.
  description += found ? std::string(typeName(*found)) : std::string("no value");
  throw JsonError(description);
}

std::string_view typeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "boolean";
    // Both integer kinds share one name, so 1.0 under an integer key reads "expected integer,
    // found number".
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer";
    case Json::value_t::number_float: return "number";
    case Json::value_t::string: return "text";
    case Json::value_t::array: return "list";
    case Json::value_t::object: return "object";
    default: return "other";
  }
}

}  // namespace json
