#pragma once

#include <QCoroTask>
#include <memory>

class Database;

// The local mark of an exam log that reached the online ranking.
class LocalResultDatasource {
 public:
  virtual ~LocalResultDatasource() = default;
  // Sets is_submitted_online on that exam_log row and nothing else; raises
  // ServerException("Unknown Error", 400) when the write fails.
  virtual QCoro::Task<> setOnline(qint64 logId) = 0;
};

// The mark over the shared database.
class LocalResultDatasourceImpl : public LocalResultDatasource {
 public:
  explicit LocalResultDatasourceImpl(std::shared_ptr<Database> database) : database_(std::move(database)) {}
  QCoro::Task<> setOnline(qint64 logId) override;

 private:
  std::shared_ptr<Database> database_;
};
