/*
 * Reads two JSON files once, at install time, and registers replies built from them. Course pages
 * are rendered in advance as fixed replies, one path per course, while syllabuses get a handler
 * that picks a text on each request. Both kinds of page travel as an HTML string inside a JSON
 * envelope. A file that can't be read or parsed just leaves its routes out, so the two halves are
 * independent.
 */
#pragma once

// The demo service's course pages and syllabuses. The brochure itself is a data file
// (<data>/GET/api/classroom/brochure.json); each of its courses gets an invented page, and each
// subject of the demo bank its JAMB or WAEC syllabus as the "exam_type" query asks (WAEC for any
// other), with the service's refusal for a subject without one.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/fake_service.h"

namespace brochure_routes {

// Gives null for a file that can't be opened and a discarded value for malformed JSON, because the
// last argument turns parse exceptions off. Neither is an object or an array, so callers test the
// type before using the result.
inline nlohmann::ordered_json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return nullptr;
  return nlohmann::ordered_json::parse(in, nullptr, false);
}

// Building the envelope as JSON lets `dump` escape the quotes and line breaks in the markup.
inline std::string htmlReply(const std::string& html) {
  return nlohmann::ordered_json{{"status", 1}, {"message", "OK"}, {"data", {{"html", html}}}}.dump();
}

inline std::string coursePage(const std::string& title, const std::string& faculty, const std::string& category) {
  const std::string name = title.empty() ? "This course" : title;
  return "<h1>" + name + "</h1><p>Offered in the faculty of " + faculty + " (" + category +
         ").</p><h2>UTME subjects</h2><ul><li>Use of English</li><li>Mathematics</li><li>Any two relevant "
         "subjects</li></ul><h2>O'Level requirements</h2><p>Five credit passes at not more than two sittings, "
         "including English Language and Mathematics.</p><h2>Direct Entry</h2><p>Two A-level passes in relevant "
         "subjects. See <a href=\"https://www.example.com/admissions\">the admissions page</a>.</p>";
}

inline void install(FakeService& service, const std::filesystem::path& data) {
  const auto brochure = readJson(data / "GET" / "api" / "classroom" / "brochure.json");
  if (brochure.is_object()) {
    for (const auto& [category, faculties] : brochure["data"]["category_faculties"].items()) {
      for (const auto& faculty : faculties) {
        for (const auto& course : faculty["courses"]) {
          // The path is built from the category key and the two numeric ids: category "science",
          // faculty 3 and course 7 end in "/science/3/7".
          const std::string path = "/api/classroom/course_brochure_html/" + category + "/" +
                                   std::to_string(faculty["id"].get<long long>()) + "/" +
                                   std::to_string(course["id"].get<long long>());
          // A course without a title yields an empty string here, which `coursePage` replaces with
          // "This course".
          const std::string title = course.value("title", "");
          service.on("GET", path,
                     FakeReply::json(200, htmlReply(coursePage(title, faculty["title"].get<std::string>(), category))));
        }
      }
    }
  }
  const auto subjects = readJson(data / "question_bank" / "subjects.json");
  // The course pages registered above stay in place when there is no subject list.
  if (!subjects.is_array()) return;
  for (const auto& subject : subjects) {
    // A missing syllabus becomes a null value, which the handler recognises by its not being a
    // string.
    const nlohmann::ordered_json jamb = subject.value("jamb_syllabus", nlohmann::ordered_json());
    const nlohmann::ordered_json waec = subject.value("waec_syllabus", nlohmann::ordered_json());
    service.handle("GET", "/api/classroom/subject_syllabus_html/" + std::to_string(subject["id"].get<long long>()),
                   [jamb, waec](const RecordedRequest& request) {
                     const nlohmann::ordered_json& text = request.queryValue("exam_type") == "jamb" ? jamb : waec;
                     // The refusal is still HTTP 200; only "status" 0 in the body tells it from a
                     // page.
                     if (!text.is_string())
                       return FakeReply::json(200, R"({"status":0,"message":"No syllabus for this subject yet"})");
                     return FakeReply::json(200, htmlReply(text.get<std::string>()));
                   });
  }
}

}  // namespace brochure_routes
