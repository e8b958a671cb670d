/*
 * Builds SQL text from a column's static ColumnSpec. The DDL side assembles sqlType, defaultValue
 * and constraints into definition; the query side starts from escapedName and returns expressions
 * that carry their bound arguments with them.
 */
#include "core/data/datasources/tables/generated_column.h"

// Only adds the quotes; a double quote inside the name isn't doubled, so pass schema names and
// fixed aliases.
QString quoteName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Keeps the address of spec, which must outlive the column; the tables pass elements of their
// static columnSpecs.
GeneratedColumn::GeneratedColumn(const ColumnSpec& spec, QString tableName, bool isSingleIntegerKey)
    : spec_(&spec),
      tableName_(std::move(tableName)),
      required_(!spec.nullable && spec.defaultSql == nullptr && !spec.autoIncrement && !isSingleIntegerKey) {}

QString GeneratedColumn::sqlType() const {
  switch (spec_->type) {
    case SqlType::integer:
    case SqlType::boolean:
    case SqlType::dateTime: return QStringLiteral("INTEGER");
    case SqlType::real: return QStringLiteral("REAL");
    case SqlType::text:
    case SqlType::intList: return QStringLiteral("TEXT");
  }
  // Reached only for a value outside the enum; the switch has no default, so a compiler can warn
  // about a new type.
  return {};
}

// The literal goes into the DDL as it stands, so a text default must bring its own quotes.
std::optional<QString> GeneratedColumn::defaultValue() const {
  if (spec_->defaultSql == nullptr) return std::nullopt;
  return QString::fromLatin1(spec_->defaultSql);
}

QString GeneratedColumn::constraints() const {
  QStringList parts;
  if (spec_->autoIncrement) parts << QStringLiteral("PRIMARY KEY AUTOINCREMENT");
  // A NULL passes this CHECK, so nullable booleans still accept it.
  if (spec_->type == SqlType::boolean) parts << QStringLiteral("CHECK (%1 IN (0, 1))").arg(quoteName(name()));
  if (spec_->references != nullptr) parts << QStringLiteral("REFERENCES ") + QString::fromLatin1(spec_->references);
  return parts.join(QLatin1Char(' '));
}

// For total_theory_num this gives "total_theory_num" INTEGER NOT NULL DEFAULT 0.
QString GeneratedColumn::definition() const {
  QString text = quoteName(name()) + QLatin1Char(' ') + sqlType() +
                 (spec_->nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
  if (const auto value = defaultValue()) text += QStringLiteral(" DEFAULT ") + *value;
  if (const QString extra = constraints(); !extra.isEmpty()) text += QLatin1Char(' ') + extra;
  return text;
}

QString GeneratedColumn::escapedName() const { return quoteName(tableName_) + QLatin1Char('.') + quoteName(name()); }

SqlExpression GeneratedColumn::equalsColumn(const GeneratedColumn& other) const {
  return {escapedName() + QStringLiteral(" = ") + other.escapedName(), {}};
}

// The pattern is bound, but % and _ inside it still act as wildcards.
SqlExpression GeneratedColumn::like(const QString& pattern) const {
  return {escapedName() + QStringLiteral(" LIKE ?"), {SqlValue(pattern)}};
}

SqlExpression GeneratedColumn::isNull() const { return {escapedName() + QStringLiteral(" IS NULL"), {}}; }

SqlExpression GeneratedColumn::isNotNull() const { return {escapedName() + QStringLiteral(" IS NOT NULL"), {}}; }

// COUNT over a column skips its NULLs.
SqlExpression GeneratedColumn::count(bool distinct) const {
  return {(distinct ? QStringLiteral("COUNT(DISTINCT ") : QStringLiteral("COUNT(")) + escapedName() + QLatin1Char(')'),
          {}};
}

// Over no rows SUM yields NULL, not 0; MAX and MIN do the same.
SqlExpression GeneratedColumn::sum() const { return {QStringLiteral("SUM(") + escapedName() + QLatin1Char(')'), {}}; }

SqlExpression GeneratedColumn::max() const { return {QStringLiteral("MAX(") + escapedName() + QLatin1Char(')'), {}}; }

SqlExpression GeneratedColumn::min() const { return {QStringLiteral("MIN(") + escapedName() + QLatin1Char(')'), {}}; }
