// The file, its schema and its upgrades: what a new file gets, the stored definitions (an
// external contract: older files must keep opening), and upgrades from older versions.

#include <kelvora/build_settings.h>
#include <QFile>
#include <map>
#include <set>

#include "database_fixture.h"

namespace database_schema_test {

// One row of sqlite_master, reduced to the three fields the tests compare. The SQL is matched
// character by character, so spacing, quoting and column order all count.
struct Entity {
  const char* type;
  const char* name;
  const char* sql;  // as SQLite stores it
};

// Written out by hand from the schema, so that a change to the generated definitions shows here.
const Entity expectedSchema[] = {
    {"table", "shop_item",
     R"(CREATE TABLE "shop_item" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "item_id" INTEGER NOT NULL, )"
     R"("title" )"
     R"(TEXT NOT NULL, "slug" TEXT NOT NULL, "image" TEXT NOT NULL, "price" REAL NOT NULL, "features" TEXT NOT NULL, )"
     R"("item_type" TEXT NOT NULL, "description" TEXT NOT NULL, "metadata" TEXT NOT NULL, "availability" INTEGER )"
     R"(NULL))"},
    {"table", "questions",
     R"(CREATE TABLE "questions" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "question_id" INTEGER NOT NULL, )"
     R"("cat_id" INTEGER NOT NULL, "ref_id" INTEGER NOT NULL, "exam_body" TEXT NOT NULL, "exam_year" INTEGER NOT )"
     R"(NULL, )"
     R"("question" TEXT NOT NULL, "option_a" TEXT NOT NULL, "option_b" TEXT NOT NULL, "option_c" TEXT NOT NULL, )"
     R"("option_d" TEXT NOT NULL, "option_e" TEXT NOT NULL, "correct_answer" TEXT NOT NULL, "photo" TEXT NOT NULL, )"
     R"("explanation" TEXT NOT NULL, "is_hidden" INTEGER NOT NULL CHECK ("is_hidden" IN (0, 1)), "type" TEXT NOT )"
     R"(NULL, )"
     R"("editor_images" TEXT NOT NULL, "date_added" INTEGER NOT NULL, "date_updated" INTEGER NOT NULL, "novel_id" )"
     R"(INTEGER NULL, "answer_image" TEXT NULL, "ai_explanation" TEXT NULL))"},
    {"table", "exam_log",
     R"(CREATE TABLE "exam_log" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "questions" TEXT NOT NULL, )"
     R"("answers" )"
     R"(TEXT NOT NULL, "subjects" TEXT NOT NULL, "correct_num" INTEGER NOT NULL, "score" INTEGER NOT NULL, )"
     R"("jamb_score" INTEGER NOT NULL, "mode" TEXT NOT NULL, "total_num" INTEGER NOT NULL, "wrong_num" INTEGER NOT )"
     R"(NULL, "attepted_num" INTEGER NOT NULL, "time_spent" INTEGER NULL, "duration" INTEGER NULL, "exam_date" )"
     R"(INTEGER )"
     R"(NOT NULL, "start_time" INTEGER NOT NULL, "end_time" INTEGER NOT NULL, "simulator" TEXT NOT NULL, )"
     R"("question_time_spent" TEXT NULL, "system_user_id" INTEGER NULL, "is_submitted_online" INTEGER NULL DEFAULT 0 )"
     R"(CHECK ("is_submitted_online" IN (0, 1)), "total_theory_num" INTEGER NOT NULL DEFAULT 0))"},
    {"table", "exam_subject_log",
     R"(CREATE TABLE "exam_subject_log" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "exam_id" INTEGER NOT NULL, )"
     R"("subject_id" INTEGER NOT NULL, "questions" TEXT NOT NULL, "total_questions" INTEGER NOT NULL, "num_attempted" )"
     R"(INTEGER NOT NULL, "correct_num" INTEGER NOT NULL, "time_spent" INTEGER NULL, "total_theory_num" INTEGER NOT )"
     R"(NULL DEFAULT 0))"},
    {"table", "novels",
     R"(CREATE TABLE "novels" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "title" TEXT NOT NULL, "description" )"
     R"(TEXT NOT NULL, "is_current" INTEGER NOT NULL CHECK ("is_current" IN (0, 1)), "image" TEXT NOT NULL, )"
     R"("updated_at" INTEGER NOT NULL, "subject_id" INTEGER NULL))"},
    {"table", "chapters",
     R"(CREATE TABLE "chapters" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "title" TEXT NOT NULL, )"
     R"("description" )"
     R"(TEXT NOT NULL, "novel_id" INTEGER NOT NULL, "is_free" INTEGER NOT NULL CHECK ("is_free" IN (0, 1)), )"
     R"("chapter_number" INTEGER NOT NULL, "updated_at" INTEGER NOT NULL))"},
    {"table", "question_ref",
     R"(CREATE TABLE "question_ref" ("id" INTEGER NOT NULL, "content" TEXT NOT NULL, "updated_at" INTEGER NOT NULL, )"
     R"(PRIMARY KEY ("id")))"},
    {"table", "topics",
     R"(CREATE TABLE "topics" ("id" INTEGER NOT NULL, "title" TEXT NOT NULL, "slug" TEXT NOT NULL, "subject_id" )"
     R"(INTEGER NOT NULL, "parent_id" INTEGER NULL, "question_ids" TEXT NOT NULL, "content" TEXT NULL, "has_content" )"
     R"(INTEGER NOT NULL DEFAULT 0 CHECK ("has_content" IN (0, 1))))"},
    {"table", "saved_questions",
     R"(CREATE TABLE "saved_questions" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "question_id" INTEGER NOT )"
     R"(NULL, "created_at" INTEGER NOT NULL, "system_user_id" INTEGER NULL))"},
    {"table", "system_users",
     R"(CREATE TABLE "system_users" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "first_name" TEXT NOT NULL, )"
     R"("last_name" TEXT NOT NULL, "username" TEXT NOT NULL, "password" TEXT NOT NULL, "is_active" INTEGER NOT NULL )"
     R"(CHECK ("is_active" IN (0, 1))))"},
    {"table", "subject",
     R"(CREATE TABLE "subject" ("id" INTEGER NOT NULL, "title" TEXT NOT NULL, "slug" TEXT NOT NULL, "short" TEXT NOT )"
     R"(NULL, "image" TEXT NULL, "challenge" INTEGER NOT NULL DEFAULT 0 CHECK ("challenge" IN (0, 1)), "waec_meta" )"
     R"(TEXT NULL, "neco_meta" TEXT NULL, "waec_syllabus" TEXT NULL, "jamb_syllabus" TEXT NULL, "description" TEXT )"
     R"(NULL, PRIMARY KEY ("id")))"},
    {"table", "faculty",
     R"(CREATE TABLE "faculty" ("id" INTEGER NOT NULL, "title" TEXT NOT NULL, "slug" TEXT NOT NULL, "category" TEXT )"
     R"(NOT NULL, PRIMARY KEY ("id")))"},
    {"table", "course",
     R"(CREATE TABLE "course" ("id" INTEGER NOT NULL, "title" TEXT NOT NULL, "slug" TEXT NOT NULL, "content" TEXT )"
     R"(NULL,)"
     R"( "faculty_id" INTEGER NOT NULL REFERENCES faculty (id), "category" TEXT NULL, PRIMARY KEY ("id")))"},
    {"view", "shop_item_view",
     R"(CREATE VIEW "shop_item_view" ("title") AS SELECT "t0"."title" AS "title" FROM "shop_item" "t0")"},
    {"view", "questions_view",
     R"(CREATE VIEW "questions_view" ("question_count") AS SELECT COUNT("t0"."id") AS "question_count" FROM )"
     R"("questions" "t0")"},
};

// Made at every open for the exam draws, after the schema; not part of the versioned schema.
const Entity drawIndex = {
    "index", "questions_draw_index",
    R"(CREATE INDEX "questions_draw_index" ON "questions" ("cat_id", "type", "ref_id", "exam_body", "exam_year", )"
    R"("novel_id", "question_id"))"};

// Beside it, the partial index of the novels' questions, which the draw's novel pool reads.
const Entity novelDrawIndex = {
    "index", "questions_novel_draw_index",
    R"(CREATE INDEX "questions_novel_draw_index" ON "questions" ("cat_id", "novel_id", "type", "exam_year", )"
    R"("question_id") WHERE "novel_id" IS NOT NULL)"};

// Beside them, the index the past-question pages read a subject's page of ids from, in order.
const Entity pageIndex = {
    "index", "questions_page_index",
    R"(CREATE INDEX "questions_page_index" ON "questions" ("cat_id", "id", "exam_body", "type", "exam_year", )"
    R"("novel_id"))"};

// Made at every open after the draw indexes: where a paged download of the question bank has got to.
const Entity downloadProgress = {
    "table", "question_download_progress",
    R"(CREATE TABLE "question_download_progress" ("job" TEXT NOT NULL PRIMARY KEY, "from_id" INTEGER, )"
    R"("page" INTEGER NOT NULL, "started_at" INTEGER NOT NULL))"};

// Made at every open that finds it missing, after the draw index: the question texts' full-text
// index (its table, FTS5's own tables for it, and the triggers that keep it in step).
const Entity searchIndex[] = {
    {"table", "questions_fts",
     R"(CREATE VIRTUAL TABLE "questions_fts" USING fts5("question", content='questions', content_rowid='id', )"
     R"(tokenize='trigram', columnsize=0))"},
    {"table", "questions_fts_data", R"(CREATE TABLE 'questions_fts_data'(id INTEGER PRIMARY KEY, block BLOB))"},
    {"table", "questions_fts_idx",
     R"(CREATE TABLE 'questions_fts_idx'(segid, term, pgno, PRIMARY KEY(segid, term)) WITHOUT ROWID)"},
    {"table", "questions_fts_config", R"(CREATE TABLE 'questions_fts_config'(k PRIMARY KEY, v) WITHOUT ROWID)"},
    {"trigger", "questions_fts_insert",
     R"(CREATE TRIGGER "questions_fts_insert" AFTER INSERT ON "questions" BEGIN INSERT INTO "questions_fts" )"
     R"((rowid, "question") VALUES (new."id", new."question"); END)"},
    {"trigger", "questions_fts_delete",
     R"(CREATE TRIGGER "questions_fts_delete" AFTER DELETE ON "questions" BEGIN INSERT INTO "questions_fts" )"
     R"(("questions_fts", rowid, "question") VALUES ('delete', old."id", old."question"); END)"},
    {"trigger", "questions_fts_update",
     R"(CREATE TRIGGER "questions_fts_update" AFTER UPDATE OF "id", "question" ON "questions" BEGIN INSERT INTO )"
     R"("questions_fts" ("questions_fts", rowid, "question") VALUES ('delete', old."id", old."question"); INSERT )"
     R"(INTO "questions_fts" (rowid, "question") VALUES (new."id", new."question"); END)"},
};

// The schema entities as stored, in creation order, without SQLite's own tables.
std::vector<std::array<QString, 3>> storedSchema(Database& database) {
  // Each result row becomes a type, name and SQL triple, in the same order as the fields of
  // Entity, so the two can be compared by position.
  std::vector<std::array<QString, 3>> entities;
  // The name filter drops SQLite's own entries, such as sqlite_sequence for the AUTOINCREMENT
  // tables and the automatic index behind the text key of question_download_progress. Leaving them
  // in would upset the count and shift the positions. Sorting by rowid gives the order in which
  // the entities were created.
  for (const SqlRow& row : awaitTask(database.customSelect(QStringLiteral(
           "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY rowid")))) {
    entities.push_back({row.values()[0].toText(), row.values()[1].toText(), row.values()[2].toText()});
  }
  return entities;
}

int storedVersion(Database& database) {
  return static_cast<int>(
      awaitTask(database.customSelect(QStringLiteral("PRAGMA user_version"))).front().values().front().toInteger());
}

// The index is there, agrees with the question rows (FTS5's own check), and finds the text.
void expectSearchIndexFinds(Database& database, const QString& text, qint64 id) {
  // The existence check comes first so that an absent index is reported as such and not as an SQL
  // error from the next statement. A failed ASSERT leaves this helper but not the test that called
  // it.
  ASSERT_FALSE(awaitTask(database.customSelect(
                             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"),
                             {QStringLiteral("questions_fts")}))
                   .empty());
  // For an index over an external content table, the rank of 1 makes FTS5 compare the index with
  // the rows of questions; without it, just the index's inner structure is checked. A mismatch
  // raises an SQLite error, so the await throws.
  awaitTask(database.customStatement(
      QStringLiteral("INSERT INTO questions_fts (questions_fts, rank) VALUES ('integrity-check', 1)")));
  // The double quotes make the text one FTS5 string instead of query syntax. The index uses
  // trigrams, so a search text needs at least three characters: "gas" is exactly one trigram,
  // while "ga" would find nothing.
  const auto rows = awaitTask(database.customSelect(
      QStringLiteral("SELECT rowid FROM questions_fts WHERE questions_fts MATCH ?"), {"\"" + text + "\""}));
  // The fatal form protects front() below from an empty result.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front().values().front().toInteger(), id);
}

// Looks for the draw index by name alone; its exact definition is compared in the new-file test.
bool hasDrawIndex(Database& database) {
  return !awaitTask(
              database.customSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                    {QString::fromLatin1(drawIndex.name)}))
              .empty();
}

