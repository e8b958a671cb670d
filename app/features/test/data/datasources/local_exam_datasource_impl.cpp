/*
 * Stores finished exams in the local database and works out the history, corrections, averages and
 * chart figures from them. Plain functions in the unnamed namespace build the SQL jobs and return
 * rows or sums; the member coroutines await them and turn the result into entities. The public
 * getters wrap a matching read... coroutine in failingAsUnknownError(), while logExam() and
 * clearExamHistory() do that translation themselves. Averages travel as whole counts (right
 * answers and marked questions) as far as possible, so that rounding happens once, at the end.
 * Lists of ids are stored as comma-separated text and come back through stringToArray().
 */
#include "features/test/data/datasources/local_exam_datasource_impl.h"

#include <QHash>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "core/error/server_exception.h"
#include "core/utils/exam_score.h"
#include "features/test/data/models/exam_log_model.h"
#include "features/test/data/models/question_model.h"

// The worker jobs are built in plain functions, outside the coroutines: g++ 12 mishandles lambdas
// with captures made inside a coroutine body. Each job captures copies of the table descriptions,
// so it never touches the Database object from the worker. Reads that belong together run as one
// job in one transaction, which also gives them one consistent view of the log.

namespace {

// The column name is pasted into the SQL, so it must be a name written in this code; the value is
// bound to the placeholder and may hold any text.
SqlExpression byColumn(const char* column, SqlValue value) {
  return SqlExpression::custom(QStringLiteral("\"%1\" = ?").arg(QLatin1String(column)), {std::move(value)});
}

// Conditions joined by AND; none when the list is empty.
std::optional<SqlExpression> allOf(std::vector<SqlExpression> conditions) {
  if (conditions.empty()) return std::nullopt;
  // The first condition is moved out to start the chain, so the loop begins at 1. Conditions keep
  // their order, and so do their bound values: those of the first come before those of the second.
  SqlExpression joined = std::move(conditions.front());
  for (std::size_t i = 1; i < conditions.size(); ++i) joined = std::move(joined) && conditions[i];
  return joined;
}

// Rows of a table with an optional condition and an ORDER BY of our own.
template <class Table>
std::vector<typename Table::RowType> selectOrdered(SqlExecutor& executor, const Table& table,
                                                   const std::optional<SqlExpression>& where, const QString& orderBy) {
  // `orderBy` is our own text: the ORDER BY terms, and a LIMIT where one is wanted.
  SqlStatement statement{QStringLiteral("SELECT * FROM ") + table.fromClause(), {}};
  // The condition's text and its values are taken together, as its placeholders are the
  // statement's only ones.
  if (where) {
    statement.sql += QStringLiteral(" WHERE ") + where->sql;
    statement.args = where->args;
  }
  statement.sql += QStringLiteral(" ORDER BY ") + orderBy;
  std::vector<typename Table::RowType> rows;
  for (const SqlRow& row : executor.select(statement)) rows.push_back(table.map(row));
  return rows;
}

// Both filters are optional and an absent one does not narrow the rows; with neither, the result
// is nullopt and the whole log is selected.
std::optional<SqlExpression> logFilter(std::optional<qint64> systemUserId, std::optional<QString> simulator) {
  std::vector<SqlExpression> conditions;
  if (simulator) conditions.push_back(byColumn("simulator", SqlValue(*simulator)));
  if (systemUserId) conditions.push_back(byColumn("system_user_id", SqlValue(*systemUserId)));
  return allOf(std::move(conditions));
}

// An exam without subject rows gives an empty list, not an error.
QList<ExamSubjectLogData> subjectRowsOf(SqlExecutor& executor, const ExamSubjectLogTable& table, qint64 examId) {
  QList<ExamSubjectLogData> rows;
  for (ExamSubjectLogData& row : executor.selectRows(table, byColumn("exam_id", SqlValue(examId))))
    rows.append(std::move(row));
  return rows;
}

// Works out the points from the whole log, for all users together. An aggregate without GROUP BY
// answers one row even on an empty table, so rows.front() exists, and TOTAL gives 0.0 where SUM
// would give NULL.
double pointsOfChallenges(SqlExecutor& executor) {
  const std::vector<SqlRow> rows =
      executor.select({QStringLiteral("SELECT COUNT(*), TOTAL(\"score\") FROM \"exam_log\" WHERE \"simulator\" = ?"),
                       {SqlValue(QStringLiteral("challenge"))}});
  const qint64 count = rows.front().values().at(0).toInteger();
  // TOTAL answers a floating-point number; the conversion brings it back to the whole sum that
  // kelvoraPoints() takes.
  const qint64 sum = qint64(rows.front().values().at(1).toReal());
  return LocalExamDatasourceImpl::kelvoraPoints(count, sum);
}

QCoro::Task<bool> writeLog(const Database& database, ExamLogCompanion log,
                           std::vector<ExamSubjectLogCompanion> subjects) {
  ExamLogTable logTable = database.examLog();
  ExamSubjectLogTable subjectTable = database.examSubjectLog();
  // The job is `mutable` because it fills examId in its own copies of the subject rows: the id is
  // known only once the exam row is inserted, so that insert must come first. An exception from a
  // later insert leaves the job before it returns true, and logExam() reports the failure.
  return database.transaction([logTable, subjectTable, log, subjects](SqlExecutor& executor) mutable -> bool {
    const qint64 examId = executor.insert(logTable, log);
    for (ExamSubjectLogCompanion& subject : subjects) {
      subject.examId = examId;
      executor.insert(subjectTable, subject);
    }
    return true;
  });
}

// What the job of readLog() brings back from its one transaction: the exam, its subject rows and
// the challenge points at that moment.
struct LogRead {
  ExamLogData row;
  QList<ExamSubjectLogData> subjects;
  double points = 0;
};

// Finds one log, or nullopt when there is none; readExamLog() turns that into an error.
QCoro::Task<std::optional<LogRead>> readLog(const Database& database, qint64 id) {
  ExamLogTable logTable = database.examLog();
  ExamSubjectLogTable subjectTable = database.examSubjectLog();
  return database.transaction([logTable, subjectTable, id](SqlExecutor& executor) -> std::optional<LogRead> {
    std::optional<SqlExpression> where;
    // With id 0 no condition is set, so the descending order and LIMIT 1 pick the highest id. With
    // another id the condition leaves at most that row, and the order no longer matters.
    if (id != 0) where = byColumn("id", SqlValue(id));
    std::vector<ExamLogData> rows = selectOrdered(executor, logTable, where, QStringLiteral("\"id\" DESC LIMIT 1"));
    if (rows.empty()) return std::nullopt;
    LogRead read{std::move(rows.front()), {}, 0};
    read.subjects = subjectRowsOf(executor, subjectTable, read.row.id);
    read.points = pointsOfChallenges(executor);
    return read;
  });
}

// One exam of the history as read from the tables, before it becomes an entity. `user` stays empty
// when the log names no user or names one that no longer exists.
struct HistoryRead {
  ExamLogData row;
  QList<ExamSubjectLogData> subjects;
  std::optional<SystemUser> user;
};

// Reads the logs of one user, or of all when no id is given, and joins subjects and users to them
// in memory through two hashes.
QCoro::Task<std::vector<HistoryRead>> readHistory(const Database& database, std::optional<qint64> systemUserId) {
  ExamLogTable logTable = database.examLog();
  ExamSubjectLogTable subjectTable = database.examSubjectLog();
  SystemUsersTable userTable = database.systemUsers();
  return database.transaction([logTable, subjectTable, userTable, systemUserId](SqlExecutor& executor) {
    // Three queries for the whole list rather than two per exam: a long history stays quick.
    std::optional<SqlExpression> subjectFilter;
    // The subquery picks the same exams as logFilter() does for the logs below, so no subject rows
    // are loaded for exams that are not shown.
    if (systemUserId)
      subjectFilter = SqlExpression::custom(
          QStringLiteral("\"exam_id\" IN (SELECT \"id\" FROM \"exam_log\" WHERE \"system_user_id\" = ?)"),
          {SqlValue(*systemUserId)});
    QHash<qint64, QList<ExamSubjectLogData>> subjectsByExam;
    // Ordered by id, so the rows of an exam are appended in the order writeLog() inserted them.
    for (ExamSubjectLogData& subject : selectOrdered(executor, subjectTable, subjectFilter, QStringLiteral("\"id\"")))
      subjectsByExam[subject.examId].append(std::move(subject));
    QHash<qint64, SystemUser> usersById;
    for (SystemUser& user : executor.selectRows(userTable, std::nullopt)) usersById.insert(user.id, std::move(user));
    std::vector<HistoryRead> out;
    for (ExamLogData& row :
         selectOrdered(executor, logTable, logFilter(systemUserId, std::nullopt), QStringLiteral("\"id\" DESC"))) {
      HistoryRead read{std::move(row), {}, std::nullopt};
      // value() answers an empty list for an exam that has no subject rows, and does not add an
      // entry to the hash.
      read.subjects = subjectsByExam.value(read.row.id);
      // A removed system user leaves its logs behind: they are shown with no user.
      if (read.row.systemUserId) {
        const auto user = usersById.constFind(*read.row.systemUserId);
        // Copied, not moved: several logs can belong to the same user, and later ones need the
        // entry intact.
        if (user != usersById.cend()) read.user = *user;
      }
      out.push_back(std::move(read));
    }
    return out;
  });
}

// A missing condition means every row. Both tables are emptied in the same transaction, so subject
// rows are not left without their exam; the answer is the number of rows removed from the two
// together.
QCoro::Task<qint64> deleteLogs(const Database& database) {
  ExamLogTable logTable = database.examLog();
  ExamSubjectLogTable subjectTable = database.examSubjectLog();
  return database.transaction([logTable, subjectTable](SqlExecutor& executor) -> qint64 {
    return executor.deleteWhere(logTable, std::nullopt) + executor.deleteWhere(subjectTable, std::nullopt);
  });
}

// The ids needed to rebuild an exam's corrections. questionIds.at(i) belongs to subjects.at(i), so
// the two lists must keep the same length and order.
struct CorrectionRead {
  ExamLogData row;
  QList<qint64> subjects;
  QList<QList<qint64>> questionIds;  // per subject, in stored order
};

// Collects the ids from the log alone; the questions themselves are read afterwards by
// readExamCorrections(). Unlike readLog(), an id of 0 is not taken to mean the newest log.
QCoro::Task<CorrectionRead> readCorrection(const Database& database, qint64 id) {
  ExamLogTable logTable = database.examLog();
  ExamSubjectLogTable subjectTable = database.examSubjectLog();
  return database.transaction([logTable, subjectTable, id](SqlExecutor& executor) -> CorrectionRead {
    std::vector<ExamLogData> rows = executor.selectRows(logTable, byColumn("id", SqlValue(id)));
    // Thrown inside the job, this ends the transaction and comes out at the co_await in
    // readExamCorrections().
    if (rows.size() != 1) throw DatabaseException(QStringLiteral("No exam log %1").arg(id));
    CorrectionRead read{std::move(rows.front()), {}, {}};
    read.subjects = LocalExamDatasourceImpl::stringToArray(read.row.subjects);
    for (qint64 subjectId : read.subjects) {
      const std::optional<SqlExpression> where =
          allOf({byColumn("exam_id", SqlValue(id)), byColumn("subject_id", SqlValue(subjectId))});
      std::vector<ExamSubjectLogData> subjectRows = executor.selectRows(subjectTable, where);
      // A listed subject must have exactly one row. With none there are no question ids to show,
      // and with two it would be unclear which list to use, so the whole correction fails rather
      // than showing part of an exam.
      if (subjectRows.size() != 1)
        throw DatabaseException(
            QStringLiteral("Exam log %1 has %2 rows for subject %3").arg(id).arg(subjectRows.size()).arg(subjectId));
      read.questionIds.append(LocalExamDatasourceImpl::stringToArray(subjectRows.front().questions));
    }
    return read;
  });
}

// Left outer joins keep a question that has no reference row or no novel; inner joins would drop
// it. The rows come back in no promised order, which is why inLoggedOrder() follows.
QCoro::Task<std::vector<TypedResult>> joinedQuestions(const Database& database, QList<qint64> ids) {
  const QuestionsTable& questions = database.questions();
  const std::vector<qint64> values(ids.begin(), ids.end());
  return database.select(questions)
      .where(questions.questionId().isIn(values))
      .join({leftOuterJoin(database.questionRef(), database.questionRef().id().equalsColumn(questions.refId())),
             leftOuterJoin(database.novels(), database.novels().id().equalsColumn(questions.novelId()))})
      .get();
}

// A subject's questions in the order they were logged; ids missing from the bank are left out.
QList<QuestionEntity> inLoggedOrder(const Database& database, const std::vector<TypedResult>& rows,
                                    const QList<qint64>& ids) {
  QList<QuestionEntity> list;
  for (const TypedResult& result : rows) {
    list.append(QuestionModel::fromJoinedLocalJson(result.readTable(database.questions()),
                                                   result.readTableOrNull(database.questionRef()),
                                                   result.readTableOrNull(database.novels())));
  }
  // Sorts by the position of each id in the logged list. With ids 7, 3, 9 and rows for 3 and 7,
  // the result is 7, 3. The rows were selected by these ids, so indexOf() finds each of them.
  std::stable_sort(list.begin(), list.end(), [&ids](const QuestionEntity& a, const QuestionEntity& b) {
    return ids.indexOf(a.questionId) < ids.indexOf(b.questionId);
  });
  return list;
}

// Sums over the selected logs for one subject. They are doubles because TOTAL answers
// floating-point numbers; the member order matches the columns of the query in readSubjectSums(),
// which fills them by position.
struct SubjectSums {
  qint64 subjectId = 0;
  double correct = 0;
  double total = 0;
  double theory = 0;
};

// The selected logs are named by a subquery and their subjects bound once each: binding every log
// id and every subject id of every log passed SQLite's limit of bound values on a long log.
QCoro::Task<std::vector<SubjectSums>> readSubjectSums(const Database& database, std::optional<QString> simulator,
                                                      std::optional<QDateTime> from, QDateTime until) {
  // Works in two steps: first it gathers the subject ids named by the selected logs, then it sums
  // the subject rows of those logs for these ids. The same condition text serves both statements.
  return database.transaction([simulator, from, until](SqlExecutor& executor) {
    std::vector<SqlExpression> conditions;
    if (simulator) conditions.push_back(byColumn("simulator", SqlValue(*simulator)));
    // Dates are compared as whole seconds since the epoch, and BETWEEN includes both ends. Without
    // a start there is no date condition at all, and `until` is not used.
    if (from)
      conditions.push_back(
          SqlExpression::custom(QStringLiteral("\"exam_date\" BETWEEN ? AND ?"),
                                {SqlValue(from->toSecsSinceEpoch()), SqlValue(until.toSecsSinceEpoch())}));
    const std::optional<SqlExpression> where = allOf(std::move(conditions));
    SqlStatement logs{QStringLiteral("SELECT \"subjects\" FROM \"exam_log\""), {}};
    if (where) {
      logs.sql += QStringLiteral(" WHERE ") + where->sql;
      logs.args = where->args;
    }
    std::vector<SubjectSums> out;
    const std::vector<SqlRow> subjectTexts = executor.select(logs);
    // No matching log means no sums, and the second query is not run.
    if (subjectTexts.empty()) return out;
    // A set drops the repeats between logs and gives a fixed order: texts "1,4" and "4,2" give 1,
    // 2, 4, so three values are bound and not four.
    std::set<qint64> subjectIds;
    for (const SqlRow& row : subjectTexts) {
      const SqlValue& text = row.values().at(0);
      // A log without a subject list adds no ids, though its subject rows still count if another
      // log names the subject.
      if (text.isNull()) continue;
      for (qint64 id : LocalExamDatasourceImpl::stringToArray(text.toText())) subjectIds.insert(id);
    }
    if (subjectIds.empty()) return out;
    QStringList subjectPlaces;
    // The condition's values go in first because its placeholders come first in the SQL, inside
    // the subquery. For simulator "jamb" and subjects 1 and 4 the bound values are "jamb", 1, 4.
    std::vector<SqlValue> args = logs.args;
    for (qint64 id : subjectIds) {
      subjectPlaces << QStringLiteral("?");
      args.emplace_back(id);
    }
    // Only the subject rows of the selected logs: the filters narrow the sums, not just the subjects.
    const QString sql =
        QStringLiteral(
            "SELECT \"subject_id\", TOTAL(\"correct_num\"), TOTAL(\"total_questions\"), "
            "TOTAL(\"total_theory_num\") FROM \"exam_subject_log\" WHERE \"exam_id\" IN "
            "(SELECT \"id\" FROM \"exam_log\"%1) AND \"subject_id\" IN (%2) "
            "GROUP BY \"subject_id\" ORDER BY \"subject_id\"")
            .arg(where ? QStringLiteral(" WHERE ") + where->sql : QString(), subjectPlaces.join(QLatin1Char(',')));
    for (const SqlRow& row : executor.select({sql, std::move(args)})) {
      out.push_back({row.values().at(0).toInteger(), row.values().at(1).toReal(), row.values().at(2).toReal(),
                     row.values().at(3).toReal()});
    }
    return out;
  });
}

// Whole log rows under both optional filters. `orderBy` goes into the SQL as it stands, so it must
// be text written in this code and never user input.
QCoro::Task<std::vector<ExamLogData>> readLogs(const Database& database, std::optional<qint64> systemUserId,
                                               std::optional<QString> simulator, QString orderBy) {
  ExamLogTable logTable = database.examLog();
  return database.transaction([logTable, systemUserId, simulator, orderBy](SqlExecutor& executor) {
    return selectOrdered(executor, logTable, logFilter(systemUserId, simulator), orderBy);
  });
}

// The JAMB score of each log of the simulator that has subject rows, in the log's order. One
// query over the subject rows of the simulator's logs: a query per log made a long log slow.
QCoro::Task<std::vector<int>> readJambScores(const Database& database, QString simulator,
                                             std::optional<qint64> systemUserId) {
  return database.transaction([simulator, systemUserId](SqlExecutor& executor) {
    SqlStatement statement{QStringLiteral("SELECT s.\"exam_id\", s.\"correct_num\", s.\"total_questions\", "
                                          "s.\"total_theory_num\" FROM \"exam_subject_log\" s JOIN \"exam_log\" l "
                                          "ON s.\"exam_id\" = l.\"id\" WHERE l.\"simulator\" = ?"),
                           {SqlValue(simulator)}};
    if (systemUserId) {
      statement.sql += QStringLiteral(" AND l.\"system_user_id\" = ?");
      statement.args.emplace_back(*systemUserId);
    }
    // The loop below closes an exam when the id changes, so the rows of one exam must stand next
    // to each other. Without this order an exam could be split into several scores.
    statement.sql += QStringLiteral(" ORDER BY l.\"id\", s.\"id\"");
    std::vector<int> scores;
    QList<SubjectScore> pairs;
    // Empty until the first row, so that no score is recorded before any exam has been read.
    std::optional<qint64> exam;
    for (const SqlRow& row : executor.select(statement)) {
      const std::vector<SqlValue>& values = row.values();
      const qint64 id = values.at(0).toInteger();
      // A new id means the previous exam is complete. For rows of exams 4, 4, 7 the score of 4 is
      // taken when 7 arrives, and the score of 7 after the loop.
      if (exam && *exam != id) {
        scores.push_back(getScore(pairs, true).score);
        pairs.clear();
      }
      exam = id;
      // Right answers and marked questions of one subject: theory questions are taken off the
      // total, so 40 questions with 5 of theory count as 35.
      pairs.append({int(values.at(1).toInteger()), int(values.at(2).toInteger() - values.at(3).toInteger())});
    }
    // The last exam has no following row to close it. With no rows at all `exam` is still empty
    // and the list stays empty.
    if (exam) scores.push_back(getScore(pairs, true).score);
    return scores;
  });
}

// Any error of a read reaches the result pages as the store's one failure text, so that a page
// shows its failure state instead of waiting for ever (a missing log, an unreadable list).
template <class T>
QCoro::Task<T> failingAsUnknownError(QCoro::Task<T> read) {
  // Stays empty when the read throws, which is how the failure is noticed after the handler. The
  // original error text goes to the log, since the exception thrown below no longer carries it.
  std::optional<T> value;
  try {
    value.emplace(co_await std::move(read));
  } catch (const std::exception& error) {
    qWarning().noquote() << "Reading the exam log failed:" << error.what();
  }
  if (!value) throw ServerException(LocalExamDatasourceImpl::kUnknownError, 400);
  co_return std::move(*value);
}

// std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundHalfAway(double value) { return int(std::round(value)); }

// Right answers and marked questions of the logs of a simulator (and a user): whole counts, so that
// every figure made from them is exact. None when no log matches or none holds a marked question.
struct MarkedSums {
  qint64 correct = 0;
  qint64 marked = 0;
};

// Sums over the exam rows themselves and not the subject rows. Theory questions are taken off the
// total, so an exam of 50 questions with 10 of theory adds 40 to `marked`.
QCoro::Task<std::optional<MarkedSums>> markedSums(Database& database, std::optional<qint64> systemUserId,
                                                  std::optional<QString> simulator) {
  QString sql = QStringLiteral(
      "SELECT SUM(correct_num) AS correct, SUM(total_num) - SUM(total_theory_num) AS marked FROM exam_log");
  std::vector<SqlValue> args;
  if (simulator) {
    // SQLite's LIKE by default ignores the case of ASCII letters; a name without % or _ must still
    // match the whole text.
    sql += QStringLiteral(" WHERE simulator LIKE ?");
    args.emplace_back(*simulator);
  }
  if (systemUserId) {
    // The first condition present opens with WHERE and the second joins with AND. The values are
    // added in the same order as their placeholders.
    sql += simulator ? QStringLiteral(" AND") : QStringLiteral(" WHERE");
    sql += QStringLiteral(" system_user_id = ?");
    args.emplace_back(*systemUserId);
  }
  const std::vector<SqlRow> rows = co_await database.customSelect(std::move(sql), std::move(args));
  // Columns are found by the aliases given in the SELECT, so the aliases and these names must
  // change together.
  const SqlValue* correct = rows.empty() ? nullptr : rows.front().find(QLatin1String("correct"));
  const SqlValue* marked = rows.empty() ? nullptr : rows.front().find(QLatin1String("marked"));
  // SUM over no rows is NULL, so this is how an empty selection is told from one whose right
  // answers add up to 0.
  if (correct == nullptr || marked == nullptr || correct->isNull() || marked->isNull()) co_return std::nullopt;
  // No marked question gives no average, as a division by zero would.
  if (marked->toInteger() == 0) co_return std::nullopt;
  co_return MarkedSums{correct->toInteger(), marked->toInteger()};
}

// The floor of the mean of the shares, each `numerator / denominator` per cent, in exact
// arithmetic: the mean is taken first and floored once, so 50.9 and 71.9 give 61, and two shares
// that add up to a whole number are not a hair below it.
struct Share {
  // One average as a fraction that is already in per cent: 29 right of 50 is {2900, 50}, and a
  // whole percentage such as 61 is {61, 1}. The denominator must not be 0.
  qint64 numerator;
  qint64 denominator;
};

// Adds the fractions over a common denominator and divides once by their number. For {509, 10} and
// {719, 10} the sum is 12280/100, reduced to 614/5; 614 / (5 * 2) gives 61. Integer division cuts
// towards zero, which is the floor because the shares are not negative.
int floorOfMean(const std::vector<Share>& shares) {
  if (shares.empty()) return 0;
  using Wide = __int128;
  const auto gcd = [](Wide a, Wide b) {
    while (b != 0) a = std::exchange(b, a % b);
    return a;
  };
  Wide numerator = 0;
  Wide denominator = 1;
  for (const Share& share : shares) {
    numerator = numerator * share.denominator + Wide(share.numerator) * denominator;
    denominator *= share.denominator;
    // Reducing after each step keeps the two numbers small, since the denominator is multiplied by
    // that of every share.
    const Wide common = gcd(numerator, denominator);
    if (common > 1) {
      numerator /= common;
      denominator /= common;
    }
  }
  return int(numerator / (denominator * Wide(shares.size())));
}

}  // namespace

