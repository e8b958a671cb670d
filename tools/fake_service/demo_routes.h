#pragma once

// The demo service's members, their profiles, pictures, course pages and syllabuses: a member signs in only with
// the member's password (anything else gets the service's refusal, so a refused sign-in can be tried
// by hand), the pictures of <data>/storage are served under "/storage/", and brochure_routes.h
// serves the course pages and syllabuses.

#include <nlohmann/json.hpp>

#include <algorithm>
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

inline const std::string kProfilePath = "/api/members/v2/profile";

// A member's profile bundle by "user_id": the demo member's from <data>/GET/api/members/v2/profile.json
// (also when none is named), a second member's ("tunde", 72) made from it, a member who signed up
// here gets the demo bundle under that member's own id, names and address, without a member part
// until the profile is saved, as the service answers; anything but an id is refused.
inline FakeReply memberProfile(const std::filesystem::path& data, const RecordedRequest& request,
                               const std::shared_ptr<auth_routes::Members>& members = nullptr) {
  auto text = fileText(data / "GET" / (kProfilePath.substr(1) + ".json"));
  if (!text) return FakeReply::json(200, R"({"status":0,"message":"Profile not found"})");
  const std::string who = request.queryValue("user_id").value_or("70");
  if (who == "70") {
    if (!members) return FakeReply::json(200, *text);
    // What the member saved of the profile shows in it.
    auto bundle = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!bundle.is_object() || !bundle.contains("data")) return FakeReply::json(200, *text);
    members->showSaved(bundle["data"]["user"], 70);
    return FakeReply::json(200, bundle.dump());
  }
  const bool isId = !who.empty() && who.size() < 10 &&
                    std::all_of(who.begin(), who.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!isId || who.front() == '0') return FakeReply::json(200, R"({"status":0,"message":"Member not found"})");
  auto bundle = nlohmann::ordered_json::parse(*text);
  auto& user = bundle["data"]["user"];
  if (who != "72") {
    const long long id = std::stoll(who);
    user["id"] = id;
    user["user_id"] = id;
    if (user["member"].is_object()) user["member"]["user_id"] = id;
    if (members && members->describeNew(user, id)) members->showSaved(user, id);
    return FakeReply::json(200, bundle.dump());
  }
  const nlohmann::ordered_json changes = {{"id", 8},
                                          {"user_id", 72},
                                          {"first_name", "Tunde"},
                                          {"last_name", "Bello"},
                                          {"display_name", "Tunde Bello"},
                                          {"username", "tunde"},
                                          {"slug", "tunde-bello"},
                                          {"email", "tunde@example.com"},
                                          {"phone", "8098765432"},
                                          {"about_me", "Chemistry and football."},
                                          {"gender", "male"},
                                          {"dept", "Chemistry"},
                                          {"institution_id", 5},
                                          {"schooling_status_id", 1},
                                          {"image", nullptr},
                                          {"image_url", nullptr},
                                          {"institution", {{"id", 5}, {"title", "University of Ibadan"}}}};
  for (auto it = changes.begin(); it != changes.end(); ++it) user[it.key()] = it.value();
  user["member"]["user_id"] = 72;
  user["member"]["dept"] = "Chemistry";
  user["member"]["institution_id"] = 5;
  bundle["data"]["follower"] = 3;
  bundle["data"]["following"] = 0;
  return FakeReply::json(200, bundle.dump());
}

// Installs the member routes (sign-in, sign-up, codes, recovery), the text pages, and one route per
// picture found under <data>/storage. Answers the members, for the routes that serve a profile.
inline std::shared_ptr<auth_routes::Members> install(FakeService& service, const std::filesystem::path& data) {
  std::shared_ptr<auth_routes::Members> members = auth_routes::install(service, data);
  brochure_routes::install(service, data);
  service.handle("GET", kProfilePath,
                 [data, members](const RecordedRequest& request) { return memberProfile(data, request, members); });
  service.handlePrefix("GET", kPagesPrefix,
                       [data](const RecordedRequest& request) { return servicePage(data, request.path); });
  const std::filesystem::path storage = data / "storage";
  std::error_code error;
  if (!std::filesystem::is_directory(storage, error)) return members;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(storage, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    auto bytes = fileText(entry.path());
    if (!bytes) continue;
    const std::string path = "/storage/" + entry.path().lexically_relative(storage).generic_string();
    service.on("GET", path, FakeReply::text(200, std::move(*bytes), "image/png"));
  }
  return members;
}

}  // namespace demo_routes
