#pragma once

// The result-upload endpoint of the fake service: it accepts a finished exam only in the form the
// real service reads (members in order, three of them JSON texts of their own) from a member with
// a token, and answers as the service does. The bodies stay in the service's request record.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_service.h"

namespace exam_result_route {

inline const std::string kPath = "/api/classroom/exam-completed";

// What is wrong with an upload body; none when the service would take it.
inline std::optional<std::string> problemWith(const std::string& body) {
  using Json = nlohmann::ordered_json;
  const Json json = Json::parse(body, nullptr, false);
  if (!json.is_object()) return "The body must be a JSON object.";
  struct Member {
    const char* name;
    bool text;  // a JSON string, else a whole number
  };
  const std::vector<Member> members = {{"attempted_questions", true}, {"duration", true},          {"mode", true},
                                       {"simulator", true},           {"subject_questions", true}, {"subjects", true},
                                       {"time_spent", false},         {"exam_date", false},        {"source", true}};
  if (json.size() != members.size()) return "The body must have exactly the upload's members.";
  auto it = json.begin();
  for (const Member& member : members) {
    if (it.key() != member.name) return std::string("Expected the member ") + member.name + " here.";
    if (member.text ? !it->is_string() : !it->is_number_integer())
      return std::string("The member ") + member.name + (member.text ? " must be a string." : " must be a number.");
    ++it;
  }
  const std::string duration = json["duration"].get<std::string>();
  if (duration.empty() || duration.find_first_not_of("0123456789") != std::string::npos)
    return "The duration must be decimal digits.";
  const Json attempted = Json::parse(json["attempted_questions"].get<std::string>(), nullptr, false);
  if (!attempted.is_object()) return "attempted_questions must hold a JSON object.";
  for (const auto& [id, entry] : attempted.items()) {
    if (!entry.is_object() || !entry.contains("answer") || !entry.contains("time_spent") ||
        !entry["answer"].is_string() || !entry["time_spent"].is_string())
      return "Each attempted question needs a text answer and time_spent.";
  }
  const Json subjectQuestions = Json::parse(json["subject_questions"].get<std::string>(), nullptr, false);
  if (!subjectQuestions.is_array()) return "subject_questions must hold a JSON array.";
  for (const Json& entry : subjectQuestions) {
    if (!entry.is_object() || entry.size() != 1 || !entry.begin()->is_array())
      return "Each subject entry must map one subject id to its question ids.";
    for (const Json& id : *entry.begin())
      if (!id.is_number_integer()) return "Question ids must be numbers.";
  }
  const Json subjects = Json::parse(json["subjects"].get<std::string>(), nullptr, false);
  if (!subjects.is_array()) return "subjects must hold a JSON array.";
  for (const Json& id : subjects)
    if (!id.is_string()) return "Subject ids must be strings.";
  return std::nullopt;
}

// The reply to one upload: 401 without a member's token, 422 with the problem, else 200.
inline FakeReply reply(const RecordedRequest& request) {
  using Json = nlohmann::ordered_json;
  const std::string authorization = request.header("Authorization").value_or("");
  if (authorization.rfind("Bearer ", 0) != 0 || authorization == "Bearer null" || authorization == "Bearer ")
    return FakeReply::json(401, Json{{"message", "Unauthenticated."}}.dump());
  if (auto problem = problemWith(request.body)) return FakeReply::json(422, Json{{"message", *problem}}.dump());
  return FakeReply::json(200, Json{{"status", 1}, {"message", "Exam result saved"}}.dump());
}

// Installs the endpoint on `service`.
inline void install(FakeService& service) {
  service.handle("POST", kPath, [](const RecordedRequest& r) { return reply(r); });
}

}  // namespace exam_result_route