// Reads a stored list such as "3, 5" as 3 and 5, with spaces round the items allowed. Blank text
// is an empty list, but an empty item, as in "3,,5" or after a trailing comma, is an error: a bad
// item fails the whole list and is not skipped.
QList<qint64> LocalExamDatasourceImpl::stringToArray(const QString& text) {
  QList<qint64> ids;
  if (text.trimmed().isEmpty()) return ids;
  for (const QString& item : text.split(QLatin1Char(','))) {
    bool ok = false;
    const qint64 id = item.trimmed().toLongLong(&ok);
    if (!ok) throw DatabaseException(QStringLiteral("Not an integer in a stored list: ") + item);
    ids.append(id);
  }
  return ids;
}

// The local start of the named period, or nullopt for any other name, which
// readOverallPerformance() passes on as no date limit.
std::optional<QDateTime> LocalExamDatasourceImpl::periodStart(const QString& period, const QDateTime& now) {
  const QDate today = now.date();
  if (period == QLatin1String("this_year")) return QDateTime(QDate(today.year(), 1, 1), QTime(0, 0));
  if (period == QLatin1String("this_month")) return QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
  // dayOfWeek() is 1 on Monday, so the week begins there: on a Wednesday (3) the start lies 2
  // times 24 hours before today's midnight, and on a Monday it is today's.
  if (period == QLatin1String("this_week"))
    return QDateTime(today, QTime(0, 0)).addSecs(-qint64(today.dayOfWeek() - 1) * 24 * 3600);
  return std::nullopt;
}

