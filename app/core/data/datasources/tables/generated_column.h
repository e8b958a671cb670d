#pragma once

#include <QString>
#include <vector>

#include "core/data/datasources/database/sql_expression.h"
#include "core/data/datasources/tables/column_spec.h"
#include "core/data/datasources/tables/type_mapping.h"

// One column of a table description: its facts, the table name it is read under (the alias
// when there is one) and the conditions, orderings and aggregates built on it.
class GeneratedColumn {
 public:
  GeneratedColumn(const ColumnSpec& spec, QString tableName, bool isSingleIntegerKey);

  const ColumnSpec& spec() const { return *spec_; }
  QString name() const { return QString::fromLatin1(spec_->sqlName); }
  const QString& tableName() const { return tableName_; }
  bool isNullable() const { return spec_->nullable; }
  SqlType type() const { return spec_->type; }
  QString sqlType() const;
  // NOT NULL, no default, and not a key SQLite numbers by itself.
  bool requiredDuringInsert() const { return required_; }
  std::optional<QString> defaultValue() const;
  // "PRIMARY KEY AUTOINCREMENT", the boolean CHECK and the REFERENCES clause, blank-separated.
  QString constraints() const;
  bool hasConverter() const { return spec_->type == SqlType::intList; }
  // The column definition of CREATE TABLE and ADD COLUMN: "name" TYPE NOT NULL DEFAULT ... constraints.
  QString definition() const;
  // "table"."column"
  QString escapedName() const;

  SqlExpression expression() const { return {escapedName(), {}}; }
  template <class T>
  SqlExpression equals(const T& value) const {
    return {escapedName() + QStringLiteral(" = ?"), {TypeMapping::toSql(value)}};
  }
  SqlExpression equalsColumn(const GeneratedColumn& other) const;
  template <class T>
  SqlExpression isIn(const std::vector<T>& values) const {
    SqlExpression result{escapedName() + QStringLiteral(" IN ("), {}};
    for (std::size_t i = 0; i < values.size(); ++i) {
      result.sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
      result.args.push_back(TypeMapping::toSql(values[i]));
    }
    result.sql += QLatin1Char(')');
    return result;
  }
  SqlExpression like(const QString& pattern) const;
  SqlExpression isNull() const;
  SqlExpression isNotNull() const;
  OrderingTerm asc() const { return {expression(), false}; }
  OrderingTerm desc() const { return {expression(), true}; }
  SqlExpression count(bool distinct = false) const;
  SqlExpression sum() const;
  SqlExpression max() const;
  SqlExpression min() const;

 private:
  const ColumnSpec* spec_;
  QString tableName_;
  bool required_;
};

// Double-quotes one of our own SQL names.
QString quoteName(const QString& name);
