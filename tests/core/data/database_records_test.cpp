// The row and insert records of the tables: validation with its exact messages, the type
// mapping, equality and hashing, the text and JSON forms.

#include <QSet>
#include <QTimeZone>

#include "database_fixture.h"

namespace database_records_test {

// The record leaves parentId, content and hasContent unset, which is why the refusal text below
// prints them as Value.absent(). The id has to be given, because topics has no integer key that
// SQLite could number.
TopicsCompanion topic(QString title, QString slug = QStringLiteral("s")) {
  return TopicsCompanion{.id = 1,
                         .title = std::move(title),
                         .slug = std::move(slug),
                         .subjectId = 2,
                         .questionIds = std::vector<qint64>{1, 2}};
}

// Awaits the insert and turns a validation refusal into its message. A successful insert gives an
// empty string, so callers compare with non-empty text to tell the two apart. An exception of
// another type is not caught here and fails the test.
QString insertError(QCoro::Task<qint64> task) {
  try {
    awaitTask(std::move(task));
  } catch (const InvalidDataException& error) {
    return error.message;
  }
  return {};
}

// A null QString still counts as a given value: it prints as Value(), not Value.absent(), and is
// refused for its length of 0 against a minimum of 1, not for being left out.
TEST_F(DatabaseTest, EmptyTopicTitleIsRefusedWithTheWholeMessage) {
  const QString message = insertError(database().insert(database().topics(), topic(QString())));
  EXPECT_EQ(message,
            QStringLiteral("Sorry, TopicsCompanion(id: Value(1), title: Value(), slug: Value(s), subjectId: Value(2), "
                           "parentId: Value.absent(), questionIds: Value([1, 2]), content: Value.absent(), "
                           "hasContent: Value.absent(), rowid: Value.absent()) cannot be used for that because: \n"
                           "• title: Must at least be 1 characters long.\n"));
  // This read runs after the refusal and shows that the statement never reached the table.
  EXPECT_EQ(countRows("topics"), 0);
}

TEST_F(DatabaseTest, InvalidRecordsAreRefusedNamingTheFieldAndNothingIsWritten) {
  struct Case {
    const char* name;
    // The cases build records of different types, so each hides its insert behind the same
    // signature. The database is passed in at the call, because the fixture creates it on first
    // use.
    std::function<QCoro::Task<qint64>(Database&)> write;
    const char* table;
    const char* reason;
  };
  QuestionsCompanion withoutQuestionId = questionRecord(1);
  // questionRecord() fills this column, so it is taken out again. With a single column absent, the
  // message ends in a single reason.
  withoutQuestionId.questionId = Value<qint64>::absent();
  const Case cases[] = {
      {"256-character title", [](Database& db) { return db.insert(db.topics(), topic(QString(256, 'x'))); }, "topics",
       "• title: Must at most be 255 characters long.\n"},
      {"256-character slug", [](Database& db) { return db.insert(db.topics(), topic("t", QString(256, 'x'))); },
       "topics", "• slug: Must at most be 255 characters long.\n"},
      {"missing questionId", [=](Database& db) { return db.insert(db.questions(), withoutQuestionId); }, "questions",
       "• questionId: This value was required, but isn't present\n"},
      {"missing chapterNumber",
       [](Database& db) {
         // Each column that an insert into chapters requires is given except chapterNumber, so the
         // refusal can have no other cause. The zero in updatedAt is a present value and passes.
         return db.insert(db.chapters(),
                          ChaptersCompanion{
                              .id = 1, .title = "t", .description = "d", .novelId = 1, .isFree = true, .updatedAt = 0});
       },
       "chapters", "• chapterNumber: This value was required, but isn't present\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one database file. That works because a refused insert leaves its table
    // empty, so the count of 0 holds for the next case on the same table too.
    const QString message = insertError(c.write(database()));
    EXPECT_TRUE(message.startsWith("Sorry, ")) << message.toStdString();
    // Just the two ends are checked, since the middle holds the record's own text form. Matching
    // the end also proves that no further reason follows the expected one.
    EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.reason))) << message.toStdString();
    EXPECT_EQ(countRows(c.table), 0);
  }
  // The limits themselves are accepted.
  EXPECT_EQ(awaitTask(database().insert(database().topics(), topic(QString(255, 'x'), QString(255, 'y')))), 1);
}