// The mean challenge score plus a bonus that grows with the number of challenges taken. For 5 logs
// with a sum of 312 the mean is 62.4 and the bonus 20, so the points are 82.4.
double LocalExamDatasourceImpl::kelvoraPoints(qint64 challengeLogs, qint64 scoreSum) {
  // No challenge log, no points (instead of a mean of 0 ÷ 0).
  if (challengeLogs <= 0) return 0;
  struct Band {
    qint64 upTo;
    int bonus;
  };
  // Must stay in ascending order, as the first band that fits wins. Each limit is inclusive: 3
  // logs give 10 and 4 give 20. Above the last limit the preset bonus of 100 stands.
  static constexpr Band bands[] = {{3, 10}, {8, 20}, {15, 32}, {25, 47}, {40, 59}, {55, 69}, {90, 80}};
  int bonus = 100;
  for (const Band& band : bands)
    if (challengeLogs <= band.upTo) {
      bonus = band.bonus;
      break;
    }
  const double points = double(scoreSum) / double(challengeLogs) + bonus;
  // Rounds to two decimals by way of text: 3 logs with a sum of 200 give 66.666... + 10, which
  // becomes 76.67.
  return QString::number(points, 'f', 2).toDouble();
}

// Copies the summary into one exam row and one row per subject, and answers true or throws; it
// never answers false.
QCoro::Task<bool> LocalExamDatasourceImpl::logExam(ExamSummary summary) {
  ExamLogCompanion log{.questions = summary.questions,
                       .answers = summary.answers,
                       .subjects = summary.subjects,
                       .correctNum = summary.correctNum,
                       .score = summary.score,
                       .jambScore = summary.jambScore,
                       .mode = summary.mode,
                       .totalNum = summary.totalNum,
                       .wrongNum = summary.wrongNum,
                       .atteptedNum = summary.atteptedNum,
                       .timeSpent = std::optional<qint64>(summary.timeSpent),
                       .duration = std::optional<qint64>(summary.duration),
                       .examDate = summary.examDate,
                       .startTime = summary.startTime,
                       .endTime = summary.endTime,
                       .simulator = summary.simulator,
                       .questionTimeSpent = std::optional<QString>(summary.questionTimeSpent),
                       .systemUserId = summary.systemUserId,
                       .totalTheoryNum = summary.totalTheories};
  // examId is left unset in these rows, because the exam has no id yet; writeLog() fills it in.
  std::vector<ExamSubjectLogCompanion> subjects;
  for (const SubjectStat& stat : summary.subjectsStat) {
    subjects.push_back({.subjectId = stat.subjectId,
                        .questions = stat.questions,
                        .totalQuestions = stat.totalQuestions,
                        .numAttempted = stat.numAttempted,
                        .correctNum = stat.correctNum,
                        .timeSpent = std::optional<qint64>(stat.timeSpent),
                        .totalTheoryNum = stat.theoryNum});
  }
  // A thrown error and an answer of false both leave this false, so they end in the same
  // ServerException.
  bool written = false;
  try {
    written = co_await writeLog(*database_, std::move(log), std::move(subjects));
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) throw ServerException(kUnknownError, 400);
  co_return true;
}