std::vector<QString> storedColumns(Database& database, const QString& table) {
  std::vector<QString> names;
  for (const SqlRow& row : awaitTask(database.customSelect(QStringLiteral("PRAGMA table_info(") + table + ")"))) {
    names.push_back(row.find(u"name")->toText());
  }
  return names;
}

// The names come in declaration order and are compared as a sequence with the stored ones. ALTER
// TABLE appends new columns at the end, so a column added by an upgrade has to be declared last
// too, or upgraded files would differ from new ones.
std::vector<QString> currentColumns(const SchemaEntity& entity) {
  std::vector<QString> names;
  for (const GeneratedColumn& column : entity.columns()) names.push_back(column.name());
  return names;
}

TEST_F(DatabaseTest, NewFileHasTheFifteenEntitiesInOrderAndVersion18BeforeTheFirstStatement) {
  // The first statement of the instance is this read itself.
  const auto entities = storedSchema(database());
  // 15 schema entities, 4 entities made at opening and 7 for the search index give 26. The check
  // is fatal because the loop uses positions up to entities.size() to index the expected arrays.
  ASSERT_EQ(entities.size(), std::size(expectedSchema) + 4 + std::size(searchIndex));
  for (std::size_t i = 0; i < entities.size(); ++i) {
    // Positions map to the expected lists in creation order: 0 to 14 are the versioned schema, 15
    // to 17 the three indexes, 18 the download table, and 19 to 25 become searchIndex[0] to
    // searchIndex[6]. Creating anything in another order at opening shifts the positions and fails
    // here.
    const std::size_t tables = std::size(expectedSchema);
    const Entity& expected = i < tables        ? expectedSchema[i]
                             : i == tables     ? drawIndex
                             : i == tables + 1 ? novelDrawIndex
                             : i == tables + 2 ? pageIndex
                             : i == tables + 3 ? downloadProgress
                                               : searchIndex[i - tables - 4];
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(entities[i][0], QLatin1String(expected.type));
    EXPECT_EQ(entities[i][1], QLatin1String(expected.name));
    EXPECT_EQ(entities[i][2], QString::fromUtf8(expected.sql));
  }
  EXPECT_EQ(storedVersion(database()), 18);

  // The database describes just the versioned schema. The indexes, the download table and the
  // search index exist in the file but are not among these entities, so column comparisons over
  // this list do not cover them.
  const auto described = database().allSchemaEntities();
  ASSERT_EQ(described.size(), std::size(expectedSchema));
  for (std::size_t i = 0; i < described.size(); ++i) EXPECT_EQ(described[i]->entityName(), expectedSchema[i].name);
  EXPECT_EQ(&database().questions(), &database().questions()) << "an accessor returns the same description";
}

