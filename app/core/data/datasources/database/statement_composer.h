#pragma once

#include <QHash>
#include <optional>
#include <vector>

#include "core/data/datasources/database/sql_expression.h"
#include "core/data/datasources/tables/table_info.h"

// How an insert treats a row that already has the key.
enum class InsertMode { insert, insertOrReplace, insertOrIgnore };

// Composes the write statements of the typed layer from a description and an insert record.
// Records are validated here, before anything reaches the worker; values are always bound.
class StatementComposer {
 public:
  // INSERT [OR REPLACE|OR IGNORE] INTO "t" (given columns) VALUES (?, ...). With insertOrReplace an
  // absent column becomes its default or NULL in the new row.
  template <class Table>
  static SqlStatement insert(const Table& table, const typename Table::CompanionType& companion,
                             InsertMode mode = InsertMode::insert) {
    table.validateIntegrity(companion, true);
    // The statement text depends only on which columns are given, so it is composed once per
    // set of columns and shared; the worker then finds its prepared statement without rehashing.
    SqlStatement statement;
    quint64 given = 0;
    statement.args.reserve(Table::RowType::columnSpecs.size());
    companion.forEachValue([&](std::size_t i, const auto& value) {
      if (!value.present()) return;
      given |= quint64(1) << i;
      statement.args.push_back(TypeMapping::toSql(value.value()));
    });
    if constexpr (requires { companion.rowid; }) {
      if (companion.rowid.present()) {
        given |= quint64(1) << 63;
        statement.args.push_back(SqlValue(companion.rowid.value()));
      }
    }
    thread_local QHash<quint64, QString> texts[3];
    QString& text = texts[static_cast<int>(mode)][given];
    if (text.isEmpty()) text = insertColumns(table.actualTableName(), companion.toColumns(), mode, {}).sql;
    statement.sql = text;
    return statement;
  }

  // Insert, or on a key conflict set only the given columns and keep the others.
  template <class Table>
  static SqlStatement insertOnConflictUpdate(const Table& table, const typename Table::CompanionType& companion) {
    table.validateIntegrity(companion, true);
    const ColumnValues values = companion.toColumns();
    const auto key = table.primaryKey();
    if (key.empty()) return insertColumns(table.actualTableName(), values, InsertMode::insert, {});
    const auto excluded = table.createAlias(QStringLiteral("excluded"));
    QStringList keyNames, assignments;
    for (const GeneratedColumn* column : key) keyNames << quoteName(column->name());
    for (const ColumnValue& value : values) {
      assignments << quoteName(value.name) + QStringLiteral(" = ") + quoteName(excluded.aliasedName()) +
                         QLatin1Char('.') + quoteName(value.name);
    }
    const QString conflict =
        QStringLiteral(" ON CONFLICT(") + keyNames.join(QStringLiteral(", ")) + QLatin1Char(')') +
        (assignments.isEmpty() ? QStringLiteral(" DO NOTHING")
                               : QStringLiteral(" DO UPDATE SET ") + assignments.join(QStringLiteral(", ")));
    return insertColumns(table.actualTableName(), values, InsertMode::insert, conflict);
  }

  // UPDATE "t" SET given columns WHERE ...; none when the record gives no value (nothing to run).
  template <class Table>
  static std::optional<SqlStatement> update(const Table& table, const typename Table::CompanionType& companion,
                                            const std::optional<SqlExpression>& where) {
    table.validateIntegrity(companion, false);
    const ColumnValues values = companion.toColumns();
    if (values.empty()) return std::nullopt;
    SqlStatement statement{QStringLiteral("UPDATE ") + quoteName(table.actualTableName()) + QStringLiteral(" SET "),
                           {}};
    for (std::size_t i = 0; i < values.size(); ++i) {
      statement.sql += (i == 0 ? QString() : QStringLiteral(", ")) + quoteName(values[i].name) + QStringLiteral(" = ?");
      statement.args.push_back(values[i].value);
    }
    appendWhere(statement, where, table.actualTableName());
    return statement;
  }

  template <class Table>
  static SqlStatement deleteWhere(const Table& table, const std::optional<SqlExpression>& where) {
    SqlStatement statement{QStringLiteral("DELETE FROM ") + quoteName(table.actualTableName()), {}};
    appendWhere(statement, where, table.actualTableName());
    return statement;
  }

 private:
  static SqlStatement insertColumns(const QString& table, const ColumnValues& values, InsertMode mode,
                                    const QString& suffix);
  // Write statements name the table itself, so conditions built on its columns must too.
  static void appendWhere(SqlStatement& statement, const std::optional<SqlExpression>& where, const QString& table);
};