// The points in the entity come from all challenge logs and not from this exam alone.
QCoro::Task<ExamLogEntity> LocalExamDatasourceImpl::readExamLog(qint64 id) {
  std::optional<LogRead> read = co_await readLog(*database_, id);
  if (!read) throw DatabaseException(QStringLiteral("No exam log %1").arg(id));
  co_return ExamLogModel::fromJson(read->row, std::move(read->subjects), read->points);
}

QCoro::Task<double> LocalExamDatasourceImpl::readKelvoraPoints() {
  // The function itself serves as the job: it captures nothing, so no lambda is needed.
  co_return co_await database_->transaction(pointsOfChallenges);
}

// Turns the rows into entities in the order readHistory() gave them.
QCoro::Task<QList<ExamLogEntity>> LocalExamDatasourceImpl::readExamHistory(std::optional<qint64> systemUserId) {
  std::vector<HistoryRead> reads = co_await readHistory(*database_, systemUserId);
  QList<ExamLogEntity> logs;
  for (HistoryRead& read : reads) {
    // A row an old version left without its duration or time spent cannot be shown; the rest of
    // the history still is.
    if (!read.row.duration || !read.row.timeSpent) {
      // The skipped exam is named in the log by its id. It stays in the table, so other figures,
      // such as the exam counts, still include it.
      qWarning("Exam log %lld has no duration or time spent; left out of the history", qlonglong(read.row.id));
      continue;
    }
    std::optional<SystemUserModel> user;
    if (read.user) user = SystemUserModel::fromJson(*read.user);
    // The history does not work out challenge points, so 0 is passed in their place; getExamLog()
    // and getKelvoraPoints() are where they come from.
    logs.append(ExamLogModel::fromJson(read.row, std::move(read.subjects), 0, std::move(user)));
  }
  co_return logs;
}

