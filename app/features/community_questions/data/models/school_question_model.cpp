/*
 * Reads the service's JSON into the community-question entities. The three payload readers share
 * `listFromJson`, which reads each row through `SchoolQuestionModel::fromJson`; only the full list
 * also carries the filter lists. Values are checked as they are read, including some that are then
 * dropped.
 */
#include "features/community_questions/data/models/school_question_model.h"

#include <charconv>
#include <string>

#include "core/common/dropdown/filter_models.h"

SchoolQuestion SchoolQuestionModel::fromJson(const Json& json) {
  SchoolQuestion question;
  question.questionId = json::required<qint64>(json, "question_id");
  question.title = json::required<QString>(json, "title");
  // The result is dropped on purpose, here and in the similar calls below: they only check that
  // the key is there with the right type. Removing one loosens what counts as a valid question.
  json::required<QString>(json, "description");
  json::required<QString>(json, "url");
  question.datePosted = json::required<QString>(json, "date_posted");
  question.totalAnswers = json::required<qint64>(json, "total_answers");
  json::required<qint64>(json, "category_id");
  json::required<QString>(json, "category_title");
  json::required<qint64>(json, "item_id");
  question.itemTitle = json::required<QString>(json, "item_title");
  json::required<QString>(json, "item_url");
  question.displayName = json::orDefault<QString>(json, "display_name", QString());
  question.userImageUrl = json::orDefault<QString>(json, "user_image_url", QString());
  json::required<bool>(json, "send_notification");
  return question;
}

QList<SchoolQuestion> SchoolQuestionModel::listFromJson(const Json& array) {
  // The type is checked first because the size and the rows below make sense only for an array.
  if (!array.is_array()) json::fail("questions", "list", &array);
  QList<SchoolQuestion> questions;
  questions.reserve(static_cast<qsizetype>(array.size()));
  json::forEachRecord(array, "questions", [&](const Json& row) { questions.push_back(fromJson(row)); });
  return questions;
}

namespace {

// A category id as the service writes it, a decimal key; anything else fails the reply.
qint64 decimalKey(const std::string& key) {
  qint64 id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  // The whole key has to be used up: "12" gives 12, while "12a" stops at the "a" and is refused.
  // An empty key, a leading space or plus sign, and a number too large for 64 bits are refused as
  // well. The message quotes at most 32 characters of the key.
  if (key.empty() || error != std::errc() || end != key.data() + key.size())
    throw JsonError("category key '" + key.substr(0, 32) + "' is not a decimal id");
  return id;
}

}  // namespace

SqData SQDataModel::fromJson(const Json& data) {
  SqData result;
  result.questions = SchoolQuestionModel::listFromJson(json::required<json::Array>(data, "questions"));
  const Json& category = json::required<json::Object>(data, "category");
  for (const auto& [key, title] : json::required<json::Object>(category, "items").items()) {
    // The keys here are ids and not fixed names, so each title is checked by hand, type before
    // length, before it is copied.
    if (!title.is_string()) json::fail(key, "text", &title);
    json::checkLength(key, title);
    Category row;
    row.id = decimalKey(key);
    row.title = QString::fromStdString(title.get<std::string>());
    result.categories.push_back(std::move(row));
  }
  for (const Json& row : json::required<json::Array>(category, "institutions"))
    result.institutions.push_back(InstitutionModel::fromJson(row));
  return result;
}

// Does not look for "category", so a reply without it is accepted.
SqData SQDataModel::ownFromJson(const Json& data) {
  SqData result;
  result.questions = SchoolQuestionModel::listFromJson(json::required<json::Array>(data, "questions"));
  return result;
}

// "found_items" has to be present even when nothing similar was found; it is then an empty array.
SqCreateData SqCreateDataModel::fromJson(const Json& data) {
  return SqCreateData{SchoolQuestionModel::listFromJson(json::required<json::Array>(data, "found_items"))};
}
