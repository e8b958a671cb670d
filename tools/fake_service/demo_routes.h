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

// Installs the member routes (sign-in, sign-up, codes, recovery) and one route per picture found
// under <data>/storage.
inline void install(FakeService& service, const std::filesystem::path& data) {
  auth_routes::install(service, data);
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
