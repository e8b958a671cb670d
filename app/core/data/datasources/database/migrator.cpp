/*
 * Builds each schema change as SQL text and runs it at once on the borrowed executor, with no
 * bound values.
 */
#include "core/data/datasources/database/migrator.h"

void Migrator::create(const SchemaEntity& entity) { executor_.execute({entity.createStatement(), {}}); }

void Migrator::dropTable(const QString& table) {
  // Identifiers cannot be bound as parameters, so the name is quoted into the text.
  executor_.execute({QStringLiteral("DROP TABLE IF EXISTS ") + quoteName(table) + QLatin1Char(';'), {}});
}

bool Migrator::columnExists(const QString& table, const QString& column) {
  return executor_.columnExists(table, column);
}

void Migrator::addColumn(const QString& table, const GeneratedColumn& column) {
  executor_.execute({QStringLiteral("ALTER TABLE ") + quoteName(table) + QStringLiteral(" ADD COLUMN ") +
                         column.definition() + QLatin1Char(';'),
                     {}});
}

void Migrator::addColumnIfMissing(const QString& table, const GeneratedColumn& column) {
  // SQLite's ADD COLUMN fails on an existing column, hence the check; a missing table reports no
  // columns, so ALTER still runs and fails.
  if (!columnExists(table, column.name())) addColumn(table, column);
}
