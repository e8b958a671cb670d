// Statements through the worker: issue order, batches and transactions, the write forms and
// the selections the features build.

#include "database_fixture.h"

// Twenty inserts and one select are all issued before any of them is awaited, so the queue alone
// has to keep them in order while the file is still being opened.
TEST_F(DatabaseTest, StatementsIssuedRightAfterConnectRunInIssueOrder) {
  Database& db = database();  // connected now; the worker has not opened the file yet
  std::vector<QCoro::Task<qint64>> inserts;
  for (int i = 1; i <= 20; ++i) {
    inserts.push_back(
        db.insert(db.savedQuestions(),
                  SavedQuestionsCompanion{.questionId = 100 + i, .createdAt = QDateTime::currentDateTime()}));
  }
  // This is issued while the inserts are still pending. If it could overtake them it would return
  // fewer than twenty rows, and awaiting the inserts first below would not change that.
  auto all = db.select(db.savedQuestions()).orderBy({db.savedQuestions().id().asc()}).get();
  // The table starts empty, so generated ids count from 1 and the task at index i must answer i +
  // 1. An insert run out of turn would answer a different id.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(awaitTask(std::move(inserts[i])), i + 1);
  const auto rows = awaitTask(std::move(all));
  ASSERT_EQ(rows.size(), 20u);
  // The insert loop starts at 1, so row 0 holds question id 100 + 1 = 101 and row 19 holds 120.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(rows[i].questionId, 101 + i);
}

// The batch has two statements that succeed before the one that fails, one insert and one update,
// so that both kinds of change are seen to be undone.
TEST_F(DatabaseTest, FailingStatementRollsTheWholeBatchBack) {
  Database& db = database();
  // Written on its own before the batch, so it survives the rollback and supplies the key that the
  // third statement collides with.
  awaitTask(db.insert(db.questions(), questionRecord(1)));
  EXPECT_THROW(awaitTask(db.batch([&](Batch& batch) {
                 batch.insert(db.questions(), questionRecord(2));
                 batch.update(db.questions(), QuestionsCompanion{.aiExplanation = QStringLiteral("x")},
                              db.questions().id().equals(1));
                 batch.insert(db.questions(), questionRecord(1));  // the key is taken
               })),
               SQLite::Exception);
  const auto rows = awaitTask(db.select(db.questions()).get());
  // One row means the insert of question 2 was undone; the empty explanation on the next line
  // means the update of question 1 was undone too.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows.front().aiExplanation.has_value());
  // The connection stays usable.
  awaitTask(db.batch([&](Batch& batch) { batch.insertAll(db.questions(), {questionRecord(2), questionRecord(3)}); }));
  // Question 1 plus the new 2 and 3. Had question 2 stayed behind from the failed batch, this
  // second batch would have hit a taken key instead.
  EXPECT_EQ(countRows("questions"), 3);
}

// The first transaction commits a log with its subject row; the second fails halfway, and its log
// must vanish with it.
TEST_F(DatabaseTest, TransactionInsertsALogAndItsDependentRowsOrNothing) {
  Database& db = database();
  // Fills in one complete log so that both transactions differ only in the simulator text and in
  // the subject row that follows.
  auto logFor = [](QString simulator) {
    return ExamLogCompanion{.questions = "1,2",
                            .answers = "a,b",
                            .subjects = "3",
                            .correctNum = 1,
                            .score = 50,
                            .jambScore = 200,
                            .mode = "p",
                            .totalNum = 2,
                            .wrongNum = 1,
                            .atteptedNum = 2,
                            .examDate = QDateTime::currentDateTime(),
                            .startTime = QDateTime::currentDateTime(),
                            .endTime = QDateTime::currentDateTime(),
                            .simulator = std::move(simulator)};
  };
  // The tables and the record are captured by value, so the closure owns what it uses when it runs
  // and does not depend on locals of the test.
  const qint64 id = awaitTask(db.transaction(
      [log = db.examLog(), subjects = db.examSubjectLog(), record = logFor("jamb")](SqlExecutor& executor) {
        // The executor answers the new id at once, inside the open transaction, which lets the
        // next insert point to a log that is not committed yet.
        const qint64 examId = executor.insert(log, record);
        executor.insert(subjects, ExamSubjectLogCompanion{.examId = examId,
                                                          .subjectId = 3,
                                                          .questions = "1,2",
                                                          .totalQuestions = 2,
                                                          .numAttempted = 2,
                                                          .correctNum = 1});
        // What the closure returns becomes the result of the awaited transaction, here the id used
        // to look up the subject row.
        return examId;
      }));
  const auto subjectRows =
      awaitTask(db.select(db.examSubjectLog()).where(db.examSubjectLog().examId().equals(id)).get());
  ASSERT_EQ(subjectRows.size(), 1u);
  // The insert gave no theory count, so this 0 comes from a default and not from the record. The
  // online flag below is likewise not given and reads as false, not as none.
  EXPECT_EQ(subjectRows.front().totalTheoryNum, 0);
  EXPECT_EQ(awaitTask(db.select(db.examLog()).getSingle()).isSubmittedOnline, std::optional<bool>(false));

  EXPECT_THROW(awaitTask(db.transaction([log = db.examLog(), subjects = db.examSubjectLog(),
                                         record = logFor("waec")](SqlExecutor& executor) {
                 // This insert is accepted when it runs; it is the following one that throws, so
                 // the log has to be taken back by the rollback.
                 executor.insert(log, record);
                 executor.insert(subjects, ExamSubjectLogCompanion{.subjectId = 3});  // invalid: nothing stays
               })),
               InvalidDataException);
  // The one log is the "jamb" log from the first transaction; a count of 2 would mean the "waec"
  // log outlived its failed transaction.
  EXPECT_EQ(countRows("exam_log"), 1);
}

