#pragma once

#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/datasources/database/batch.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/migrator.h"
#include "core/data/datasources/database/select_query.h"
#include "core/data/datasources/database/sql_executor.h"
#include "core/data/datasources/tables/chapters_table.h"
#include "core/data/datasources/tables/course_table.h"
#include "core/data/datasources/tables/exam_log_table.h"
#include "core/data/datasources/tables/exam_subject_log_table.h"
#include "core/data/datasources/tables/faculty_table.h"
#include "core/data/datasources/tables/novels_table.h"
#include "core/data/datasources/tables/question_ref_table.h"
#include "core/data/datasources/tables/questions_table.h"
#include "core/data/datasources/tables/questions_view_view.h"
#include "core/data/datasources/tables/saved_questions_table.h"
#include "core/data/datasources/tables/shop_item_table.h"
#include "core/data/datasources/tables/shop_item_view_view.h"
#include "core/data/datasources/tables/subject_table.h"
#include "core/data/datasources/tables/system_users_table.h"
#include "core/data/datasources/tables/topics_table.h"

// The local database: one connection (from `connect`) with its worker, the fifteen table and
// view descriptions, the schema steps, and the typed reads and writes every feature uses.
// Every operation is awaited on the caller's thread and runs on the worker in issue order.
class Database {
 public:
  static constexpr int schemaVersion = 18;

  explicit Database(std::shared_ptr<DatabaseConnection> connection);

  // Each description is made on first use and the same object is returned afterwards.
  const ShopItemTable& shopItem() const;
  const QuestionsTable& questions() const;
  const ExamLogTable& examLog() const;
  const ExamSubjectLogTable& examSubjectLog() const;
  const NovelsTable& novels() const;
  const ChaptersTable& chapters() const;
  const QuestionRefTable& questionRef() const;
  const TopicsTable& topics() const;
  const SavedQuestionsTable& savedQuestions() const;
  const SystemUsersTable& systemUsers() const;
  const SubjectTable& subject() const;
  const FacultyTable& faculty() const;
  const CourseTable& course() const;
  const ShopItemViewView& shopItemView() const;
  const QuestionsViewView& questionsView() const;
  // The fifteen entities in creation order.
  std::vector<const SchemaEntity*> allSchemaEntities() const;

  // Create step for a new file; upgrade step for any other version but 18.
  MigrationStrategy migration() const;

  // Deletes every shop_item row; answers the number deleted.
  QCoro::Task<qint64> deleteAll() const;
  // Every shop_item row, in SQLite's order.
  QCoro::Task<std::vector<ShopItemData>> getData() const;
  // Deletes every topics row; answers the number deleted.
  QCoro::Task<qint64> deleteAllTopics() const;

  template <class Table>
  Select<Table> select(const Table& table, bool distinct = false) const {
    return Select<Table>(connection_, table, distinct);
  }
  // A selection of expressions only (counts, sums), over one table.
  template <class Table>
  SelectQuery selectOnly(const Table& table, bool distinct = false) const {
    return SelectQuery(connection_, table.fromClause(), distinct);
  }

  // Answers the new row's id.
  template <class Table>
  QCoro::Task<qint64> insert(const Table& table, const typename Table::CompanionType& companion,
                             InsertMode mode = InsertMode::insert) const {
    return composeAndRun(
        connection_, [=] { return StatementComposer::insert(table, companion, mode); },
        [](SqlExecutor& executor, const SqlStatement& statement) { return executor.insert(statement); });
  }
  // Inserts, or on a key conflict sets the given columns and keeps the others; answers the row id.
  template <class Table>
  QCoro::Task<qint64> insertOnConflictUpdate(const Table& table, const typename Table::CompanionType& companion) const {
    return composeAndRun(
        connection_, [=] { return StatementComposer::insertOnConflictUpdate(table, companion); },
        [](SqlExecutor& executor, const SqlStatement& statement) { return executor.insert(statement); });
  }
  // Answers the number of rows changed; 0, without a statement, when the record gives no value.
  template <class Table>
  QCoro::Task<qint64> update(const Table& table, const typename Table::CompanionType& companion,
                             std::optional<SqlExpression> where) const {
    return composeAndRun(
        connection_, [=] { return StatementComposer::update(table, companion, where); },
        [](SqlExecutor& executor, const std::optional<SqlStatement>& statement) {
          return statement ? executor.execute(*statement) : qint64(0);
        });
  }
  // Answers the number of rows deleted.
  template <class Table>
  QCoro::Task<qint64> deleteWhere(const Table& table, std::optional<SqlExpression> where) const {
    return composeAndRun(
        connection_, [=] { return StatementComposer::deleteWhere(table, where); },
        [](SqlExecutor& executor, const SqlStatement& statement) { return executor.execute(statement); });
  }

  // Fills a batch on the caller's thread and runs it in one transaction on the worker.
  QCoro::Task<void> batch(std::function<void(Batch&)> fill) const;

  // Runs `work` on the worker inside one transaction (insert, read the new id, insert dependent
  // rows...). It must touch only the executor and values it owns.
  template <class Work>
  QCoro::Task<std::invoke_result_t<Work&, SqlExecutor&>> transaction(Work work) const {
    using Result = std::invoke_result_t<Work&, SqlExecutor&>;
    return runOnWorker<Result>(
        connection_, [work](SqlExecutor& executor) mutable -> Result { return executor.inTransaction(work); });
  }

  // Our own SQL with bound values: a statement that returns no rows (answers the rows changed) ...
  QCoro::Task<qint64> customStatement(QString sql, std::vector<SqlValue> args = {}) const;
  // ... and a selection.
  QCoro::Task<std::vector<SqlRow>> customSelect(QString sql, std::vector<SqlValue> args = {}) const;

  const std::shared_ptr<DatabaseConnection>& connection() const { return connection_; }

 private:
  // Composition (and validation) errors surface through the returned task like the worker's own.
  template <class Compose, class Run>
  static QCoro::Task<qint64> composeAndRun(std::shared_ptr<DatabaseConnection> connection, Compose compose, Run run) {
    std::function<qint64(SqlExecutor&)> job = bindStatement(compose(), run);
    co_return co_await runOnWorker<qint64>(std::move(connection), std::move(job));
  }
  // Builds the worker job outside the coroutine body: g++ 12 mishandles a lambda that moves a
  // coroutine local into its capture (the local is then destroyed twice).
  template <class Statement, class Run>
  static std::function<qint64(SqlExecutor&)> bindStatement(Statement statement, Run run) {
    return [statement = std::move(statement), run](SqlExecutor& executor) { return run(executor, statement); };
  }

  std::shared_ptr<DatabaseConnection> connection_;
  mutable std::optional<ShopItemTable> shopItem_;
  mutable std::optional<QuestionsTable> questions_;
  mutable std::optional<ExamLogTable> examLog_;
  mutable std::optional<ExamSubjectLogTable> examSubjectLog_;
  mutable std::optional<NovelsTable> novels_;
  mutable std::optional<ChaptersTable> chapters_;
  mutable std::optional<QuestionRefTable> questionRef_;
  mutable std::optional<TopicsTable> topics_;
  mutable std::optional<SavedQuestionsTable> savedQuestions_;
  mutable std::optional<SystemUsersTable> systemUsers_;
  mutable std::optional<SubjectTable> subject_;
  mutable std::optional<FacultyTable> faculty_;
  mutable std::optional<CourseTable> course_;
  mutable std::optional<ShopItemViewView> shopItemView_;
  mutable std::optional<QuestionsViewView> questionsView_;
};