QCoro::Task<QString> LocalExamDatasourceImpl::clearExamHistory() {
  bool cleared = false;
  try {
    // The count of removed rows is not used: clearing an empty log succeeds just as well.
    co_await deleteLogs(*database_);
    cleared = true;
  } catch (const std::exception&) {
    cleared = false;
  }
  if (!cleared) throw ServerException(kUnknownError, 400);
  co_return kHistoryCleared;
}

// Reads the ids of the log first and then the questions with one query per subject, outside the
// transaction that read the log.
QCoro::Task<ExamCorrection> LocalExamDatasourceImpl::readExamCorrections(qint64 id) {
  CorrectionRead read = co_await readCorrection(*database_, id);
  ExamCorrection correction;
  correction.examLog = ExamLogModel::fromJson(read.row);
  correction.subjects = read.subjects;
  for (qsizetype i = 0; i < read.subjects.size(); ++i) {
    QList<qint64> ids = read.questionIds.at(i);
    QList<QuestionEntity> list;
    // A subject logged without questions needs no query and goes straight to the placeholder.
    if (!ids.isEmpty()) {
      // A copy, because the query takes its list by move while `ids` is still needed to restore
      // the logged order.
      QList<qint64> query = ids;
      std::vector<TypedResult> rows = co_await joinedQuestions(*database_, std::move(query));
      list = inLoggedOrder(*database_, rows, ids);
    }
    // Gives a subject at least one entry, both when it was logged without questions and when none
    // of its ids are in the bank any more.
    if (list.isEmpty()) list.append(QuestionEntity::placeholder());
    correction.questions.insert(read.subjects.at(i), std::move(list));
  }
  co_return correction;
}