// The inserts inside the transaction can succeed while another connection reads, but the commit
// needs the file to itself. The test holds a read open to make the commit fail, then checks that
// the same write works once the reader is gone.
TEST_F(DatabaseTest, CommitRefusedByAnotherReaderRollsBackAndLaterWritesWork) {
  Database& db = database();
  awaitTask(db.insert(db.questions(), questionRecord(1)));  // the file is open and made
  // A timeout above zero means a blocked commit waits for the lock before it gives up, so the
  // refused write below takes at least that long to throw.
  const auto timeout = awaitTask(db.customSelect(QStringLiteral("PRAGMA busy_timeout")));
  EXPECT_GT(timeout.front().values().front().toInteger(), 0);

  // Each call starts a new transaction with the same content, so the refused attempt and the later
  // successful one differ only in whether the reader is present.
  auto writeLog = [&db] {
    return db.transaction([log = db.examLog(), subjects = db.examSubjectLog()](SqlExecutor& executor) {
      const auto now = QDateTime::currentDateTime();
      const qint64 examId = executor.insert(log, ExamLogCompanion{.questions = "1",
                                                                  .answers = "a",
                                                                  .subjects = "3",
                                                                  .correctNum = 1,
                                                                  .score = 100,
                                                                  .jambScore = 400,
                                                                  .mode = "p",
                                                                  .totalNum = 1,
                                                                  .wrongNum = 0,
                                                                  .atteptedNum = 1,
                                                                  .examDate = now,
                                                                  .startTime = now,
                                                                  .endTime = now,
                                                                  .simulator = "jamb"});
      executor.insert(subjects, ExamSubjectLogCompanion{.examId = examId,
                                                        .subjectId = 3,
                                                        .questions = "1",
                                                        .totalQuestions = 1,
                                                        .numAttempted = 1,
                                                        .correctNum = 1});
      return examId;
    });
  };
  {
    // Another program reading the file keeps its shared lock until its own transaction ends.
    auto reader = raw();
    // A plain BEGIN takes no lock yet; the shared lock arrives with the first step of the SELECT
    // below.
    reader->exec("BEGIN");
    SQLite::Statement read(*reader, "SELECT COUNT(*) FROM questions");
    // Stepping without running to the end keeps the read active. Without this step the writer
    // would meet no lock and the commit would go through.
    ASSERT_TRUE(read.executeStep());
    EXPECT_THROW(awaitTask(writeLog()), SQLite::Exception);
    // The statement is reset before COMMIT because a read still in progress would hold on to the
    // shared lock.
    read.reset();
    reader->exec("COMMIT");
  }
  // Nothing half-written, and the connection takes the next write.
  EXPECT_EQ(countRows("exam_log"), 0);
  // Both tables are checked because the log and its subject row belong to one transaction and must
  // disappear together.
  EXPECT_EQ(countRows("exam_subject_log"), 0);
  // A refused COMMIT leaves an SQLite transaction open until it is rolled back. If that rollback
  // were skipped, beginning this transaction on the same connection would fail.
  const qint64 id = awaitTask(writeLog());
  // Closing first and reading through a separate connection shows that the rows reached the file,
  // not just the connection that wrote them.
  close();
  auto check = raw();
  EXPECT_EQ(check->execAndGet("SELECT COUNT(*) FROM exam_log").getInt64(), 1);
  // The subject row must carry the id the transaction answered, so the link between the two rows
  // is checked as well as their number.
  EXPECT_EQ(check->execAndGet("SELECT exam_id FROM exam_subject_log").getInt64(), id);
}

