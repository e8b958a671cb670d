#include "core/data/datasources/database/database.h"

#include "core/data/datasources/database/question_search_index.h"

namespace {

template <class Description>
const Description& lazily(std::optional<Description>& slot) {
  if (!slot) slot.emplace();
  return *slot;
}

// A private set of descriptions for the schema steps, which run on the worker.
struct Schema {
  ShopItemTable shopItem;
  QuestionsTable questions;
  ExamLogTable examLog;
  ExamSubjectLogTable examSubjectLog;
  NovelsTable novels;
  ChaptersTable chapters;
  QuestionRefTable questionRef;
  TopicsTable topics;
  SavedQuestionsTable savedQuestions;
  SystemUsersTable systemUsers;
  SubjectTable subject;
  FacultyTable faculty;
  CourseTable course;
  ShopItemViewView shopItemView;
  QuestionsViewView questionsView;

  std::vector<const SchemaEntity*> all() const {
    return {&shopItem,       &questions,   &examLog, &examSubjectLog, &novels, &chapters,     &questionRef,  &topics,
            &savedQuestions, &systemUsers, &subject, &faculty,        &course, &shopItemView, &questionsView};
  }
};

void upgrade(const Schema& s, Migrator& m, int from, int to) {
  // Older files may lack a table that a later step alters (an install that skipped a release,
  // or an interrupted upgrade); creating every missing entity first keeps them all openable.
  if (from < to) {
    for (const SchemaEntity* entity : s.all()) m.create(*entity);
  }
  if (from < 5) {
    m.create(s.subject);
    m.create(s.faculty);
    m.create(s.course);
    m.addColumnIfMissing(s.examLog.actualTableName(), s.examLog.isSubmittedOnline());
    m.addColumnIfMissing(s.course.actualTableName(), s.course.content());
    m.addColumnIfMissing(s.course.actualTableName(), s.course.category());
    m.addColumnIfMissing(s.subject.actualTableName(), s.subject.description());
  }
  if (from < 6) {
    m.dropTable(s.faculty.actualTableName());
    m.dropTable(s.course.actualTableName());
    m.create(s.faculty);
    m.create(s.course);
  }
  if (from < 7) m.addColumnIfMissing(s.novels.actualTableName(), s.novels.subjectId());
  if (from < 8) m.addColumnIfMissing(s.topics.actualTableName(), s.topics.content());
  if (from < 9) m.addColumnIfMissing(s.subject.actualTableName(), s.subject.description());
  if (from < 11) m.addColumnIfMissing(s.topics.actualTableName(), s.topics.hasContent());
  if (from < 12) {
    m.addColumnIfMissing(s.examSubjectLog.actualTableName(), s.examSubjectLog.totalTheoryNum());
    m.addColumnIfMissing(s.examLog.actualTableName(), s.examLog.totalTheoryNum());
  }
  if (from < 13) m.addColumnIfMissing(s.questions.actualTableName(), s.questions.aiExplanation());
  if (from < 16) {
    m.addColumnIfMissing(s.subject.actualTableName(), s.subject.description());
    m.addColumnIfMissing(s.course.actualTableName(), s.course.category());
  }
  if (from < 18) {
    m.dropTable(s.subject.actualTableName());
    m.create(s.subject);
  }
}

// The exam draws filter questions by subject, type, passage, exam body, year and novel and read
// only question ids: this index answers them without touching the rows, which hold the long
// texts. Made at every open, so new, upgraded and current files all have it; the schema version
// and the stored rows stay as they are. Only a speed-up: a file whose question table cannot take
// it (a newer layout) still opens.
void addDrawIndex(SqlExecutor& executor) {
  if (!executor.columnExists(QStringLiteral("questions"), QStringLiteral("novel_id"))) return;
  try {
    executor.execute({QStringLiteral("CREATE INDEX IF NOT EXISTS \"questions_draw_index\" ON \"questions\" "
                                     "(\"cat_id\", \"type\", \"ref_id\", \"exam_body\", \"exam_year\", \"novel_id\", "
                                     "\"question_id\")"),
                      {}});
    // The few questions of a novel: the index above would walk every question of the subject to
    // find them. Partial, so a download's rows without a novel cost it nothing.
    executor.execute({QStringLiteral("CREATE INDEX IF NOT EXISTS \"questions_novel_draw_index\" ON \"questions\" "
                                     "(\"cat_id\", \"novel_id\", \"type\", \"exam_year\", \"question_id\") "
                                     "WHERE \"novel_id\" IS NOT NULL"),
                      {}});
    // The past-question pages list a subject's questions in the table's order, a page at a time:
    // in this order a page's ids are found without sorting the whole subject, and the filters the
    // pages add are read here too, not from the rows.
    executor.execute({QStringLiteral("CREATE INDEX IF NOT EXISTS \"questions_page_index\" ON \"questions\" "
                                     "(\"cat_id\", \"id\", \"exam_body\", \"type\", \"exam_year\", \"novel_id\")"),
                      {}});
  } catch (const std::exception& error) {
    qWarning("The question draw index could not be made: %s", error.what());
  }
}

// Where a paged download of the question bank has got to: the last page stored, written in the
// transaction that stores the page, so that a download cut off resumes after it. Made at every
// open like the draw index; a file without it (an older program's) simply starts again.
void addDownloadProgress(SqlExecutor& executor) {
  executor.execute({QStringLiteral("CREATE TABLE IF NOT EXISTS \"question_download_progress\" ("
                                   "\"job\" TEXT NOT NULL PRIMARY KEY, \"from_id\" INTEGER, "
                                   "\"page\" INTEGER NOT NULL, \"started_at\" INTEGER NOT NULL)"),
                    {}});
}

// Runs on the worker when the file opens: read the version, create or upgrade, then record 18.
// No transaction encloses the steps; each is safe to repeat after a failure half-way.
void openSchema(SqlExecutor& executor, const MigrationStrategy& strategy) {
  Migrator migrator(executor);
  const int stored = executor.userVersion();
  if (stored == 0) {
    strategy.onCreate(migrator);
  } else if (stored != Database::schemaVersion) {
    strategy.onUpgrade(migrator, stored, Database::schemaVersion);
  }
  if (stored != Database::schemaVersion) executor.setUserVersion(Database::schemaVersion);
  addDrawIndex(executor);
  addDownloadProgress(executor);
  // Like the draw index, made at every open that finds it missing, the version left as it is.
  questionSearchIndex::ensure(executor);
}

}  // namespace

