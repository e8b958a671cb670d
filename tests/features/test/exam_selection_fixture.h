#pragma once

// A question bank of known shape in a real database file, for the exam draws: each test seeds
// the rows it needs, and reads the drawn questions back through the real local store.

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/database_fixture.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "support/await.h"

namespace bank {

// Subject ids of the static table.
constexpr qint64 maths = 1;
constexpr qint64 english = 2;
constexpr qint64 chemistry = 3;
constexpr qint64 physics = 4;
constexpr qint64 biology = 5;
constexpr qint64 literature = 7;
constexpr qint64 commerce = 9;  // never has a question

constexpr qint64 currentNovel = 1;
constexpr qint64 oldNovel = 2;

// `count` questions alike; `years` are dealt out in turn.
struct Rows {
  qint64 subject;
  int count;
  QString body = QStringLiteral("jamb");
  QList<int> years = {2010, 2011, 2012, 2013, 2014, 2015};
  QString type = QStringLiteral("obj");
  qint64 passage = 0;
  std::optional<qint64> novel;
};

inline Subject subject(qint64 id, std::optional<QString> waecMeta = std::nullopt,
                       std::optional<QString> necoMeta = std::nullopt) {
  SubjectDetails details;
  details.waecMeta = std::move(waecMeta);
  details.necoMeta = std::move(necoMeta);
  return Subject(id, QStringLiteral("Subject %1").arg(id), QStringLiteral("subject-%1").arg(id), QStringLiteral("S"),
                 details);
}

// The usual bank: plenty of every kind for subjects 1 to 4, Biology short in some years,
// Literature small enough that its pools overlap.
inline std::vector<Rows> usualBank() {
  std::vector<Rows> rows;
  for (qint64 id : {maths, chemistry, physics}) {
    // Theory rows first, so the table's own order puts them ahead of the objective ones.
    rows.push_back({id, 8, QStringLiteral("waec"), {2012}, QStringLiteral("theory")});
    rows.push_back({id, 8, QStringLiteral("neco"), {2012}, QStringLiteral("theory")});
    rows.push_back({id, 60});
    rows.push_back({id, 25, QStringLiteral("waec")});
    rows.push_back({id, 25, QStringLiteral("neco")});
    rows.push_back({id, 5, QStringLiteral("post_utme")});
    rows.push_back({id, 3, QStringLiteral("nabteb")});  // a body no filter names
  }
  // English: plain questions, three passages of six questions, novel questions.
  rows.push_back({english, 80});
  rows.push_back({english, 50, QStringLiteral("waec")});
  rows.push_back({english, 4, QStringLiteral("nabteb")});
  rows.push_back({english, 16, QStringLiteral("waec"), {2012}, QStringLiteral("theory")});
  for (qint64 passage : {101, 102, 103})
    rows.push_back({english, 6, QStringLiteral("jamb"), {2013}, QStringLiteral("obj"), passage});
  rows.push_back({english, 6, QStringLiteral("jamb"), {2014}, QStringLiteral("obj"), 0, currentNovel});
  rows.push_back({english, 6, QStringLiteral("jamb"), {2014}, QStringLiteral("obj"), 0, oldNovel});
  // Biology: 3 questions each in 2012 and 2015, more in 2011 and 2014.
  rows.push_back({biology, 6, QStringLiteral("jamb"), {2012, 2015}});
  rows.push_back({biology, 10, QStringLiteral("jamb"), {2011}});
  rows.push_back({biology, 10, QStringLiteral("jamb"), {2014}});
  // Literature: 4 plain questions and one passage of 6; the JAMB practice paper needs all 10.
  rows.push_back({literature, 4});
  rows.push_back({literature, 6, QStringLiteral("jamb"), {2013}, QStringLiteral("obj"), 104});
  rows.push_back({literature, 3, QStringLiteral("jamb"), {2013}, QStringLiteral("obj"), 0, oldNovel});
  return rows;
}

class SelectionTest : public DatabaseTest {
 protected:
  std::shared_ptr<Database> shared() {
    if (!shared_) shared_ = std::make_shared<Database>(connect(path()));
    return shared_;
  }
  LocalQuestionDatasourceImpl& store() {
    if (!store_) store_ = std::make_unique<LocalQuestionDatasourceImpl>(shared());
    return *store_;
  }

  // Writes the rows (ids from 1 in order), the passages they name and the two novels.
  void seed(const std::vector<Rows>& rows) {
    std::vector<QuestionsCompanion> questions;
    QSet<qint64> passages;
    qint64 id = 0;
    for (const Rows& group : rows) {
      for (int i = 0; i < group.count; ++i) {
        QuestionsCompanion record = questionRecord(++id, group.subject, group.type);
        record.examBody = group.body;
        record.examYear = group.years[i % group.years.size()];
        record.refId = group.passage;
        if (group.novel) record.novelId = std::optional<qint64>(*group.novel);
        questions.push_back(record);
        if (group.passage != 0) passages.insert(group.passage);
      }
    }
    awaitTask(shared()->batch([&](Batch& batch) {
      const Database& db = *shared();
      batch.insertAll(db.questions(), questions);
      for (qint64 passage : passages) {
        batch.insert(
            db.questionRef(),
            QuestionRefCompanion{.id = passage, .content = QStringLiteral("Passage %1").arg(passage), .updatedAt = 1});
      }
      for (auto [novel, current] : {std::pair{currentNovel, true}, std::pair{oldNovel, false}}) {
        batch.insert(db.novels(), NovelsCompanion{.id = novel,
                                                  .title = QStringLiteral("Novel %1").arg(novel),
                                                  .description = QString(),
                                                  .isCurrent = current,
                                                  .image = QString(),
                                                  .updatedAt = 1});
      }
    }));
  }

  static QSet<qint64> idsOf(const QList<QuestionEntity>& questions) {
    QSet<qint64> ids;
    for (const QuestionEntity& question : questions) ids.insert(question.questionId);
    return ids;
  }
  static int countIf(const QList<QuestionEntity>& questions, auto predicate) {
    return static_cast<int>(std::count_if(questions.begin(), questions.end(), predicate));
  }

  std::shared_ptr<Database> shared_;
  std::unique_ptr<LocalQuestionDatasourceImpl> store_;
};

}  // namespace bank