// Runs the write forms one after another on shared tables. Later counts depend on earlier steps:
// question 5 stays in place to the end and is part of the totals for update and delete.
TEST_F(DatabaseTest, WriteFormsDoWhatTheySay) {
  Database& db = database();
  const auto& questions = db.questions();

  // Insert-or-replace: the whole row is replaced; a column left absent becomes NULL.
  awaitTask(db.update(questions, QuestionsCompanion{.aiExplanation = QStringLiteral("old")}, questions.id().equals(5)));
  // The update before this matched nothing, since question 5 did not exist yet. The row therefore
  // starts without an explanation.
  awaitTask(db.insert(questions, questionRecord(5)));
  // Gives the row a value that the replacement does not mention, so the replace has something to
  // lose.
  awaitTask(
      db.update(questions, QuestionsCompanion{.aiExplanation = QStringLiteral("kept?")}, questions.id().equals(5)));
  QuestionsCompanion replacement = questionRecord(5);
  replacement.question = QStringLiteral("new text");
  // The key 5 is taken, so a plain insert would throw here; this mode removes the old row and
  // writes the new one.
  awaitTask(db.insert(questions, replacement, InsertMode::insertOrReplace));
  // Reading a single row also proves that the replacement did not leave a second one beside it.
  Question stored = awaitTask(db.select(questions).getSingle());
  EXPECT_EQ(stored.question, "new text");
  EXPECT_FALSE(stored.aiExplanation.has_value());

  // Insert-or-update on the key: columns not given are kept.
  awaitTask(db.insert(db.faculty(), FacultyCompanion{.id = 1, .title = "F", .slug = "f", .category = "university"}));
  awaitTask(db.insert(db.course(), CourseCompanion{.id = 9,
                                                   .title = "C",
                                                   .slug = "c",
                                                   .content = QStringLiteral("details"),
                                                   .facultyId = 1,
                                                   .category = QStringLiteral("university")}));
  // The content is left out on purpose: title, faculty and category change, while "details" must
  // stay. No faculty 77 was inserted, and the write is still accepted.
  awaitTask(db.insertOnConflictUpdate(
      db.course(),
      CourseCompanion{
          .id = 9, .title = "C2", .slug = "c", .facultyId = 77, .category = QStringLiteral("polytechnic")}));
  // Id 10 is not taken, so the same call acts as a plain insert, and the absent content is stored
  // as NULL because there is no older value to keep.
  awaitTask(
      db.insertOnConflictUpdate(db.course(), CourseCompanion{.id = 10, .title = "D", .slug = "d", .facultyId = 1}));
  const auto courses = awaitTask(db.select(db.course()).orderBy({db.course().id().asc()}).get());
  ASSERT_EQ(courses.size(), 2u);
  EXPECT_EQ(courses[0], (CourseData{.id = 9,
                                    .title = "C2",
                                    .slug = "c",
                                    .content = QStringLiteral("details"),
                                    .facultyId = 77,
                                    .category = QStringLiteral("polytechnic")}));
  EXPECT_FALSE(courses[1].content.has_value());

  // Without an id, insert-or-update always adds a row; ids are never reused.
  const ShopItemCompanion item{.itemId = 4,
                               .title = "",
                               .slug = "s",
                               .image = "i",
                               .price = 2.5,
                               .features = "",
                               .itemType = "book",
                               .description = "",
                               .metadata = "{}",
                               .availability = 1};
  // With no id there is no key to conflict on, so the call inserts and answers the generated id,
  // 1.
  EXPECT_EQ(awaitTask(db.insertOnConflictUpdate(db.shopItem(), item)), 1);
  // Empties the shop items and answers how many rows went, here the one just added.
  EXPECT_EQ(awaitTask(db.deleteAll()), 1);
  // The same item gets id 2 although the table is empty again. A plain SQLite rowid would have
  // started over at 1.
  EXPECT_EQ(awaitTask(db.insertOnConflictUpdate(db.shopItem(), item)), 2);
  const auto items = awaitTask(db.getData());
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.front().price, 2.5);
  const auto titles = awaitTask(db.customSelect("SELECT title FROM shop_item_view"));
  EXPECT_EQ(titles.front().values().front(), SqlValue(QString()));

  // Update and delete answer their counts; an all-absent update changes nothing.
  awaitTask(db.insert(db.questions(), questionRecord(6)));
  // No condition means every row: questions 5 and 6, hence 2.
  EXPECT_EQ(awaitTask(db.update(questions, QuestionsCompanion{.isHidden = true}, std::nullopt)), 2);
  // Two rows are present, so the 0 comes from having no column to set and not from an empty table.
  EXPECT_EQ(awaitTask(db.update(questions, QuestionsCompanion{}, std::nullopt)), 0);
  EXPECT_EQ(awaitTask(db.deleteWhere(questions, questions.id().equals(6))), 1);
  // No topic was inserted in this test, so deleting them all succeeds and answers 0 instead of
  // failing.
  EXPECT_EQ(awaitTask(db.deleteAllTopics()), 0);
  // Only question 5 is left, which the single read requires, and it still carries the flag set by
  // the update without a condition.
  EXPECT_TRUE(awaitTask(db.select(questions).getSingle()).isHidden);
}

