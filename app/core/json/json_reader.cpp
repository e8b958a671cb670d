#include "core/json/json_reader.h"

#include <string>

namespace json {

const Json* find(const Json& object, std::string_view key) {
  if (!object.is_object()) {
    throw JsonError("expected an object to read '" + std::string(key) + "' from, found " +
                    std::string(typeName(object)));
  }
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void fail(std::string_view key, std::string_view expected, const Json* found) {
  std::string description = "'" + std::string(key) + "': expected " + std::string(expected) + ", found ";
  description += found ? std::string(typeName(*found)) : std::string("no value");
  throw JsonError(description);
}

std::string_view typeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "boolean";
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