// What the upgrade parts add, by the version below which they run.
struct Added {
  // The bound is exclusive: with 12, a version-11 file lacks the column and a version-12 file has
  // it.
  int below;
  const char* table;
  const char* column;  // nullptr: the whole table
};
// An entry may repeat a table and column with a higher bound, and one match is enough to count it
// as absent. subject.description stands at 5, 9 and 16, so a version-11 fixture is built without
// it, because 11 is below 16.
const Added addedByUpgrades[] = {
    {5, "subject", nullptr},
    {5, "faculty", nullptr},
    {5, "course", nullptr},
    {5, "exam_log", "is_submitted_online"},
    {5, "course", "content"},
    {5, "course", "category"},
    {5, "subject", "description"},
    {7, "novels", "subject_id"},
    {8, "topics", "content"},
    {9, "subject", "description"},
    {11, "topics", "has_content"},
    {12, "exam_subject_log", "total_theory_num"},
    {12, "exam_log", "total_theory_num"},
    {13, "questions", "ai_explanation"},
    {16, "subject", "description"},
    {16, "course", "category"},
};

// Tells whether a file of this version still lacks the column. An empty column name asks about the
// table itself, since it can match nothing but the whole-table entries. For version 4, subject is
// absent as a table; for version 11 the table is there but its description column is not.
bool addedAbove(int version, const QString& table, const QString& column) {
  for (const Added& added : addedByUpgrades) {
    if (version < added.below && table == added.table && (added.column == nullptr || column == added.column))
      return true;
  }
  return false;
}