// One data set of ten questions serves all the selections below, so the expected ids, counts and
// sums follow from how the loop fills it.
TEST_F(DatabaseTest, SelectionsFilterOrderLimitJoinAndCount) {
  Database& db = database();
  const auto& q = db.questions();
  awaitTask(db.batch([&](Batch& batch) {
    for (int id = 1; id <= 10; ++id) {
      // Questions 1 to 6 go to category 1 and 7 to 10 to category 2; only 4 and 8 are of type
      // "theory".
      QuestionsCompanion record = questionRecord(id, id <= 6 ? 1 : 2, id % 4 == 0 ? "theory" : "obj");
      // Question 3 alone points to the passage. The 0 on the others matches no passage row, which
      // the join below relies on.
      record.refId = id == 3 ? 50 : 0;
      // Question 2 alone has a novel and the rest hold NULL, so both sides of the OR in the filter
      // below have rows to match.
      record.novelId = id == 2 ? std::optional<qint64>(8) : std::nullopt;
      batch.insert(q, record);
    }
    batch.insert(db.questionRef(), QuestionRefCompanion{.id = 50, .content = "passage", .updatedAt = 1});
    batch.insert(
        db.novels(),
        NovelsCompanion{.id = 8, .title = "Novel", .description = "", .isCurrent = true, .image = "", .updatedAt = 0});
  }));
  auto ids = [](const std::vector<Question>& rows) {
    std::vector<qint64> out;
    for (const Question& row : rows) out.push_back(row.id);
    return out;
  };

  // =, IN, IS NULL, OR and LIKE joined by AND; ORDER BY; LIMIT with OFFSET.
  const auto filtered = awaitTask(db.select(q)
                                      .where(q.catId().equals(1) && q.type().equals("obj"))
                                      .where(q.novelId().isNull() || q.novelId().isIn(std::vector<qint64>{8}))
                                      .where(q.question().like("Question%"))
                                      .orderBy({q.id().desc()})
                                      .limit(3, 1)
                                      .get());
  // Category 1 with type "obj" leaves 1, 2, 3, 5 and 6, and the other conditions keep them all. In
  // descending order that is 6, 5, 3, 2, 1; the offset skips 6 and the limit takes 5, 3, 2.
  EXPECT_EQ(ids(filtered), (std::vector<qint64>{5, 3, 2}));
  // An empty list is a valid condition that matches nothing; it neither fails nor drops the
  // filter.
  EXPECT_EQ(awaitTask(db.select(q).where(q.examYear().isIn(std::vector<qint64>{})).get()).size(), 0u);
  // The order differs from run to run, so only the number of rows can be checked.
  EXPECT_EQ(awaitTask(db.select(q).orderBy({OrderingTerm::random()}).limit(4).get()).size(), 4u);

  // Single reads: exactly one, or one or none; several rows fail both.
  EXPECT_EQ(awaitTask(db.select(q).where(q.id().equals(7)).getSingle()).catId, 2);
  EXPECT_FALSE(awaitTask(db.select(q).where(q.id().equals(70)).getSingleOrNull()).has_value());
  EXPECT_THROW(awaitTask(db.select(q).where(q.id().equals(70)).getSingle()), DatabaseException);
  EXPECT_THROW(awaitTask(db.select(q).getSingleOrNull()), DatabaseException);

  // DISTINCT, counts and sums with GROUP BY.
  const auto years =
      awaitTask(db.selectOnly(q, true).addColumns({q.catId().expression()}).orderBy({q.catId().asc()}).get());
  // The second argument asks for distinct rows, so ten questions collapse to the two categories.
  ASSERT_EQ(years.size(), 2u);
  // The expressions are kept because they serve twice, as selected columns and as the keys for
  // reading the values back. The category expression is built anew each time, so a lookup works
  // with an equal expression too.
  const SqlExpression count = SqlExpression::countAll(), total = q.id().sum();
  const auto groups = awaitTask(db.selectOnly(q)
                                    .addColumns({q.catId().expression(), count, total})
                                    .groupBy({q.catId().expression()})
                                    .orderBy({q.catId().asc()})
                                    .get());
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1].read<qint64>(q.catId().expression()), 2);
  EXPECT_EQ(groups[1].read<qint64>(count), 4);
  // The groups are ordered by category, so index 1 is category 2 with questions 7 to 10: a count
  // of 4 and a sum of 34.
  EXPECT_EQ(groups[1].read<qint64>(total), 7 + 8 + 9 + 10);

  // LEFT OUTER JOIN read back under table prefixes; a missing joined row reads as none.
  const auto& ref = db.questionRef();
  const auto& novels = db.novels();
  // Both joins keep each question whether or not it has a partner, so the three ids must give
  // exactly three rows.
  const auto joined = awaitTask(db.select(q)
                                    .where(q.id().isIn(std::vector<qint64>{1, 2, 3}))
                                    .orderBy({q.id().asc()})
                                    .join({leftOuterJoin(ref, ref.id().equalsColumn(q.refId())),
                                           leftOuterJoin(novels, novels.id().equalsColumn(q.novelId()))})
                                    .get());
  ASSERT_EQ(joined.size(), 3u);
  EXPECT_EQ(joined[0].readTable(q).id, 1);
  // Question 1 has reference 0, so the passage columns are all NULL. Reading through the OrNull
  // form is what turns that into none.
  EXPECT_FALSE(joined[0].readTableOrNull(ref).has_value());
  EXPECT_EQ(joined[1].readTableOrNull(novels)->title, "Novel");
  EXPECT_EQ(joined[2].readTableOrNull(ref)->content, "passage");

  const auto counted = awaitTask(db.customSelect("SELECT question_count FROM questions_view"));
  EXPECT_EQ(counted.front().values().front(), SqlValue(10));
}