Database::Database(std::shared_ptr<DatabaseConnection> connection) : connection_(std::move(connection)) {
  // The opener is owned by the connection, so the plain pointer outlives every call of it.
  connection_->setOpener([strategy = migration(), connection = connection_.get()](SqlExecutor& executor) {
    openSchema(executor, strategy);
    // The first batch of the index fill as the file opens (a small bank is then complete at once).
    questionSearchIndex::fillInBackground(executor, *connection);
  });
}

const ShopItemTable& Database::shopItem() const { return lazily(shopItem_); }
const QuestionsTable& Database::questions() const { return lazily(questions_); }
const ExamLogTable& Database::examLog() const { return lazily(examLog_); }
const ExamSubjectLogTable& Database::examSubjectLog() const { return lazily(examSubjectLog_); }
const NovelsTable& Database::novels() const { return lazily(novels_); }
const ChaptersTable& Database::chapters() const { return lazily(chapters_); }
const QuestionRefTable& Database::questionRef() const { return lazily(questionRef_); }
const TopicsTable& Database::topics() const { return lazily(topics_); }
const SavedQuestionsTable& Database::savedQuestions() const { return lazily(savedQuestions_); }
const SystemUsersTable& Database::systemUsers() const { return lazily(systemUsers_); }
const SubjectTable& Database::subject() const { return lazily(subject_); }
const FacultyTable& Database::faculty() const { return lazily(faculty_); }
const CourseTable& Database::course() const { return lazily(course_); }
const ShopItemViewView& Database::shopItemView() const { return lazily(shopItemView_); }
const QuestionsViewView& Database::questionsView() const { return lazily(questionsView_); }

std::vector<const SchemaEntity*> Database::allSchemaEntities() const {
  return {&shopItem(), &questions(),   &examLog(), &examSubjectLog(), &novels(),
          &chapters(), &questionRef(), &topics(),  &savedQuestions(), &systemUsers(),
          &subject(),  &faculty(),     &course(),  &shopItemView(),   &questionsView()};
}

MigrationStrategy Database::migration() const {
  auto schema = std::make_shared<const Schema>();
  return {
      [schema](Migrator& migrator) {
        for (const SchemaEntity* entity : schema->all()) migrator.create(*entity);
      },
      [schema](Migrator& migrator, int from, int to) { upgrade(*schema, migrator, from, to); },
  };
}

QCoro::Task<qint64> Database::deleteAll() const { return deleteWhere(shopItem(), std::nullopt); }

QCoro::Task<std::vector<ShopItemData>> Database::getData() const { return select(shopItem()).get(); }

QCoro::Task<qint64> Database::deleteAllTopics() const { return deleteWhere(topics(), std::nullopt); }

namespace {

std::function<void(SqlExecutor&)> batchJob(std::vector<SqlStatement> statements) {
  return [statements = std::move(statements)](SqlExecutor& executor) { executor.executeAll(statements); };
}

QCoro::Task<void> runBatch(std::shared_ptr<DatabaseConnection> connection, std::function<void(Batch&)> fill) {
  Batch batch;
  fill(batch);
  std::function<void(SqlExecutor&)> job = batchJob(batch.takeStatements());
  co_await runOnWorker<void>(std::move(connection), std::move(job));
}

}  // namespace

QCoro::Task<void> Database::batch(std::function<void(Batch&)> fill) const {
  return runBatch(connection_, std::move(fill));
}

QCoro::Task<qint64> Database::customStatement(QString sql, std::vector<SqlValue> args) const {
  return runOnWorker<qint64>(connection_, [statement = SqlStatement{std::move(sql), std::move(args)}](
                                              SqlExecutor& executor) { return executor.execute(statement); });
}

QCoro::Task<std::vector<SqlRow>> Database::customSelect(QString sql, std::vector<SqlValue> args) const {
  return runOnWorker<std::vector<SqlRow>>(
      connection_, [statement = SqlStatement{std::move(sql), std::move(args)}](SqlExecutor& executor) {
        return executor.select(statement);
      });
}