// Inserts the row's values for the columns the fixture table has.
template <class Row>
void insertRaw(SQLite::Database& db, const QString& table, const Row& row, int version) {
  // Names, marks and values grow together, one entry per kept column, so that the position of a
  // value is also the position of its placeholder. The raw connection is used because the typed
  // one would upgrade the file before the old row was in it.
  QStringList names, marks;
  std::vector<SqlValue> values;
  for (const ColumnValue& value : row.toColumns()) {
    // Naming a column that the old table lacks would make SQLite reject the whole insert.
    if (addedAbove(version, table, value.name)) continue;
    names << quoteName(value.name);
    marks << QStringLiteral("?");
    values.push_back(value.value);
  }
  // Names cannot be bound as parameters, so they are quoted into the text, while the values are
  // bound.
  SQLite::Statement insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(quoteName(table), names.join(", "), marks.join(", "))
                                   .toStdString());
  // SQLite numbers its parameters from 1, hence the index plus one in the calls below.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const SqlValue& value = values[i];
    // Text and null have their own bindings, and every other kind is written as a 64-bit integer.
    // That fits the fixture rows, whose columns are text, whole numbers, flags and times in
    // seconds; a row with a REAL column, such as a shop item's price, would lose its fraction.
    // bind() with just an index stores NULL.
    if (value.kind() == SqlValue::Kind::text)
      insert.bind(int(i) + 1, value.toText().toStdString());
    else if (value.kind() == SqlValue::Kind::null)
      insert.bind(int(i) + 1);
    else
      insert.bind(int(i) + 1, static_cast<int64_t>(value.toInteger()));
  }
  insert.exec();
}

