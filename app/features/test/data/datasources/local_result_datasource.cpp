/*
 * Marks one exam log row as submitted online, turning whatever the update throws into a single
 * ServerException.
 */
#include "features/test/data/datasources/local_result_datasource.h"

#include "core/data/datasources/database/database.h"
#include "core/error/server_exception.h"

QCoro::Task<> LocalResultDatasourceImpl::setOnline(qint64 logId) {
  // This copy keeps the database alive while the coroutine is suspended, even if the datasource is
  // destroyed meanwhile.
  std::shared_ptr<Database> database = database_;
  bool failed = false;
  try {
    ExamLogCompanion record{.isSubmittedOnline = std::optional<bool>(true)};
    SqlExpression where = SqlExpression::custom(QStringLiteral("\"id\" = ?"), {SqlValue(logId)});
    co_await database->update(database->examLog(), record, std::move(where));
  } catch (...) {
    failed = true;
  }
  if (failed) throw ServerException(QStringLiteral("Unknown Error"), 400);
}
