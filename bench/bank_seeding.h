#pragma once

// Writing a synthetic question bank into a benchmark's database file through the typed layer, as a
// download stores it: the rows of the questions and the passages, the questions page by page.

#include <QCoroTask>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/data/datasources/database/database.h"
#include "fake_service/question_bank_routes.h"

namespace bank_seeding {

// A text field of a question object; null and other non-texts read as empty.
inline QString text(const nlohmann::ordered_json& json, const char* key) {
  const auto& value = json.at(key);
  return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// The row of a question object, under its own "id" or under `id`.
inline QuestionsCompanion record(const nlohmann::ordered_json& q, std::optional<qint64> id = std::nullopt) {
  const qint64 key = id ? *id : q.at("id").get<qint64>();
  return QuestionsCompanion{.id = key,
                            .questionId = key,
                            .catId = q.at("cat_id").get<qint64>(),
                            .refId = q.at("ref_id").get<qint64>(),
                            .examBody = text(q, "exam_body"),
                            .examYear = q.at("exam_year").get<qint64>(),
                            .question = text(q, "question"),
                            .optionA = text(q, "option_a"),
                            .optionB = text(q, "option_b"),
                            .optionC = text(q, "option_c"),
                            .optionD = text(q, "option_d"),
                            .optionE = text(q, "option_e"),
                            .correctAnswer = text(q, "correct_answer"),
                            .photo = text(q, "photo"),
                            .explanation = text(q, "explanation"),
                            .isHidden = false,
                            .type = text(q, "type"),
                            .editorImages = text(q, "editor_images"),
                            .dateAdded = q.at("date_added").get<qint64>(),
                            .dateUpdated = q.at("date_updated").get<qint64>()};
}

// The bank's passages, into a transaction the caller has open (it may add rows of its own).
inline void insertPassages(const Database& database, Batch& batch, const DemoQuestionBank& bank) {
  for (const auto& passage : bank.passages) {
    batch.insert(database.questionRef(), QuestionRefCompanion{.id = passage.at("id").get<qint64>(),
                                                              .content = text(passage, "content"),
                                                              .updatedAt = passage.at("update_date").get<qint64>()});
  }
}

// The bank's questions under their own ids, `pageSize` to a transaction; `seen` is shown each row
// before its page is written.
inline void storeQuestions(const Database& database, const DemoQuestionBank& bank, std::size_t pageSize,
                           const std::function<void(const QuestionsCompanion&)>& seen = {}) {
  for (std::size_t first = 0; first < bank.questions.size(); first += pageSize) {
    std::vector<QuestionsCompanion> page;
    for (std::size_t i = first; i < std::min(first + pageSize, bank.questions.size()); ++i) {
      page.push_back(record(bank.questions[i]));
      if (seen) seen(page.back());
    }
    QCoro::waitFor(database.batch([&](Batch& batch) { batch.insertAll(database.questions(), page); }));
  }
}

}  // namespace bank_seeding