// The upgrade tests look for this row again as a whole, and search for "gas" from its text
// expecting id 7. aiExplanation stays unset because files below version 13 gain that column as
// NULL, and the row must then still compare equal.
const Question fixtureQuestion{.id = 7,
                               .questionId = 7,
                               .catId = 1,
                               .refId = 0,
                               .examBody = "jamb",
                               .examYear = 2010,
                               .question = "Which gas do plants take in?",
                               .optionA = "a",
                               .optionB = "b",
                               .optionC = "c",
                               .optionD = "d",
                               .optionE = "",
                               .correctAnswer = "a",
                               .photo = "",
                               .explanation = "e",
                               .isHidden = false,
                               .type = "obj",
                               .editorImages = "[]",
                               .dateAdded = 1,
                               .dateUpdated = 2};
// The times are whole seconds because the column keeps nothing finer, so the row survives the
// round trip unchanged. isSubmittedOnline is false and totalTheoryNum is left at its default,
// matching the 0 that the upgrade puts into both columns when an old file lacks them.
const ExamLogData fixtureLog{.id = 3,
                             .questions = "7",
                             .answers = "a",
                             .subjects = "1",
                             .correctNum = 1,
                             .score = 100,
                             .jambScore = 400,
                             .mode = "p",
                             .totalNum = 1,
                             .wrongNum = 0,
                             .atteptedNum = 1,
                             .examDate = QDateTime::fromSecsSinceEpoch(1704067200),
                             .startTime = QDateTime::fromSecsSinceEpoch(1704067000),
                             .endTime = QDateTime::fromSecsSinceEpoch(1704067200),
                             .simulator = "jamb",
                             .isSubmittedOnline = false};
