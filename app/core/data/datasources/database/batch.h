/*
 * Collects composed statements in call order, so that a later one can rely on the effects of an
 * earlier one. Plain inserts pass through append, which folds a run of the same statement into one
 * entry with a repeat count; the other kinds are pushed as they come. The filled list is then
 * moved out once and handed to the worker.
 */
#pragma once

#include <iterator>
#include <vector>

#include "core/data/datasources/database/statement_composer.h"

// Statements gathered on the caller's thread (and validated there) to run on the worker
// inside one transaction: all of them stay applied, or none.
class Batch {
 public:
  template <class Table>
  void insert(const Table& table, const typename Table::CompanionType& companion,
              InsertMode mode = InsertMode::insert) {
    append(StatementComposer::insert(table, companion, mode));
  }
  template <class Table>
  void insertAll(const Table& table, const std::vector<typename Table::CompanionType>& companions,
                 InsertMode mode = InsertMode::insert) {
    for (const auto& companion : companions) insert(table, companion, mode);
  }
  template <class Table>
  void insertOnConflictUpdate(const Table& table, const typename Table::CompanionType& companion) {
    statements_.push_back(StatementComposer::insertOnConflictUpdate(table, companion));
  }
  template <class Table>
  void update(const Table& table, const typename Table::CompanionType& companion,
              const std::optional<SqlExpression>& where) {
    // The composer may answer with no statement, and then nothing is queued.
    if (auto statement = StatementComposer::update(table, companion, where))
      statements_.push_back(std::move(*statement));
  }
  template <class Table>
  void deleteWhere(const Table& table, const std::optional<SqlExpression>& where) {
    statements_.push_back(StatementComposer::deleteWhere(table, where));
  }
  void customStatement(QString sql, std::vector<SqlValue> args = {}) {
    statements_.push_back({std::move(sql), std::move(args)});
  }

  const std::vector<SqlStatement>& statements() const { return statements_; }
  // Call this last: the list is moved out, not copied.
  std::vector<SqlStatement> takeStatements() { return std::move(statements_); }

 private:
  // Consecutive runs of one statement text become one repeated statement, so a page of rows
  // travels as one block of values.
  void append(SqlStatement statement) {
    if (!statements_.empty()) {
      SqlStatement& last = statements_.back();
      // Compares the text's buffer address, not its characters: equal text in another buffer
      // merely starts a new entry. The size check keeps rows even: three rows of 5 values hold 15,
      // so a fourth must bring 5.
      if (last.sql.constData() == statement.sql.constData() && last.sql.size() == statement.sql.size() &&
          last.args.size() == last.repeat * statement.args.size()) {
        // Room for 64 rows is set aside only at the second one, so a lone statement reserves
        // nothing extra.
        if (last.repeat == 1) last.args.reserve(statement.args.size() * 64);
        last.args.insert(last.args.end(), std::make_move_iterator(statement.args.begin()),
                         std::make_move_iterator(statement.args.end()));
        ++last.repeat;
        return;
      }
    }
    statements_.push_back(std::move(statement));
  }

  std::vector<SqlStatement> statements_;
};