// Newest first. Either filter may be left out; with neither, the whole log is returned.
QCoro::Task<std::vector<ExamLogData>> LocalExamDatasourceImpl::fetchRecordsBySimulator(
    std::optional<qint64> systemUserId, std::optional<QString> simulator) {
  QString newestFirst = QStringLiteral("\"id\" DESC");
  std::vector<ExamLogData> logs =
      co_await readLogs(*database_, systemUserId, std::move(simulator), std::move(newestFirst));
  co_return logs;
}

// One point per log in ascending id order, so x is the position in the selection, starting at 1,
// and not the log's id.
QCoro::Task<QList<LineChartPoint>> LocalExamDatasourceImpl::generateLineChartData(std::optional<qint64> systemUserId) {
  std::optional<QString> anySimulator;
  QString storedOrder = QStringLiteral("\"id\"");
  const std::vector<ExamLogData> logs =
      co_await readLogs(*database_, systemUserId, std::move(anySimulator), std::move(storedOrder));
  QList<LineChartPoint> points;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const ExamLogData& log = logs[i];
    points.append({double(i + 1), percentShareOf(log.correctNum, log.totalNum)});
  }
  co_return points;
}

// nullopt means that no log of the simulator has subject rows, which is different from an average
// of 0.
QCoro::Task<std::optional<JambAverageResult>> LocalExamDatasourceImpl::getAverageJambScore(
    QString simulator, std::optional<qint64> systemUserId) {
  const std::vector<int> scores = co_await readJambScores(*database_, std::move(simulator), systemUserId);
  if (scores.empty()) co_return std::nullopt;
  double sum = 0;
  for (int score : scores) sum += score;
  const double mean = sum / double(scores.size());
  // The percentage is taken from the unrounded mean, with 400 as the full score. Scores of 200 and
  // 251 have a mean of 225.5, which gives a score of 226 and 56.375 per cent, shown as 56.
  co_return JambAverageResult{roundHalfAway(mean), roundHalfAway(mean / 400 * 100)};
}

