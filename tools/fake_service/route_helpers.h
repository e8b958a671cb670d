#pragma once

// What the demo routes answer alike: the service's envelopes and refusals, the bearer token, the
// numbers of a query and the demo's clock. The route files take these with using-declarations.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "support/fake_service.h"

namespace route_helpers {

using Json = nlohmann::ordered_json;

// The demo's present, 1 December 2024 in Unix seconds: the demo data's dates count back from it.
inline constexpr long long kClock = 1733011200;

// The demo member ("ada").
inline constexpr int kDemoMember = 70;

inline FakeReply reply(int status, const Json& body) { return FakeReply::json(status, body.dump()); }

inline FakeReply refusal(int status, const std::string& message) {
  return reply(status, Json{{"status", 0}, {"message", message}});
}

inline FakeReply unauthenticated() { return reply(401, Json{{"message", "Unauthenticated."}}); }

// The caller's token; none for a missing one or the word null.
inline std::optional<std::string> bearerToken(const RecordedRequest& request) {
  const std::string header = request.header("Authorization").value_or("");
  const std::string prefix = "Bearer ";
  if (header.rfind(prefix, 0) != 0 || header.size() == prefix.size() || header == "Bearer null") return std::nullopt;
  return header.substr(prefix.size());
}

inline bool signedIn(const RecordedRequest& request) { return bearerToken(request).has_value(); }

inline std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The text encoded for a query value of an address.
inline std::string percentEncoded(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A whole number, a negative one too, or `fallback` for an empty or malformed text.
inline std::int64_t numberOf(const std::string& text, std::int64_t fallback) {
  std::int64_t value = fallback;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
  return value;
}

inline std::int64_t numberOf(const RecordedRequest& request, const std::string& key, std::int64_t fallback) {
  return numberOf(request.queryValue(key).value_or(""), fallback);
}

// The digits of a number from the wire (twelve at most), or none.
inline std::optional<long long> unsignedNumber(const std::string& text) {
  if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoll(text);
}

// A query value of nine digits at most, or `fallback` for a missing or malformed one.
inline long long queryNumber(const RecordedRequest& request, const std::string& name, long long fallback) {
  const std::string text = request.queryValue(name).value_or("");
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return fallback;
  return std::stoll(text);
}

}  // namespace route_helpers
