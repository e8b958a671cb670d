/*
 * Builds the exam state holder on a real database file, layer by layer, and gives tests the means
 * to seed the log and read its tables. Asking for cubit() creates on first use the repository, the
 * store and the database below it, so seeding through logDirect() and reading through the holder
 * meet in one shared connection. The signed-in user lives in systemUsers_, which the holder
 * shares, while years_ is copied at the holder's creation and must be set before the first cubit()
 * call. Free functions beside the class make questions, started exams and finished summaries with
 * predictable ids and counts.
 */
#pragma once

// The exam state holder over the real exam log: a database file in a temporary folder, the real
// store, repository and use cases, and a signed-in system user when a test wants one.

#include <gtest/gtest.h>

#include <memory>

#include "core/data/database_fixture.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "features/test/data/datasources/local_exam_datasource_impl.h"
#include "features/test/data/repositories/exam_repository_impl.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "support/await.h"

// The bank's exam years, fixed: the years query belongs to the question bank.
class FixedExamYears : public ExamYearsUseCase {
 public:
  explicit FixedExamYears(Result<QList<int>> years) : years_(std::move(years)) {}
  QCoro::Task<Result<QList<int>>> call(NoParam) override { co_return years_; }

 private:
  Result<QList<int>> years_;
};

// A question of an exam; `type` "obj" or "theory", `correct` the stored lower-case letter.
inline QuestionEntity examQuestion(qint64 id, qint64 subject, QString correct = QStringLiteral("a"),
                                   QString type = QStringLiteral("obj")) {
  QuestionEntity question;
  question.id = id;
  question.questionId = id;
  question.catId = subject;
  question.optionA = QStringLiteral("one");
  question.optionB = QStringLiteral("two");
  question.optionC = QStringLiteral("three");
  question.optionD = QStringLiteral("four");
  question.correctAnswer = std::move(correct);
  question.type = std::move(type);
  return question;
}

// `count` objective questions of a subject, ids from `firstId`, all with correct answer "a".
inline QList<QuestionEntity> examQuestions(qint64 subject, qint64 firstId, int count) {
  // Ids run on without a gap: firstId 10 and count 3 give 10, 11 and 12, and a count of 0 gives an
  // empty list.
  QList<QuestionEntity> list;
  for (int i = 0; i < count; ++i) list.append(examQuestion(firstId + i, subject));
  return list;
}

inline Subject examSubject(qint64 id) {
  return Subject(id, QStringLiteral("Subject %1").arg(id), QStringLiteral("subject-%1").arg(id), QStringLiteral("S"));
}

// A started exam with the subjects in the order given.
inline ExamStart examStart(QList<std::pair<qint64, QList<QuestionEntity>>> subjects,
                           Simulator simulator = Simulator::jamb) {
  ExamStart start;
  // Equals endTime minus startTime below (1700002100 - 1700000000), so change the three together.
  start.duration = 2100;
  for (auto& [id, questions] : subjects) {
    start.questions.insert(id, questions);
    start.subjects.append(examSubject(id));
  }
  start.currentQuestionNumber = 1;
  // An empty list has no first subject, so the id falls back to 2 instead of reading past the end.
  start.currentSubjectId = subjects.isEmpty() ? 2 : subjects.first().first;
  start.startTime = 1700000000;
  start.endTime = 1700002100;
  start.examType = QStringLiteral("jamb");
  start.currentSimulator = simulator;
  start.mode = ExamMode::jambPractice();
  start.examYears = {2019, 2020};
  return start;
}

class ExamStateTest : public DatabaseTest {
 protected:
  std::shared_ptr<Database> sharedDatabase() {
    if (!shared_) shared_ = std::make_shared<Database>(connect(path()));
    return shared_;
  }
  std::shared_ptr<LocalExamDatasourceImpl> store() {
    if (!store_) store_ = std::make_shared<LocalExamDatasourceImpl>(sharedDatabase());
    return store_;
  }
  std::shared_ptr<ExamRepositoryImpl> repository() {
    if (!repository_) repository_ = std::make_shared<ExamRepositoryImpl>(store());
    return repository_;
  }
  ExamCubitCubit& cubit() {
    if (!cubit_) {
      // One repository serves the six log use cases, so a clear or a new log shows in the next
      // read.
      auto repo = repository();
      cubit_ = std::make_unique<ExamCubitCubit>(
          std::make_shared<ClearHistory>(repo), std::make_shared<LogExam>(repo),
          std::make_shared<GetExamCorrections>(repo), std::make_shared<GetExamHistory>(repo),
          std::make_shared<GetExamLog>(repo), std::make_shared<GetExamPerformanceLog>(repo),
          std::make_shared<FixedExamYears>(years_), systemUsers_);
    }
    return *cubit_;
  }
  const ExamCubitInitial& exam() {
    const ExamCubitInitial* running = cubit().exam();
    // A function that returns a value cannot use the fatal ASSERT form, so a missing exam is
    // marked as a failure and the empty static one is returned, which lets the test go on without
    // a null reference.
    EXPECT_NE(running, nullptr);
    static const ExamCubitInitial none;
    return running ? *running : none;
  }