// The average is taken over all marked questions together, so a long exam weighs more than a short
// one: 10 of 10 and 10 of 30 give 20 of 40. It is nullopt when there is nothing to average.
QCoro::Task<std::optional<double>> LocalExamDatasourceImpl::getPercentageAverage(std::optional<qint64> systemUserId,
                                                                                 std::optional<QString> simulator) {
  const std::optional<MarkedSums> sums = co_await markedSums(*database_, systemUserId, std::move(simulator));
  if (!sums) co_return std::nullopt;
  co_return percentShareOf(sums->correct, sums->marked);
}

// Gathers three kinds of figures: averages from the sums of each simulator, counts and chart
// points from one pass over the log, and the JAMB average from the subject rows. The sums are kept
// as counts until both the overall figure and the single averages have been made from them.
QCoro::Task<ExamPerformance> LocalExamDatasourceImpl::readExamPerformance(std::optional<qint64> systemUserId) {
  ExamPerformance performance;
  // Named locals: g++ 12 mishandles temporaries built inside a co_await expression.
  std::optional<QString> customName = QStringLiteral("custom");
  std::optional<QString> necoName = QStringLiteral("neco");
  std::optional<QString> waecName = QStringLiteral("waec");
  std::optional<QString> challengeName = QStringLiteral("challenge");
  std::optional<QString> jambName = QStringLiteral("jamb");
  const std::optional<MarkedSums> custom = co_await markedSums(*database_, systemUserId, customName);
  const std::optional<MarkedSums> neco = co_await markedSums(*database_, systemUserId, necoName);
  const std::optional<MarkedSums> waec = co_await markedSums(*database_, systemUserId, waecName);
  const std::optional<MarkedSums> challenge = co_await markedSums(*database_, systemUserId, challengeName);

  // One light pass over the log gives the counts per simulator and the chart (x from 1 in the
  // table's order, y the exam's share of right answers among its marked questions): reading whole rows, question lists
  // and all, once per simulator made a long log slow to show.
  QString sql = QStringLiteral("SELECT simulator, correct_num, total_num, total_theory_num FROM exam_log");
  std::vector<SqlValue> args;
  if (systemUserId) {
    sql += QStringLiteral(" WHERE system_user_id = ?");
    args.emplace_back(*systemUserId);
  }
  sql += QStringLiteral(" ORDER BY id");
  const std::vector<SqlRow> logs = co_await database_->customSelect(std::move(sql), std::move(args));
  std::map<QString, int> exams;
  for (const SqlRow& row : logs) {
    const SqlValue* simulator = row.find(QLatin1String("simulator"));
    const SqlValue* correct = row.find(QLatin1String("correct_num"));
    const SqlValue* total = row.find(QLatin1String("total_num"));
    // A log without a simulator is in none of these counts, but it still gets a chart point and
    // counts in totalExams.
    if (simulator && !simulator->isNull()) ++exams[simulator->toText()];
    const qint64 right = correct && !correct->isNull() ? correct->toInteger() : 0;
    const SqlValue* theory = row.find(QLatin1String("total_theory_num"));
    // Of the questions that are marked, as the averages and the subject rows count them: theory
    // questions are never marked, so counting them made the chart lower than the figures beside it.
    const qint64 asked =
        (total && !total->isNull() ? total->toInteger() : 0) - (theory && !theory->isNull() ? theory->toInteger() : 0);
    // The size is read before the point is added, so the first x is 1. Every row adds a point,
    // which keeps x in step with the row's position.
    performance.chartPoints.append({double(performance.chartPoints.size() + 1), percentShareOf(right, asked)});
  }
  // `name` must hold a value, as it is dereferenced. find() is used so that asking for a simulator
  // with no exams answers 0 without adding it to the map.
  const auto examsOf = [&exams](const std::optional<QString>& name) {
    const auto found = exams.find(*name);
    return found == exams.end() ? 0 : found->second;
  };

  // A copy to move from: jambName is read again below for the exam count.
  QString jambText = *jambName;
  const std::optional<JambAverageResult> jamb = co_await getAverageJambScore(std::move(jambText), systemUserId);

  // The overall figure is the mean of the simulators' averages as they are, floored once; an
  // average of 0 (or none) stays out of it, however small a positive one is.
  std::vector<Share> averages;
  // Multiplying by 100 before any division keeps the share exact: 29 of 50 goes in as {2900, 50}.
  const auto take = [&averages](const std::optional<MarkedSums>& sums) {
    if (sums && sums->correct > 0) averages.push_back({sums->correct * 100, sums->marked});
  };
  take(custom);
  // JAMB enters as its rounded whole percentage over 1. With custom at {2900, 50} and JAMB at 61,
  // the overall figure is (58 + 61) / 2 = 59.5, floored to 59.
  if (jamb && jamb->averagePercentage > 0) averages.push_back({jamb->averagePercentage, 1});
  take(challenge);
  take(waec);
  take(neco);
  // Divided by the number of averages taken, not by five, so a simulator that was never tried does
  // not pull the figure down. With none taken the result is 0.
  performance.overallAverage = floorOfMean(averages);
  // Each simulator's average floored on its own: exact, so 29 of 50 is 58.
  const auto floored = [](const std::optional<MarkedSums>& sums) {
    return sums ? percentOf(sums->correct, sums->marked) : 0;
  };
  performance.jambAverage = jamb ? jamb->averagePercentage : 0;
  performance.customAverage = floored(custom);
  performance.necoAverage = floored(neco);
  performance.waecAverage = floored(waec);
  performance.challengeAverage = floored(challenge);
  // Counts all selected rows, including those whose simulator is none of the five, so it can
  // exceed the sum of the counts below.
  performance.totalExams = int(logs.size());
  performance.jambExams = examsOf(jambName);
  performance.necoExams = examsOf(necoName);
  performance.waecExams = examsOf(waecName);
  performance.challengeExams = examsOf(challengeName);
  performance.customExams = examsOf(customName);
  performance.jambAverageScore = jamb ? jamb->averageScore : 0;
  co_return performance;
}

