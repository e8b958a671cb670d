#pragma once

// The demo service's members, pictures, course pages and syllabuses: a member signs in only with
// the member's password (anything else gets the service's refusal, so a refused sign-in can be tried
// by hand), the pictures of <data>/storage are served under "/storage/", and brochure_routes.h
// serves the course pages and syllabuses.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "fake_service/auth_routes.h"
#include "fake_service/brochure_routes.h"
#include "support/fake_service.h"

namespace demo_routes {

inline const std::string kLoginPath = auth_routes::kLoginPath;
inline const std::string kUsername = "ada";
inline const std::string kEmail = "ada@example.com";
inline const std::string kPassword = auth_routes::kDemoPassword;
inline const std::string kRefusal = auth_routes::kRefusal;

using auth_routes::fileText;
using auth_routes::formValue;

inline const std::string kPagesPrefix = "/api/pages/";

// The service's text pages from <data>/GET/api/pages/<slug>.json; a slug without a page is
// refused with "status" 0, as the service refuses it.
inline FakeReply servicePage(const std::filesystem::path& data, const std::string& path) {
  const std::string slug = path.substr(kPagesPrefix.size());
  const bool plain =
      !slug.empty() && slug.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos;
  if (plain) {
    if (auto page = fileText(data / "GET" / "api" / "pages" / (slug + ".json"))) return FakeReply::json(200, *page);
  }
  return FakeReply::json(200, R"({"status":0,"message":"Page not found"})");
}

// Installs the member routes (sign-in, sign-up, codes, recovery), the text pages, and one route per
// picture found under <data>/storage.
inline void install(FakeService& service, const std::filesystem::path& data) {
  auth_routes::install(service, data);
  brochure_routes::install(service, data);
  service.handlePrefix("GET", kPagesPrefix,
                       [data](const RecordedRequest& request) { return servicePage(data, request.path); });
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
