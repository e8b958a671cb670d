#pragma once

// The past questions over real parts: a seeded (or the demo) bank in a SQLite file in a temporary
// folder, the fake service on loopback, and the real sources, repository, use cases and holder on top.

#include <QString>
#include <memory>
#include <vector>

#include "features/study/data/datasources/past_question_local_datasource_impl.h"
#include "features/study/data/datasources/past_question_remote_datasource_impl.h"
#include "features/study/data/repositories/past_question_repository_impl.h"
#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/test/question_bank_fixture.h"

// One stored question; the rest of its columns take plain values.
struct SeedQuestion {
  qint64 id = 0;
  qint64 subject = 1;
  QString examBody = QStringLiteral("jamb");
  int year = 2015;
  QString text;
  QString type = QStringLiteral("obj");
  qint64 refId = 0;
  qint64 novelId = 0;  // 0: none
};

// On the question bank's fixture, which can also store the demo bank as a download would.
struct PastQuestionFixture : QuestionBankFixture {
  std::shared_ptr<PastQuestionRepositoryImpl> pastRepository =
      std::make_shared<PastQuestionRepositoryImpl>(std::make_shared<PastQuestionLocalDatasourceImpl>(database),
                                                   std::make_shared<PastQuestionRemoteDatasourceImpl>());
  std::shared_ptr<PastQuestionsCubit> cubit = std::make_shared<PastQuestionsCubit>(
      std::make_shared<GetFilterOptions>(pastRepository), std::make_shared<GetPastQuestions>(pastRepository),
      std::make_shared<GetVideoFilters>(pastRepository), std::make_shared<GetPastQuestionsVideos>(pastRepository));

  void sql(const QString& statement, std::vector<SqlValue> args = {}) {
    awaitTask(database->customStatement(statement, std::move(args)));
  }
  void insert(const SeedQuestion& q) {
    sql(QStringLiteral("INSERT INTO questions (id, question_id, cat_id, ref_id, exam_body, exam_year, question, "
                       "option_a, option_b, option_c, option_d, option_e, correct_answer, photo, explanation, "
                       "is_hidden, type, editor_images, date_added, date_updated, novel_id) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 'A', 'B', 'C', 'D', '', 'a', '', '', 0, ?, '', 0, 0, ?)"),
        {q.id, q.id, q.subject, q.refId, q.examBody, qint64(q.year),
         q.text.isEmpty() ? QStringLiteral("Question %1").arg(q.id) : q.text, q.type,
         q.novelId ? SqlValue(q.novelId) : SqlValue(nullptr)});
  }
  void insertTopic(qint64 id, qint64 subject, const QString& title, const QString& questionIds) {
    sql(QStringLiteral("INSERT INTO topics (id, title, slug, subject_id, parent_id, question_ids, content, "
                       "has_content) VALUES (?, ?, 'slug', ?, 0, ?, NULL, 0)"),
        {id, title, subject, questionIds});
  }
  void insertPassage(qint64 id, const QString& content) {
    sql(QStringLiteral("INSERT INTO question_ref (id, content, updated_at) VALUES (?, ?, 0)"), {id, content});
  }
  void insertNovel(qint64 id, const QString& title) {
    sql(QStringLiteral(
            "INSERT INTO novels (id, title, description, is_current, image, updated_at) VALUES (?, ?, '', 1, '', 0)"),
        {id, title});
  }

  const PastQuestionsInitial* pastState() const { return std::get_if<PastQuestionsInitial>(&cubit->state()); }
  PastQuestionStatus request(PastQuestionParams params) { return awaitTask(cubit->getPastQuestions(params)); }
};

inline QList<qint64> idsOf(const QList<QuestionEntity>& questions) {
  QList<qint64> ids;
  for (const QuestionEntity& q : questions) ids.append(q.id);
  return ids;
}
