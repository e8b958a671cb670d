#pragma once

// The demo service's member sign-in, pictures, course pages and syllabuses (brochure_routes.h): the demo member signs
// in only with the demo password (anything else gets the service's refusal, so a refused sign-in can be tried by hand),
// and the pictures of <data>/storage are served under "/storage/".

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "fake_service/brochure_routes.h"
#include "support/fake_service.h"

namespace demo_routes {

inline const std::string kLoginPath = "/api/members/v2/login";
inline const std::string kUsername = "ada";
inline const std::string kEmail = "ada@example.com";
inline const std::string kPassword = "demo1234";
inline const std::string kRefusal = "Invalid login details";

// One value of an application/x-www-form-urlencoded body, decoded; none when absent.
inline std::optional<std::string> formValue(const std::string& body, const std::string& key) {
  auto decode = [](const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '+') {
        out += ' ';
      } else if (text[i] == '%' && i + 2 < text.size()) {
        const std::string hex = text.substr(i + 1, 2);
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
          out += text[i];
          continue;
        }
        out += static_cast<char>(std::stoi(hex, nullptr, 16));
        i += 2;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string pair = body.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (decode(pair.substr(0, equals)) == key)
      return equals == std::string::npos ? std::string() : decode(pair.substr(equals + 1));
    start = end + 1;
  }
  return std::nullopt;
}

inline std::optional<std::string> fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The sign-in: the member of <data>/POST/api/members/v2/login.json for the demo name or e-mail
// address with the demo password, the service's refusal for anything else.
inline FakeReply login(const RecordedRequest& request, const std::filesystem::path& data) {
  const std::string name = formValue(request.body, "username").value_or("");
  const bool known = (name == kUsername || name == kEmail) && formValue(request.body, "password") == kPassword;
  if (known) {
    if (auto member = fileText(data / "POST" / (kLoginPath.substr(1) + ".json"))) return FakeReply::json(200, *member);
  }
  const nlohmann::ordered_json refusal{{"status", 0}, {"message", kRefusal}, {"data", nullptr}};
  return FakeReply::json(200, refusal.dump());
}

// Installs the sign-in and one route per picture found under <data>/storage.
inline void install(FakeService& service, const std::filesystem::path& data) {
  service.handle("POST", kLoginPath, [data](const RecordedRequest& request) { return login(request, data); });
  brochure_routes::install(service, data);
  const std::filesystem::path storage = data / "storage";
  std::error_code error;
  if (!std::filesystem::is_directory(storage, error)) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(storage, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    auto bytes = fileText(entry.path());
    if (!bytes) continue;
    const std::string path = "/storage/" + entry.path().lexically_relative(storage).generic_string();
    service.on("GET", path, FakeReply::text(200, std::move(*bytes), "image/png"));
  }
}

}  // namespace demo_routes