// hasContent and content are left at their defaults for the same reason: files below versions 11
// and 8 receive these columns during the upgrade.
const Topic fixtureTopic{.id = 5, .title = "Algebra", .slug = "algebra", .subjectId = 1, .questionIds = {7}};
// The subject and faculty rows act as markers: a rebuilt table comes out empty, so whether the row
// is still there tells if the rebuild ran.
const SubjectData fixtureSubject{.id = 1, .title = "Maths", .slug = "maths", .short_ = "Mth"};
const FacultyData fixtureFaculty{.id = 2, .title = "Science", .slug = "science", .category = "university"};

// A file as release `version` left it: the current definitions minus what later upgrades add.
void buildFixture(SQLite::Database& db, int version, std::set<QString> missingTables = {}) {
  // This instance has no file behind it and serves just for its table descriptions. The fixture is
  // thereby tied to the current definitions, and a new upgrade part needs its entry in
  // addedByUpgrades, or old fixtures would already contain what it adds.
  const Database schema(std::make_shared<DatabaseConnection>(QString(), QStringLiteral("unused")));
  for (const SchemaEntity* entity : schema.allSchemaEntities()) {
    const QString table = entity->entityName();
    // Asks about the table as a whole: at version 4, subject, faculty and course are skipped,
    // while exam_log is still created, merely with fewer columns.
    if (addedAbove(version, table, QString()) && !entity->isView()) continue;
    if (missingTables.contains(table)) continue;
    if (entity->isView()) {
      db.exec(entity->createStatement().toStdString());
      continue;
    }
    QStringList definitions;
    // An auto-numbered column carries PRIMARY KEY in its own definition, and SQLite refuses a
    // table with two primary keys. The flag records this for the clause added after the loop.
    bool autoNumbered = false;
    for (const GeneratedColumn& column : entity->columns()) {
      if (addedAbove(version, table, column.name())) continue;
      definitions << column.definition();
      autoNumbered = autoNumbered || column.spec().autoIncrement;
    }
    // This leaves question_ref, subject, faculty and course, whose key is a separate clause.
    // topics is named because it is not auto-numbered either but has no key at all.
    if (!autoNumbered && table != "topics") definitions << QStringLiteral("PRIMARY KEY (\"id\")");
    db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(table), definitions.join(", ")).toStdString());
  }
  // These three tables exist at each version, so their rows go in without a check. missingTables
  // may name subject, or a table that gets no row here, such as course; the other inserts need
  // their table.
  insertRaw(db, "questions", fixtureQuestion, version);
  insertRaw(db, "exam_log", fixtureLog, version);
  insertRaw(db, "topics", fixtureTopic, version);
  if (!addedAbove(version, "subject", QString()) && !missingTables.contains("subject")) {
    insertRaw(db, "subject", fixtureSubject, version);
  }
  if (!addedAbove(version, "faculty", QString())) insertRaw(db, "faculty", fixtureFaculty, version);
  db.exec("PRAGMA user_version = " + std::to_string(version));
}