// Per-subject percentages over all users, for one simulator and period.
QCoro::Task<OverallPerformance> LocalExamDatasourceImpl::readOverallPerformance(QString simulator, QString period) {
  // Taken once, so that the start of the period and the end of the range come from the same
  // moment.
  const QDateTime now = QDateTime::currentDateTime();
  std::optional<QString> bySimulator;
  // An empty name means all simulators; passed on as a filter it would match only logs whose
  // simulator is the empty text.
  if (!simulator.isEmpty()) bySimulator = simulator;
  std::optional<QDateTime> from = periodStart(period, now);
  const std::vector<SubjectSums> sums =
      co_await readSubjectSums(*database_, std::move(bySimulator), std::move(from), now);
  OverallPerformance performance;
  // The subjects arrive in ascending id order and keep it. With 5 right of 10 questions, 2 of them
  // theory, the share is 5 of 8, or 62.5, which becomes 63. A subject without questions gets 0.
  for (const SubjectSums& subject : sums) {
    // A bar over several exams: to the nearest whole per cent, halves away from zero.
    const int percentage =
        subject.total < 1 ? 0 : percentRoundedOf(qint64(subject.correct), qint64(subject.total - subject.theory));
    performance.subjects.append({subject.subjectId, percentage});
  }
  co_return performance;
}

// This getter and the ones below hand a read to failingAsUnknownError(), so callers meet the same
// exception whatever went wrong underneath.
QCoro::Task<ExamLogEntity> LocalExamDatasourceImpl::getExamLog(qint64 id) {
  return failingAsUnknownError(readExamLog(id));
}

QCoro::Task<double> LocalExamDatasourceImpl::getKelvoraPoints() { return failingAsUnknownError(readKelvoraPoints()); }

QCoro::Task<QList<ExamLogEntity>> LocalExamDatasourceImpl::getExamHistory(std::optional<qint64> systemUserId) {
  return failingAsUnknownError(readExamHistory(systemUserId));
}

QCoro::Task<ExamCorrection> LocalExamDatasourceImpl::getExamCorrections(qint64 id) {
  return failingAsUnknownError(readExamCorrections(id));
}

// The wrapped read goes back to database_ through `this` after several awaits, so the datasource
// must outlive the returned task.
QCoro::Task<ExamPerformance> LocalExamDatasourceImpl::getExamPerformance(std::optional<qint64> systemUserId) {
  return failingAsUnknownError(readExamPerformance(systemUserId));
}

QCoro::Task<OverallPerformance> LocalExamDatasourceImpl::getOverallPerformance(QString simulator, QString period) {
  return failingAsUnknownError(readOverallPerformance(std::move(simulator), std::move(period)));
}