TEST_F(DatabaseTest, PasswordIsRedactedInTextFormsAndMessagesButKeptInJson) {
  const SystemUser user{.id = 1, .firstName = "Ada", .lastName = "Obi", .username = "ada", .password = "secret-hash"};
  // The redaction belongs to the text form alone. isActive was not set on this row and prints its
  // default, false.
  EXPECT_EQ(user.toString(),
            QStringLiteral("SystemUser(id: 1, firstName: Ada, lastName: Obi, username: ada, password: <redacted>, "
                           "isActive: false)"));
  EXPECT_EQ(user.toJson()["password"], "secret-hash");

  // The refusal quotes the companion's text form, so the redaction has to hold there as well.
  // Leaving out lastName and isActive is what provokes the message.
  const QString message = insertError(database().insert(
      database().systemUsers(), SystemUsersCompanion{.firstName = "Ada", .username = "ada", .password = "plain"}));
  EXPECT_TRUE(message.contains("password: Value(<redacted>)")) << message.toStdString();
  EXPECT_FALSE(message.contains("plain"));
  // Two absent columns give two lines in one message, in column order: last_name comes before
  // is_active in the table.
  EXPECT_TRUE(
      message.endsWith("• lastName: This value was required, but isn't present\n"
                       "• isActive: This value was required, but isn't present\n"));
}

TEST_F(DatabaseTest, DateTimeIsStoredAsWholeSecondsAndReadBackAsLocalTime) {
  // The time is 789 ms past a whole second, so that a lost or kept fraction shows: 1704067200789
  // ms becomes 1704067200 s in the file and 1704067200000 ms when read back.
  const QDateTime saved = QDateTime::fromMSecsSinceEpoch(1704067200789, QTimeZone::utc());
  awaitTask(
      database().insert(database().savedQuestions(), SavedQuestionsCompanion{.questionId = 4, .createdAt = saved}));

  const auto stored = awaitTask(database().customSelect("SELECT created_at FROM saved_questions"));
  // The untyped select shows the bare integer in the column, before a converter turns it into a
  // date.
  EXPECT_EQ(stored.front().values().front(), SqlValue(1704067200));
  const SavedQuestion row = awaitTask(database().select(database().savedQuestions()).getSingle());
  EXPECT_EQ(row.createdAt.toMSecsSinceEpoch(), 1704067200000);
  // The value went in as UTC and comes back as local time. It is the same instant, so code must
  // compare instants and not the displayed clock time.
  EXPECT_EQ(row.createdAt.timeSpec(), Qt::LocalTime);
  // JSON carries milliseconds while the column carries seconds, a factor of 1000 that must not be
  // mixed up.
  EXPECT_EQ(row.toJson()["createdAt"], 1704067200000);
  EXPECT_FALSE(row.systemUserId.has_value());
}

TEST_F(DatabaseTest, RowsReadTwiceAreEqualWithEqualHashesTopicListsIncluded) {
  awaitTask(database().insert(database().topics(), topic("Algebra")));
  awaitTask(database().insert(database().questions(), questionRecord(3)));
  // Two separate reads build two independent objects, so equality here has to come from the
  // contents. The topic carries its id list through the converter both times.
  const Topic first = awaitTask(database().select(database().topics()).getSingle());
  const Topic second = awaitTask(database().select(database().topics()).getSingle());
  EXPECT_EQ(first, second);
  EXPECT_EQ(qHash(first), qHash(second));
  EXPECT_EQ(first.questionIds, (std::vector<qint64>{1, 2}));
  const Question question = awaitTask(database().select(database().questions()).getSingle());
  EXPECT_EQ(question, awaitTask(database().select(database().questions()).getSingle()));
  // QSet needs qHash and operator== to agree; if either looked at object identity, the two copies
  // would count as 2.
  EXPECT_EQ(QSet<Question>({question, question}).size(), 1);

  Topic other = first;
  // The list grows from {1, 2} to {1, 2, 3} and nothing else changes, so the inequality proves
  // that the list takes part in the comparison.
  other.questionIds.push_back(3);
  EXPECT_NE(first, other);
}

TEST(ListConverter, StoresAJsonArrayAndReadsItBack) {
  EXPECT_EQ(ListConverter::toSql({}), "[]");
  EXPECT_EQ(ListConverter::toSql({12, 15, 20}), "[12,15,20]");
  // Empty text reads as an empty list, although the writer stores "[]" for one. A single space
  // gets no such leniency and is refused below.
  EXPECT_EQ(ListConverter::fromSql(""), std::vector<qint64>{});
  EXPECT_EQ(ListConverter::fromSql("[3,4]"), (std::vector<qint64>{3, 4}));
  // The inputs cover blank text, valid JSON that is not an array, and arrays with an element that
  // is not a whole number. "[1.5]" must throw instead of being cut to 1.
  for (const char* bad : {" ", "null", "[1,\"2\"]", "[1.5]", "{}"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ListConverter::fromSql(bad), DatabaseException);
  }
}

