/*
 * Ties records, column facts and descriptions together by position: field i, columnSpecs[i] and
 * columns()[i] describe the same column, and the visitors pass that index to the shared templates.
 * A write goes from an insert record through validateIntegrity to bound values, by way of
 * toColumns or a direct visit. A read goes from a SqlRow through map and mapRow into a row record.
 * Copies of a description share one immutable column vector, while an alias builds its own because
 * its columns carry another table name.
 */
#pragma once

// The uniform table machinery. Each table is written once as a column list; the macros below
// turn that list into the row record, the insert record and the description class, and the
// templates here give all of them the same behaviour (mapping, validation, DDL, text forms).

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/datasources/database/database_exception.h"
#include "core/data/datasources/database/sql_row.h"
#include "core/data/datasources/tables/column_spec.h"
#include "core/data/datasources/tables/generated_column.h"
#include "core/data/datasources/tables/type_mapping.h"
#include "core/data/datasources/tables/value.h"

// One bound value of a record by its SQL column name, in column order.
struct ColumnValue {
  // A view, not a copy: it points at the static sqlName literals or at "rowid". Anything else put
  // here must outlive the record.
  QLatin1String name;
  SqlValue value;
};
using ColumnValues = std::vector<ColumnValue>;

// The one replacement text for secret columns, used by both the row and the insert record text
// forms.
inline const QString& redactedText() {
  static const QString text = QStringLiteral("<redacted>");
  return text;
}

// Row record operations, shared by every table and view.
template <class Row>
ColumnValues rowToColumns(const Row& row, bool nullToAbsent) {
  // With nullToAbsent an empty optional is left out, so the database can apply its default;
  // otherwise the column is listed with its null. A ShopItemData without availability gives 10
  // entries in the first case and 11 in the second.
  ColumnValues out;
  out.reserve(Row::columnSpecs.size());
  row.forEachField([&](std::size_t i, const auto& field) {
    // Tested at compile time because !field means "no value" only for an optional; on a plain bool
    // or number it would drop false and 0.
    if constexpr (isOptional<std::remove_cvref_t<decltype(field)>>) {
      // Leaves the lambda for this one field; the visit goes on with the next.
      if (nullToAbsent && !field) return;
    }
    out.push_back({QLatin1String(Row::columnSpecs[i].sqlName), TypeMapping::toSql(field)});
  });
  return out;
}

// Keys are the field names, not the SQL names: the column novel_id appears as "novelId".
template <class Row>
Json rowToJson(const Row& row) {
  Json json = Json::object();
  row.forEachField(
      [&](std::size_t i, const auto& field) { json[Row::columnSpecs[i].fieldName] = TypeMapping::toJson(field); });
  return json;
}