// Joins the temporary-file fixture with a version number, so the same test body runs on a new file
// for each starting version.
class UpgradeTest : public DatabaseTest, public ::testing::WithParamInterface<int> {};

TEST_P(UpgradeTest, OlderFileReachesVersion18WithItsRowsKeptBesideTheRebuiltTables) {
  const int version = GetParam();
  // The temporary connection closes at the end of this statement, before the typed one opens the
  // file.
  buildFixture(*raw(), version);

  // This creates the object without touching the file; the upgrade runs with the first statement,
  // inside storedVersion() on the next line.
  Database& db = database();
  EXPECT_EQ(storedVersion(db), 18);
  EXPECT_TRUE(hasDrawIndex(db));
  // The question was inserted before the file had any triggers, so finding it shows that opening
  // the file filled the index from the existing rows.
  expectSearchIndexFinds(db, "gas", 7);
  for (const SchemaEntity* entity : db.allSchemaEntities()) {
    SCOPED_TRACE(entity->entityName().toStdString());
    // Compares names and order for the views too, not just for the tables.
    EXPECT_EQ(storedColumns(db, entity->entityName()), currentColumns(*entity));
  }
  // Kept rows, with the added columns at their defaults.
  EXPECT_EQ(awaitTask(db.select(db.questions()).getSingle()), fixtureQuestion);
  ExamLogData log = fixtureLog;
  log.isSubmittedOnline = false;  // read back false, not absent
  EXPECT_EQ(awaitTask(db.select(db.examLog()).getSingle()), log);
  // For version 4 this row was stored without content and has_content, so equality also checks the
  // values that the upgrade gave them.
  EXPECT_EQ(awaitTask(db.select(db.topics()).getSingle()), fixtureTopic);
  // Rebuilt: subject below 18, faculty and course below 6.
  EXPECT_TRUE(awaitTask(db.select(db.subject()).get()).empty());
  // At versions 1 and 4 the fixture has no faculty table, so the upgrade creates it empty. At 5
  // the table and its row exist but are rebuilt, giving 0 again. From 11 on, the row stays and the
  // count is 1.
  EXPECT_EQ(awaitTask(db.select(db.faculty()).get()).size(), version < 6 ? 0u : 1u);
}

// The values sit on both sides of the steps: 4 and 5 around the arrival of subject, faculty and
// course, 11 and 12 around the theory counts, and 17 directly below the current version.
INSTANTIATE_TEST_SUITE_P(Versions, UpgradeTest, ::testing::Values(1, 4, 5, 11, 12, 17));

TEST_F(DatabaseTest, FileMissingATableThatALaterStepAltersStillOpens) {
  // A version-11 file without course and subject: the upgrade adds columns to both.
  buildFixture(*raw(), 11, {"course", "subject"});
  // At version 11 the upgrade still has to add course.category and subject.description, and
  // altering a table that does not exist is an SQL error. Reaching 18 shows that the steps cope
  // with that, and the full column lists below show that both tables were created whole.
  EXPECT_EQ(storedVersion(database()), 18);
  EXPECT_EQ(storedColumns(database(), "course"), currentColumns(database().course()));
  EXPECT_EQ(storedColumns(database(), "subject"), currentColumns(database().subject()));
}

// Takes the version to stamp on the file, which is at or above the current one, unlike the values
// used for UpgradeTest.
class CurrentOrNewerFileTest : public DatabaseTest, public ::testing::WithParamInterface<int> {};

