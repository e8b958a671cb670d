#pragma once

#include <memory>

#include "core/data/datasources/database/database.h"
#include "features/study/data/datasources/past_question_local_datasource.h"

// The past-question reads over the shared database. A page request reads the topic, the count
// and the page as one job on the database worker, so overlapping requests finish in the order
// they were made and each count agrees with its page.
class PastQuestionLocalDatasourceImpl : public PastQuestionLocalDatasource {
 public:
  explicit PastQuestionLocalDatasourceImpl(std::shared_ptr<Database> database) : database_(std::move(database)) {}

  const QuestionsTable& qsTable() const { return database_->questions(); }

  QCoro::Task<PastQuestion> getPastQuestions(QString type, int limit, qint64 novelId, int offset, QString search,
                                             QString questionType, qint64 subject, qint64 topic, int examYear) override;
  QCoro::Task<FilterOptions> getFilterOptions(qint64 subjectId) override;
  QCoro::Task<QList<int>> getExamYears() override;

 private:
  std::shared_ptr<Database> database_;
};
