/*
 * Builds SQL text and its bound values together: insertColumns writes a whole INSERT, and
 * appendWhere adds a condition to a statement already begun.
 */
#include "core/data/datasources/database/statement_composer.h"

SqlStatement StatementComposer::insertColumns(const QString& table, const ColumnValues& values, InsertMode mode,
                                              const QString& suffix) {
  // Indexed by the numeric value of InsertMode, so the order here must follow its enumerators.
  static const QString verbs[] = {QStringLiteral("INSERT INTO "), QStringLiteral("INSERT OR REPLACE INTO "),
                                  QStringLiteral("INSERT OR IGNORE INTO ")};
  SqlStatement statement{verbs[static_cast<int>(mode)] + quoteName(table), {}};
  // SQLite takes no empty column list, so a row without values needs this form.
  if (values.empty()) {
    statement.sql += QStringLiteral(" DEFAULT VALUES") + suffix;
    return statement;
  }
  QString names, marks;
  statement.args.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) {
      names += QStringLiteral(", ");
      marks += QStringLiteral(", ");
    }
    names += quoteName(values[i].name);
    marks += QLatin1Char('?');
    statement.args.push_back(values[i].value);
  }
  statement.sql += QStringLiteral(" (") + names + QStringLiteral(") VALUES (") + marks + QLatin1Char(')') + suffix;
  return statement;
}

void StatementComposer::appendWhere(SqlStatement& statement, const std::optional<SqlExpression>& where,
                                    const QString&) {
  // Without a condition the statement gets no WHERE and is not narrowed to particular rows.
  if (!where) return;
  statement.sql += QStringLiteral(" WHERE ") + where->sql;
  // Goes after the values already there, as these marks come last in the text.
  statement.args.insert(statement.args.end(), where->args.begin(), where->args.end());
}
