#pragma once

#include <QString>
#include <functional>

#include "core/data/datasources/database/sql_executor.h"
#include "core/data/datasources/tables/table_info.h"

// The statements the schema steps use, run on the opening connection.
class Migrator {
 public:
  explicit Migrator(SqlExecutor& executor) : executor_(executor) {}

  // CREATE TABLE IF NOT EXISTS / CREATE VIEW IF NOT EXISTS with the current definitions.
  void create(const SchemaEntity& entity);
  void dropTable(const QString& table);
  // Answers from PRAGMA table_info; a missing table has no columns.
  bool columnExists(const QString& table, const QString& column);
  void addColumn(const QString& table, const GeneratedColumn& column);
  void addColumnIfMissing(const QString& table, const GeneratedColumn& column);

 private:
  SqlExecutor& executor_;
};

// The create step (a new file) and the upgrade step (an older or newer file) of the schema.
struct MigrationStrategy {
  std::function<void(Migrator&)> onCreate;
  std::function<void(Migrator&, int from, int to)> onUpgrade;
};