template <class Row>
QString rowToString(const Row& row) {
  QStringList parts;
  row.forEachField([&](std::size_t i, const auto& field) {
    const ColumnSpec& spec = Row::columnSpecs[i];
    // Just one branch is evaluated, so a secret field is never turned into text.
    parts << QLatin1String(spec.fieldName) + QStringLiteral(": ") +
                 (spec.secret ? redactedText() : TypeMapping::toText(field));
  });
  return QLatin1String(Row::className) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

template <class Row>
bool rowEquals(const Row& a, const Row& b) {
  // The visitor can't stop early, but once a pair differs the && skips the remaining comparisons.
  bool equal = true;
  a.forEachPair(b, [&](std::size_t, const auto& x, const auto& y) { equal = equal && TypeMapping::same(x, y); });
  return equal;
}

template <class Row>
size_t rowHash(const Row& row, size_t seed) {
  // Each field's hash is seeded from the previous result, so order counts: with seed 0 the first
  // field gets 17, and if it hashes to 2 the next gets 2 * 31 + 17 = 79. Overflow simply wraps, as
  // size_t is unsigned.
  row.forEachField([&](std::size_t, const auto& field) { seed = TypeMapping::hash(field, seed * 31 + 17); });
  return seed;
}

// Insert record operations.
template <class T>
QString valueText(const Value<T>& value, bool secret) {
  // Keeps a column that wasn't given apart from one given as null, which is shown as a present
  // value.
  if (!value.present()) return QStringLiteral("Value.absent()");
  return QStringLiteral("Value(") + (secret ? redactedText() : TypeMapping::toText(value.value())) + QLatin1Char(')');
}

template <class Companion>
ColumnValues companionToColumns(const Companion& companion) {
  // Leaves out absent values but keeps present ones that hold null, so an update can set a column
  // to NULL.
  ColumnValues out;
  out.reserve(Companion::columnSpecs.size());
  companion.forEachValue([&](std::size_t i, const auto& value) {
    if (value.present())
      out.push_back({QLatin1String(Companion::columnSpecs[i].sqlName), TypeMapping::toSql(value.value())});
  });
  // Compiled in only for insert records whose extra members include rowid. It must stay last:
  // StatementComposer::insert takes the column names from here but collects its arguments itself,
  // in column order and then rowid, and the two orders have to match.
  if constexpr (requires { companion.rowid; }) {
    if (companion.rowid.present()) out.push_back({QLatin1String("rowid"), SqlValue(companion.rowid.value())});
  }
  return out;
}

// This text ends up in the exception of validateIntegrity, so secret values must be masked here
// too.
template <class Companion>
QString companionToString(const Companion& companion) {
  QStringList parts;
  companion.forEachValue([&](std::size_t i, const auto& value) {
    const ColumnSpec& spec = Companion::columnSpecs[i];
    parts << QLatin1String(spec.fieldName) + QStringLiteral(": ") + valueText(value, spec.secret);
  });
  if constexpr (requires { companion.rowid; }) parts << QStringLiteral("rowid: ") + valueText(companion.rowid, false);
  return QLatin1String(Companion::className) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Reads one row record from a result row, under an optional table prefix.
template <class Row>
Row mapRow(const SqlRow& row, QStringView prefix, const QString& entityName) {
  // Row must be default-constructible; its fields are then filled in place through the non-const
  // visitor.
  Row out;
  out.forEachField([&](std::size_t i, auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    const ColumnSpec& spec = Row::columnSpecs[i];
    // Without a prefix the bare column name is looked up; with one, the lookup also names the
    // prefix, which keeps equal names such as id apart when a result joins tables.
    const SqlValue* value =
        prefix.isEmpty() ? row.find(QLatin1String(spec.sqlName)) : row.find(prefix, QLatin1String(spec.sqlName));
    // A column missing from the result is treated like a NULL. A Novel read without subject_id
    // gets an empty optional, while one without title throws.
    if (value == nullptr || value->isNull()) {
      // Resolved per field type at compile time, since nullopt can't be assigned to a plain field.
      if constexpr (isOptional<Field>) {
        field = std::nullopt;
      } else {
        throw DatabaseException(QStringLiteral("Null or missing value for the non-nullable column %1.%2")
                                    .arg(entityName, QLatin1String(spec.sqlName)));
      }
    } else if constexpr (isOptional<Field>) {
      // Converts to the type inside the optional; the assignment then wraps it.
      field = TypeMapping::fromSql<typename Field::value_type>(*value);
    } else {
      field = TypeMapping::fromSql<Field>(*value);
    }
  });
  return out;
}

// A table or view of the schema, as the migrations see it.
class SchemaEntity {
 public:
  virtual ~SchemaEntity() = default;
  virtual QString entityName() const = 0;
  virtual bool isView() const = 0;
  // CREATE TABLE IF NOT EXISTS / CREATE VIEW IF NOT EXISTS, with the current definitions.
  virtual QString createStatement() const = 0;
  // In the order of the column list; the generated accessors index into it by position.
  virtual const std::vector<GeneratedColumn>& columns() const = 0;
};

// Validation texts, exactly as callers show them.
inline const QString& notNullableMessage() {
  static const QString text = QStringLiteral(
      "This column is not nullable and doesn't have a default value. Null fields thus can't be inserted.");
  return text;
}
inline const QString& requiredMessage() {
  static const QString text = QStringLiteral("This value was required, but isn't present");
  return text;
}

// The description class of one table: its columns (built once), its name and alias,
// its key, row reading, validation and CREATE TABLE text.
template <class Derived, class Row, class Companion>
class TableInfo : public SchemaEntity {
 public:
  using RowType = Row;
  using CompanionType = Companion;

  QString entityName() const override { return actualTableName(); }
  bool isView() const override { return false; }
  QString actualTableName() const { return QLatin1String(Derived::sqlName); }
  // The name the columns are qualified with: "questions"."id" without an alias, "t0"."id" under
  // the alias t0.
  QString aliasedName() const { return alias_.value_or(actualTableName()); }
  const std::optional<QString>& alias() const { return alias_; }
  const std::vector<GeneratedColumn>& columns() const override { return *columns_; }

  // Builds a new description with its own columns; this one keeps its name and columns.
  Derived createAlias(QString alias) const { return Derived(std::move(alias)); }

  // {id} for every table but topics, which declares no key.
  std::vector<const GeneratedColumn*> primaryKey() const {
    // The pointers lead into the shared column vector, so they stay valid only while this
    // description or a copy of it lives.
    std::vector<const GeneratedColumn*> key;
    for (const GeneratedColumn& column : columns()) {
      if (isKey(column.spec())) key.push_back(&column);
    }
    return key;
  }

  // FROM clause item: the table, followed by its alias when it has one.
  QString fromClause() const {
    return alias_ ? quoteName(actualTableName()) + QLatin1Char(' ') + quoteName(*alias_) : quoteName(actualTableName());
  }

  // The alias serves only the error text here. It isn't used as the prefix, so a caller reading a
  // joined result must pass the prefix itself.
  Row map(const SqlRow& row, QStringView prefix = {}) const { return mapRow<Row>(row, prefix, aliasedName()); }

  // Throws InvalidDataException naming every failed column; nothing is written then.
  void validateIntegrity(const Companion& companion, bool isInserting) const {
    // Failures are collected rather than thrown one by one, so the caller sees them all at once.
    QString reasons;
    companion.forEachValue([&](std::size_t i, const auto& value) {
      const GeneratedColumn& column = columns()[i];
      if (column.hasConverter()) return;  // SQLite's NOT NULL refuses a missing list instead
      const QLatin1String field(column.spec().fieldName);
      if (value.present()) {
        const auto& given = value.value();
        using Given = std::remove_cvref_t<decltype(given)>;
        if constexpr (isOptional<Given>) {
          if (!given && !column.isNullable()) reasons += bullet(field, notNullableMessage());
        } else if constexpr (std::is_same_v<Given, QString>) {
          const ColumnSpec& spec = column.spec();
          // A bound of 0 is switched off, and both bounds are inclusive: with minLength 3 a text
          // of size 2 fails and one of size 3 passes. QString counts UTF-16 units, so an emoji can
          // count as two.
          if (spec.minLength > 0 && given.size() < spec.minLength) {
            reasons += bullet(field, QStringLiteral("Must at least be %1 characters long.").arg(spec.minLength));
          } else if (spec.maxLength > 0 && given.size() > spec.maxLength) {
            reasons += bullet(field, QStringLiteral("Must at most be %1 characters long.").arg(spec.maxLength));
          }
        }
      } else if (isInserting && column.requiredDuringInsert()) {
        // Applies to inserts only. An update passes isInserting as false, because a column it
        // doesn't give simply keeps its value. Inserting a chapter without a title adds "• title:
        // This value was required, but isn't present".
        reasons += bullet(field, requiredMessage());
      }
    });
    if (!reasons.isEmpty()) {
      throw InvalidDataException(QStringLiteral("Sorry, ") + companion.toString() +
                                 QStringLiteral(" cannot be used for that because: \n") + reasons);
    }
  }

  QString createStatement() const override {
    QStringList definitions;
    bool autoNumbered = false;
    for (const GeneratedColumn& column : columns()) {
      definitions << column.definition();
      autoNumbered = autoNumbered || column.spec().autoIncrement;
    }
    // An AUTOINCREMENT column already declares the key in its own definition, and SQLite refuses a
    // second PRIMARY KEY. So chapters gets its key inside the id column, while faculty gets a
    // closing PRIMARY KEY ("id").
    if (Derived::keyColumn != nullptr && !autoNumbered) {
      definitions << QStringLiteral("PRIMARY KEY (%1)").arg(quoteName(QLatin1String(Derived::keyColumn)));
    }
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoteName(actualTableName()) + QStringLiteral(" (") +
           definitions.join(QStringLiteral(", ")) + QStringLiteral(");");
  }

  bool operator==(const TableInfo& other) const { return aliasedName() == other.aliasedName(); }
  friend size_t qHash(const TableInfo& table, size_t seed = 0) {
    return qHash(table.aliasedName(), seed) ^ qHash(table.actualTableName(), seed + 1);
  }

 protected:
  // alias_ has to be set before the body runs, because aliasedName reads it to name the columns.
  // The vector is filled first and then stored as const, after which nothing changes it.
  explicit TableInfo(std::optional<QString> alias) : alias_(std::move(alias)) {
    auto columns = std::make_shared<std::vector<GeneratedColumn>>();
    columns->reserve(Row::columnSpecs.size());
    for (const ColumnSpec& spec : Row::columnSpecs) {
      // Marks a key that SQLite numbers by itself, so it isn't required on insert: true for
      // faculty.id. For chapters.id it is false, but autoIncrement already lifts the requirement
      // there. A text key would stay required.
      const bool singleIntegerKey = isKey(spec) && spec.type == SqlType::integer && !spec.autoIncrement;
      columns->emplace_back(spec, aliasedName(), singleIntegerKey);
    }
    columns_ = std::move(columns);
  }

 private:
  static bool isKey(const ColumnSpec& spec) {
    // Chosen at compile time so that strcmp is never given a null pointer for a table without a
    // key.
    if constexpr (Derived::keyColumn == nullptr) {
      return false;
    } else {
      // Compares the characters, since equal literals needn't share an address.
      return std::strcmp(spec.sqlName, Derived::keyColumn) == 0;
    }
  }
  // Ends each reason with a newline, so the callers can append them without a separator.
  static QString bullet(QLatin1String field, const QString& reason) {
    return QStringLiteral("• ") + field + QStringLiteral(": ") + reason + QLatin1Char('\n');
  }

  std::optional<QString> alias_;
  // Shared by copies of the description, which keeps copying cheap and column references valid as
  // long as one copy lives.
  std::shared_ptr<const std::vector<GeneratedColumn>> columns_;
};

// The description class of one view: its columns, row reading and fixed CREATE VIEW text.
template <class Derived, class Row>
class ViewInfo : public SchemaEntity {
 public:
  using RowType = Row;

  QString entityName() const override { return QLatin1String(Derived::sqlName); }
  QString aliasedName() const { return entityName(); }
  bool isView() const override { return true; }
  // The SQL is fixed text, not derived from the column list, so a changed view column must be
  // edited in both places.
  QString createStatement() const override { return QLatin1String(Derived::createSql); }
  const std::vector<GeneratedColumn>& columns() const override { return *columns_; }
  QString fromClause() const { return quoteName(entityName()); }
  Row map(const SqlRow& row, QStringView prefix = {}) const { return mapRow<Row>(row, prefix, entityName()); }

 protected:
  // entityName is virtual, but during construction the version in this class runs; that works
  // because it needs only the static Derived::sqlName.
  ViewInfo() {
    auto columns = std::make_shared<std::vector<GeneratedColumn>>();
    // No view column counts as a key, hence the false.
    for (const ColumnSpec& spec : Row::columnSpecs) columns->emplace_back(spec, entityName(), false);
    columns_ = std::move(columns);
  }

 private:
  std::shared_ptr<const std::vector<GeneratedColumn>> columns_;
};

// Column list entries: X(cppName, "fieldName", "sql_name", sqlType, nullable, (extra ColumnSpec fields)).
#define KELVORA_UNWRAP(...) __VA_ARGS__
// The braces value-initialise the field, so numbers start at 0 and booleans at false.
#define KELVORA_ROW_FIELD(cpp, field, sql, ty, nul, extras) FieldType<SqlType::ty, nul> cpp{};
// A nullable column becomes a Value around an optional, which keeps "not given" apart from "given
// as null".
#define KELVORA_COMPANION_FIELD(cpp, field, sql, ty, nul, extras) Value<FieldType<SqlType::ty, nul>> cpp{};
// The extras come in parentheses so that commas inside them don't split the macro argument;
// KELVORA_UNWRAP strips them, and () leaves nothing. They are designated initializers, so several
// extras must follow the member order of ColumnSpec, for example .defaultSql before .secret.
#define KELVORA_COLUMN_SPEC(cpp, field, sql, ty, nul, extras) \
  ColumnSpec{.sqlName = sql, .fieldName = field, .type = SqlType::ty, .nullable = nul, KELVORA_UNWRAP extras},
// Expands to one call per column and relies on f and i in the surrounding method; the running i is
// what links a field to its spec.
#define KELVORA_VISIT(cpp, ...) f(i++, cpp);
// Also needs a parameter called other, the record compared with.
#define KELVORA_VISIT_PAIR(cpp, ...) f(i++, cpp, other.cpp);
// Makes enumerators such as idIndex = 0 and titleIndex = 1 from the list order, so reordering a
// list moves the accessors with it.
#define KELVORA_COLUMN_INDEX(cpp, ...) cpp##Index,
// Returns a reference into the shared vector, so don't keep it beyond the last copy of the
// description.
#define KELVORA_COLUMN_ACCESSOR(cpp, ...) \
  const GeneratedColumn& cpp() const { return columns()[cpp##Index]; }

// The row record: one field per column, with the uniform operations.
#define KELVORA_ROW_RECORD(Row, COLUMNS)                                                                  \
  struct Row {                                                                                            \
    COLUMNS(KELVORA_ROW_FIELD)                                                                            \
    static constexpr const char* className = #Row;                                                        \
    static constexpr auto columnSpecs = std::to_array<ColumnSpec>({COLUMNS(KELVORA_COLUMN_SPEC)});        \
    template <class F>                                                                                    \
    void forEachField(F&& f) const {                                                                      \
      std::size_t i = 0;                                                                                  \
      COLUMNS(KELVORA_VISIT)                                                                              \
    }                                                                                                     \
    template <class F>                                                                                    \
    void forEachField(F&& f) {                                                                            \
      std::size_t i = 0;                                                                                  \
      COLUMNS(KELVORA_VISIT)                                                                              \
    }                                                                                                     \
    template <class F>                                                                                    \
    void forEachPair(const Row& other, F&& f) const {                                                     \
      std::size_t i = 0;                                                                                  \
      COLUMNS(KELVORA_VISIT_PAIR)                                                                         \
    }                                                                                                     \
    ColumnValues toColumns(bool nullToAbsent = false) const { return rowToColumns(*this, nullToAbsent); } \
    Json toJson() const { return rowToJson(*this); }                                                      \
    QString toString() const { return rowToString(*this); }                                               \
    bool operator==(const Row& other) const { return rowEquals(*this, other); }                           \
    friend size_t qHash(const Row& row, size_t seed = 0) { return rowHash(row, seed); }                   \
  };

// The insert record: one optional value per column (plus EXTRA members).
#define KELVORA_COMPANION(Companion, Row, COLUMNS, EXTRA)                 \
  struct Companion {                                                      \
    COLUMNS(KELVORA_COMPANION_FIELD)                                      \
    EXTRA                                                                 \
    static constexpr const char* className = #Companion;                  \
    static constexpr const auto& columnSpecs = Row::columnSpecs;          \
    template <class F>                                                    \
    void forEachValue(F&& f) const {                                      \
      std::size_t i = 0;                                                  \
      COLUMNS(KELVORA_VISIT)                                              \
    }                                                                     \
    ColumnValues toColumns() const { return companionToColumns(*this); }  \
    QString toString() const { return companionToString(*this); }         \
    friend bool operator==(const Companion&, const Companion&) = default; \
  };

// A whole table: row record, insert record and description class from one column list.
// KEY is the key column's SQL name, or nullptr for a table without a declared key.
#define KELVORA_TABLE(Table, Row, Companion, SQL_NAME, KEY, COLUMNS, COMPANION_EXTRA)            \
  KELVORA_ROW_RECORD(Row, COLUMNS)                                                               \
  KELVORA_COMPANION(Companion, Row, COLUMNS, COMPANION_EXTRA)                                    \
  class Table : public TableInfo<Table, Row, Companion> {                                        \
   public:                                                                                       \
    static constexpr const char* sqlName = SQL_NAME;                                             \
    static constexpr const char* keyColumn = KEY;                                                \
    explicit Table(std::optional<QString> alias = std::nullopt) : TableInfo(std::move(alias)) {} \
    COLUMNS(KELVORA_COLUMN_ACCESSOR)                                                             \
                                                                                                 \
   private:                                                                                      \
    enum ColumnIndex : std::size_t { COLUMNS(KELVORA_COLUMN_INDEX) };                            \
  };