// Ids follow insertion order, so "ada" is 1 and "bola" is 2; the raw update and the checks below
// depend on that.
TEST_F(DatabaseTest, SingleOrNoneOnSystemUsersAndARawUpdateWithBoundValues) {
  Database& db = database();
  const auto& users = db.systemUsers();
  for (const char* name : {"ada", "bola"}) {
    awaitTask(db.insert(
        users,
        SystemUsersCompanion{
            .firstName = "F", .lastName = "L", .username = QString(name), .password = "hash", .isActive = false}));
  }
  awaitTask(db.customStatement("UPDATE system_users SET is_active = 0"));
  // The bound 2 selects "bola", and the statement answers the number of rows it changed.
  EXPECT_EQ(awaitTask(db.customStatement("UPDATE system_users SET is_active = 1 WHERE id = ?", {2})), 1);
  EXPECT_EQ(awaitTask(db.select(users).where(users.isActive().equals(true)).getSingle()).username, "bola");
  EXPECT_EQ(awaitTask(db.select(users).where(users.username().equals("ada")).getSingleOrNull())->id, 1);
  EXPECT_EQ(awaitTask(db.deleteWhere(users, users.id().equals(1))), 1);
  // "bola" must still be there: on an empty table the update would touch no row, and the
  // constraint would have nothing to refuse.
  EXPECT_THROW(awaitTask(db.customStatement("UPDATE system_users SET is_active = 2")), SQLite::Exception)
      << "the CHECK constraint refuses a non-boolean";
}