  // A system_users row; signed in when asked.
  qint64 addUser(const QString& username, bool signIn = false) {
    // As a sign-in does, exactly one user is active afterwards.
    if (signIn) awaitTask(sharedDatabase()->customStatement(QStringLiteral("UPDATE system_users SET is_active = 0")));
    const qint64 id = awaitTask(sharedDatabase()->insert(sharedDatabase()->systemUsers(),
                                                         SystemUsersCompanion{.firstName = QStringLiteral("Ada"),
                                                                              .lastName = QStringLiteral("Obi"),
                                                                              .username = username,
                                                                              .password = QStringLiteral("hash"),
                                                                              .isActive = signIn}));
    // The table row and the shared systemUsers_ object are separate, so a sign-in must update
    // both. Since the holder has the same object, this works before or after cubit() creates it.
    if (signIn) {
      SystemUserEntity user;
      user.id = id;
      user.username = username;
      systemUsers_->systemUserLoggedIn(user);
    }
    return id;
  }
  void removeUser(qint64 id) {
    awaitTask(
        sharedDatabase()->customStatement(QStringLiteral("DELETE FROM system_users WHERE id = ?"), {SqlValue(id)}));
  }

  // Writes a finished exam straight through the store.
  qint64 logDirect(const ExamSummary& summary) {
    EXPECT_TRUE(awaitTask(store()->logExam(summary)));
    // The new id is read back as the highest in exam_log, which holds as long as ids grow with
    // each insert.
    return awaitTask(sharedDatabase()->customSelect(QStringLiteral("SELECT MAX(id) FROM exam_log")))
        .front()
        .values()
        .front()
        .toInteger();
  }

  std::vector<ExamLogData> logRows() {
    std::vector<ExamLogData> rows;
    for (const SqlRow& row :
         awaitTask(sharedDatabase()->customSelect(QStringLiteral("SELECT * FROM exam_log ORDER BY id"))))
      rows.push_back(sharedDatabase()->examLog().map(row));
    return rows;
  }
  std::vector<ExamSubjectLogData> subjectRows() {
    std::vector<ExamSubjectLogData> rows;
    for (const SqlRow& row :
         awaitTask(sharedDatabase()->customSelect(QStringLiteral("SELECT * FROM exam_subject_log ORDER BY id"))))
      rows.push_back(sharedDatabase()->examSubjectLog().map(row));
    return rows;
  }
  qint64 count(const char* table) {
    // A table name cannot be bound as a value, so it is joined into the SQL; pass a literal name.
    return awaitTask(sharedDatabase()->customSelect(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)))
        .front()
        .values()
        .front()
        .toInteger();
  }

  Result<QList<int>> years_ = QList<int>{2021, 2020};
  std::shared_ptr<SystemUserCubit> systemUsers_ = std::make_shared<SystemUserCubit>();
  std::shared_ptr<Database> shared_;
  std::shared_ptr<LocalExamDatasourceImpl> store_;
  std::shared_ptr<ExamRepositoryImpl> repository_;
  // Declared last, so it is destroyed first, before the store and database under it.
  std::unique_ptr<ExamCubitCubit> cubit_;
};

// A summary of the given subjects, for seeding the log: each subject (id, correct, total, theory).
struct SeedSubject {
  qint64 id;
  int correct;
  // Includes the theory questions: 50 with theory 10 leaves 40 that are marked.
  int total;
  int theory = 0;
};

inline ExamSummary seedSummary(const QString& simulator, QList<SeedSubject> subjects,
                               std::optional<qint64> systemUserId = std::nullopt,
                               QDateTime examDate = QDateTime::currentDateTime()) {
  ExamSummary summary;
  QStringList ids;
  // Runs on across the subjects, so two subjects of 2 questions get 1000, 1001 and 1002, 1003. It
  // starts afresh in the next summary, so two logs share question ids.
  qint64 nextQuestion = 1000;
  QStringList questions;
  QStringList answers;
  for (const SeedSubject& subject : subjects) {
    ids << QString::number(subject.id);
    QStringList subjectQuestions;
    for (int i = 0; i < subject.total; ++i) {
      subjectQuestions << QString::number(nextQuestion++);
      // Every question gets the same answer whatever the correct count, so right and wrong are
      // told by the counts alone.
      answers << QStringLiteral("a");
    }
    // Adds the ids one by one; a subject with no questions adds nothing here but still gets its
    // entry in subjectsStat and subjects.
    questions << subjectQuestions;
    summary.subjectsStat.append({subject.id, subjectQuestions.join(QLatin1Char(',')), subject.total, subject.correct,
                                 subject.correct, 0, subject.theory});
    summary.correctNum += subject.correct;
    summary.totalNum += subject.total;
    summary.totalTheories += subject.theory;
  }
  summary.questions = questions.join(QLatin1Char(','));
  summary.answers = answers.join(QLatin1Char(','));
  summary.questionTimeSpent = QString();
  summary.subjects = ids.join(QLatin1Char(','));
  // Whole percent cut down, over all questions with theory included: 2 of 5 is 40, and 10 of 50 is
  // 20 even when 10 are theory. The check keeps a summary without questions from dividing by zero.
  summary.score = summary.totalNum > 0 ? summary.correctNum * 100 / summary.totalNum : 0;
  summary.mode = QStringLiteral("p");
  summary.duration = summary.timeSpent = 1800;
  // One moment serves as all three dates, so examDate alone decides which period filter takes the
  // log.
  summary.examDate = examDate;
  summary.startTime = examDate;
  summary.endTime = examDate;
  summary.simulator = simulator;
  summary.systemUserId = systemUserId;
  return summary;
}