TEST_F(DatabaseTest, TopicWithBrokenIdListFailsTheRead) {
  // A raw statement goes round the list converter, which would never write a single space, and so
  // plants a value that fails on reading.
  awaitTask(database().customStatement(
      "INSERT INTO topics (id, title, slug, subject_id, question_ids) VALUES (?, ?, ?, ?, ?)", {1, "t", "s", 2, " "}));
  EXPECT_THROW(awaitTask(database().select(database().topics()).get()), DatabaseException);
}

TEST(RecordForms, TextAndJsonFollowTheColumnOrderAndFieldNames) {
  // timeSpent, duration, startTime, endTime and a few others are left unset on purpose: their keys
  // must still appear in the JSON.
  const ExamLogData log{.id = 1,
                        .questions = "1,2",
                        .answers = "a,-",
                        .subjects = "3",
                        .correctNum = 1,
                        .score = 50,
                        .jambScore = 200,
                        .mode = "p",
                        .totalNum = 2,
                        .wrongNum = 1,
                        .atteptedNum = 1,
                        .examDate = QDateTime::fromSecsSinceEpoch(1704067200),
                        .simulator = "jamb"};
  const Json json = log.toJson();
  std::vector<std::string> keys;
  // The keys are compared as a sequence, so Json has to keep insertion order. A type that sorted
  // its keys would put "answers" before "id".
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"id",
                                            "questions",
                                            "answers",
                                            "subjects",
                                            "correctNum",
                                            "score",
                                            "jambScore",
                                            "mode",
                                            "totalNum",
                                            "wrongNum",
                                            "atteptedNum",
                                            "timeSpent",
                                            "duration",
                                            "examDate",
                                            "startTime",
                                            "endTime",
                                            "simulator",
                                            "questionTimeSpent",
                                            "systemUserId",
                                            "isSubmittedOnline",
                                            "totalTheoryNum"}));
  EXPECT_EQ(json["examDate"], 1704067200000);
  // The column's default of 0 belongs to the table, so a row object built in memory without this
  // field holds null, not false.
  EXPECT_TRUE(json["isSubmittedOnline"].is_null());

  // The field is spelled short_ because short is a C++ keyword; JSON and text use the column's
  // plain name.
  const SubjectData subject{.id = 2, .title = "English", .slug = "english", .short_ = "Eng"};
  EXPECT_EQ(subject.toJson()["short"], "Eng");
  EXPECT_TRUE(
      subject.toString().startsWith("SubjectData(id: 2, title: English, slug: english, short: Eng, image: null"));
  // The five are the NOT NULL columns id, title, slug, short and challenge; the six nullable ones
  // are unset here.
  EXPECT_EQ(subject.toColumns(true).size(), 5u) << "nullable nulls left out";
  // A companion lists the columns that were set, so an update from it would touch nothing else.
  EXPECT_EQ(SubjectCompanion{.id = 2}.toColumns().size(), 1u);
}

TEST(TableDescriptions, KeysRequiredColumnsAndAliases) {
  // The empty path means there is no file to open. The table descriptions can be read all the
  // same, since no statement runs.
  const Database db(std::make_shared<DatabaseConnection>(QString(), QStringLiteral("unused")));
  EXPECT_TRUE(db.topics().primaryKey().empty());
  ASSERT_EQ(db.questionRef().primaryKey().size(), 1u);
  EXPECT_EQ(db.questionRef().primaryKey().front()->name(), "id");
  EXPECT_FALSE(db.questionRef().id().requiredDuringInsert()) << "SQLite numbers a single integer key";
  EXPECT_FALSE(db.questions().id().requiredDuringInsert());
  // topics.id is a plain NOT NULL column without a key, so SQLite does not number it and the
  // caller must.
  EXPECT_TRUE(db.topics().id().requiredDuringInsert());
  // The column is NOT NULL but has a default, which frees the insert from giving it.
  EXPECT_FALSE(db.topics().hasContent().requiredDuringInsert());

  // An alias changes the name that columns are qualified with, while the real table name stays
  // available. Equality takes the alias into account, so two aliases "t0" of one table are equal
  // but neither equals the plain table.
  const QuestionsTable aliased = db.questions().createAlias("t0");
  EXPECT_EQ(aliased.aliasedName(), "t0");
  EXPECT_EQ(aliased.actualTableName(), "questions");
  EXPECT_EQ(aliased.questionId().escapedName(), R"("t0"."question_id")");
  EXPECT_FALSE(aliased == db.questions());
  EXPECT_TRUE(db.questions().createAlias("t0") == aliased);
  // The column is nullable and still has the 0-or-1 check; in SQLite a CHECK that evaluates to
  // NULL passes, so the two do not conflict.
  EXPECT_EQ(db.examLog().isSubmittedOnline().definition(),
            R"("is_submitted_online" INTEGER NULL DEFAULT 0 CHECK ("is_submitted_online" IN (0, 1)))");
}

}  // namespace database_records_test