TEST_P(CurrentOrNewerFileTest, RunsNoUpgradePartAndEndsAt18) {
  // Built without course and with a subject row, so any step that ran would show.
  buildFixture(*raw(), 17, {"course"});
  // The file is built as 17, where no column is left out, and then restamped with the tested
  // number. Left at 17, it would have its subject table rebuilt on opening.
  raw()->exec("PRAGMA user_version = " + std::to_string(GetParam()));

  // For the file stamped 19 this means that the number is written back down to 18, although no
  // upgrade part has run.
  EXPECT_EQ(storedVersion(database()), 18);
  EXPECT_TRUE(hasDrawIndex(database())) << "a file already at (or past) 18 gets the index too";
  expectSearchIndexFinds(database(), "gas", 7);
  // The surviving row proves that the rebuild of subject, which runs below 18, was passed over.
  EXPECT_EQ(awaitTask(database().select(database().subject()).getSingle()), fixtureSubject);
  // No columns means no table: opening a current file does not create what it lacks from the
  // versioned schema.
  EXPECT_TRUE(storedColumns(database(), "course").empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, CurrentOrNewerFileTest, ::testing::Values(18, 19));

TEST_F(DatabaseTest, FailedOpeningIsRememberedForEveryLaterStatement) {
  // Called for its side effects: it creates the folder and then closes its connection at once, so
  // the file can be overwritten below.
  raw().reset();
  QFile file(path());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The content does not begin with SQLite's header, so the file is refused when it is first read.
  // It has to be closed before the database looks at it, or the bytes might still sit in the
  // buffer.
  file.write(QByteArray(4096, 'x'));  // not a database
  file.close();

  QString first, second;
  try {
    awaitTask(database().getData());
  } catch (const DatabaseException& error) {
    first = error.message;
  }
  // The second attempt is a different kind of statement, a delete after a read, so an equal
  // message points to the shared opening and not to the statement.
  try {
    awaitTask(database().deleteAllTopics());
  } catch (const DatabaseException& error) {
    second = error.message;
  }
  // Without this check the test would pass if neither statement threw, because two empty strings
  // are equal.
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(second, first);
}

TEST_F(DatabaseTest, ConnectionWithoutAFolderFailsEveryStatementWithTheReason) {
  // An empty path marks a connection without a file, and the second argument is the reason it
  // reports. A local instance is used, since the fixture's own one has a real path.
  Database db(
      std::make_shared<DatabaseConnection>(QString(), QStringLiteral("Unable to get application support directory")));
  try {
    awaitTask(db.getData());
    // Reached if the call returns normally; without it, a missing exception would let the test
    // pass with nothing checked.
    FAIL() << "expected a failure";
  } catch (const DatabaseException& error) {
    EXPECT_EQ(error.message, QStringLiteral("Unable to get application support directory"));
  }
}

TEST(DatabaseLocation, DefaultFileLivesUnderTheCompanyAndProductFolders) {
  TestDir dir;  // points the user's data location inside a temporary folder
  // The folder is looked up after the temporary location is in place; in the other order it would
  // be the real user's folder. The result is optional, so it is checked before being dereferenced.
  const auto folder = applicationSupportFolder();
  ASSERT_TRUE(folder.has_value());
  // The names are passed with their lengths, so the conversion does not depend on a terminating
  // zero.
  const QString company = QString::fromUtf8(buildSettings::companyName.data(), buildSettings::companyName.size());
  const QString product = QString::fromUtf8(buildSettings::productName.data(), buildSettings::productName.size());
  EXPECT_EQ(*folder, dir.filePath(QStringLiteral("data/") + company + QLatin1Char('/') + product));
  // With no argument, connect() chooses the default path under the folder checked above, unlike
  // the fixture, which passes its own.
  Database db(connect());
  EXPECT_TRUE(db.connection()->path().endsWith(QStringLiteral("/database.db")));
  // The first statement is what creates the folders and the file, so it has to run before the
  // check that the file exists. A new database holds no rows, hence the empty result.
  EXPECT_TRUE(awaitTask(db.getData()).empty());
  EXPECT_TRUE(QFile::exists(db.connection()->path()));
}

}  // namespace database_schema_test
