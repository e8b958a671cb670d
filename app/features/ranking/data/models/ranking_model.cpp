/*
 * Turns ranking and exam-history replies into entities and checks their shape on the way. Fields
 * that no entity keeps are still read, with the value dropped, so a reply that breaks the expected
 * format is refused as a whole. ExamLogsModel leads the history path, down through each record to
 * its exam.
 */
#include "features/ranking/data/models/ranking_model.h"

Ranking RankingModel::fromJson(const Json& json) {
  Ranking row;
  row.username = json::orDefault<QString>(json, "username", QString());
  row.photo = json::orDefault<QString>(json, "photo", QString());
  // Points, time and exam count must be present, while names, photo and the other texts fall back
  // to empty and the id to 0.
  row.points = json::required<double>(json, "points");
  row.jambScore = json::orDefault<QString>(json, "jamb_score", QString());
  row.timeAdv = json::required<qint64>(json, "time_adv");
  row.examCount = json::required<qint64>(json, "exam_count");
  row.id = json::orDefault<qint64>(json, "id", qint64{0});
  row.simulator = json::orDefault<QString>(json, "simulator", QString());
  return row;
}

// Checks only and returns nothing. The neighbouring page links may be null, as on a first or last
// page; the other fields are required.
void PaginationInfo::validate(const Json& json) {
  json::required<qint64>(json, "current_page");
  for (const char* key : {"first_page_url", "last_page_url", "path"}) json::required<QString>(json, key);
  for (const char* key : {"from", "last_page", "per_page", "to", "total"}) json::required<qint64>(json, key);
  for (const char* key : {"next_page_url", "prev_page_url"}) json::nullable<QString>(json, key);
}

void WeekExam::validate(const Json& json) {
  json::required<QString>(json, "exam_week");
  json::required<QString>(json, "mode");
}

Exam ExamModel::fromJson(const Json& json) {
  Exam exam;
  exam.id = json::required<qint64>(json, "id");
  // From here to the best exam id the values are checked and dropped; only id and simulator reach
  // the entity.
  json::required<qint64>(json, "user_id");
  json::required<QString>(json, "exam_week");
  json::orDefault<QString>(json, "mode", QString());
  json::required<double>(json, "kelvora_points");
  json::required<qint64>(json, "best_exam_id");
  // An exam without a simulator counts as "CBT", unlike a ranking row, where it stays empty.
  exam.simulator = json::orDefault<QString>(json, "simulator", QStringLiteral("CBT"));
  return exam;
}

ExamData ExamDataModel::fromJson(const Json& json) {
  ExamData record;
  record.id = json::required<qint64>(json, "id");
  json::required<qint64>(json, "exam_id");
  for (const Json& subject : json::required<json::Array>(json, "subjects")) {
    // The array check says nothing about its elements, so each one is tested before it is read as
    // text.
    if (!subject.is_string()) json::fail("subjects", "text", &subject);
    record.subjects.push_back(QString::fromStdString(subject.get<std::string>()));
  }
  for (const char* key : {"total_duration", "time_spent", "time_adv"}) json::required<qint64>(json, key);
  record.examDate = json::required<qint64>(json, "exam_date");
  // Both scores are read as text, so a bare number does not count as a score here.
  record.score = json::required<QString>(json, "score");
  record.jambScore = json::required<QString>(json, "jamb_score");
  record.exam = ExamModel::fromJson(json::required<json::Object>(json, "exam"));
  return record;
}

ExamLogs ExamLogsModel::fromJson(const Json& json) {
  ExamLogs logs;
  const Json& page = json::required<json::Object>(json, "exam_logs");
  // The paging fields sit beside "data" in the same object, so it is checked before its records
  // are read.
  PaginationInfo::validate(page);
  for (const Json& record : json::required<json::Array>(page, "data"))
    logs.data.push_back(ExamDataModel::fromJson(record));
  WeekExam::validate(json::required<json::Object>(json, "week_exam"));
  for (const char* key : {"total_jamb", "total_custom", "total"}) json::required<qint64>(json, key);
  // Averages may be null, whereas the totals above must be whole numbers.
  for (const char* key : {"total_avg", "total_custom_avg", "total_jamb_avg"}) json::nullable<double>(json, key);
  return logs;
}
