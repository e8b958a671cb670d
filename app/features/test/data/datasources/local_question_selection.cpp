// The exam draws of the local question bank. Every pool is one bound statement that reads the
// ids it may draw from the draw index, never the question rows with their long texts; the
// random choice among them is made here. Only ids travel between queries; the questions
// themselves are read once per subject, by id, with their passage and novel.
//
// A draw runs as one job on the database worker: its queries still run strictly one after the
// other, but without a round trip to the UI thread between them.

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <random>

#include "core/utils/app_tables.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/domain/entities/exam_meta.h"

namespace {

const qint64 kLiteratureId = 7;
// A question of a passage is one of at most this many drawn for it.
const int kPerPassage = 5;
const int kComprehensionAttempts = 5;
const int kNovelQuestions = 5;
// Random tries at a passage id before the passage ids are read whole.
const int kPassageMisses = 64;

bool objectiveOnly(Simulator simulator) {
  return simulator == Simulator::jamb || simulator == Simulator::challenge || simulator == Simulator::custom;
}

// The conditions of one statement, joined by AND, with their bound values.
class Conditions {
 public:
  Conditions& add(const QString& sql, std::vector<SqlValue> args = {}) {
    sql_ << sql;
    for (SqlValue& arg : args) args_.push_back(std::move(arg));
    return *this;
  }
  template <class T>
  Conditions& in(const QString& column, const QList<T>& values, bool negate = false) {
    if (values.isEmpty()) return *this;
    QStringList marks;
    for (const T& value : values) {
      marks << QStringLiteral("?");
      args_.emplace_back(value);
    }
    sql_ << column + (negate ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    return *this;
  }
  // The exam bodies a name selects: "jamb" alone, "waec"/"neco" both, any other name the four
  // bodies; the empty name sets no condition when `emptyMeansAll`.
  Conditions& examBody(const QString& name, bool emptyMeansAll) {
    static const QList<QString> westAfrican{QStringLiteral("neco"), QStringLiteral("waec")};
    static const QList<QString> every{QStringLiteral("jamb"), QStringLiteral("neco"), QStringLiteral("waec"),
                                      QStringLiteral("post_utme")};
    if (name.isEmpty() && emptyMeansAll) return *this;
    if (name == QStringLiteral("jamb")) return add(QStringLiteral("exam_body = ?"), {name});
    if (name == QStringLiteral("waec") || name == QStringLiteral("neco"))
      return in(QStringLiteral("exam_body"), westAfrican);
    return in(QStringLiteral("exam_body"), every);
  }

  SqlStatement select(const QString& head, const QString& tail = {}, std::vector<SqlValue> tailArgs = {}) const {
    SqlStatement statement{head, args_};
    if (!sql_.isEmpty()) statement.sql += QStringLiteral(" WHERE ") + sql_.join(QStringLiteral(" AND "));
    statement.sql += tail;
    for (SqlValue& arg : tailArgs) statement.args.push_back(std::move(arg));
    return statement;
  }

 private:
  QStringList sql_;
  std::vector<SqlValue> args_;
};

// The pools and reads of a draw, run synchronously on the database worker.
class Pools {
 public:
  explicit Pools(SqlExecutor& executor) : executor_(executor), random_(QRandomGenerator::global()->generate64()) {}

  QList<qint64> questionsId(const QList<int>& years, const QList<qint64>& picked, int count, const QString& examBody,
                            Simulator simulator, qint64 subjectId) {
    if (count <= 0) return {};
    Conditions where;
    where.add(QStringLiteral("cat_id = ?"), {subjectId})
        .examBody(examBody, false)
        .in(QStringLiteral("exam_year"), years);
    if (!objectiveOnly(simulator)) return randomIds(where.select(kIds), count, picked);
    where.add(QStringLiteral("type = 'obj'"));
    return randomIds(acrossPassages(where), count, picked);
  }

  QList<qint64> novel(qint64 subjectId, const QList<int>& years, const QList<qint64>& exclude) {
    Conditions where;
    where.add(QStringLiteral("novel_id IS NOT NULL"))
        .add(QStringLiteral("type = 'obj'"))
        .add(QStringLiteral("cat_id = ?"), {subjectId})
        .add(QStringLiteral("novel_id IN (SELECT id FROM novels WHERE is_current = 1)"))
        .in(QStringLiteral("exam_year"), years);
    return randomIds(where.select(kIds), kNovelQuestions, exclude);
  }

  QList<qint64> remaining(qint64 subjectId, int count, const QList<int>& years, Simulator simulator,
                          const QString& examBody, const QString& type, const QList<qint64>& exclude) {
    if (count <= 0) return {};
    Conditions where;
    where.add(QStringLiteral("cat_id = ?"), {subjectId})
        .examBody(examBody, true)
        .add(QStringLiteral("novel_id IS NULL"))
        .add(QStringLiteral("type = ?"), {objectiveOnly(simulator) ? QStringLiteral("obj") : type})
        .add(QStringLiteral("ref_id = 0"))
        .in(QStringLiteral("exam_year"), years);
    return randomIds(where.select(kIds), count, exclude);
  }

  QList<qint64> comprehension(qint64 subjectId, Simulator simulator, const QList<int>& years) {
    const int passages = simulator == Simulator::jamb ? 2 : 1;
    for (int attempt = 0; attempt < kComprehensionAttempts; ++attempt) {
      QList<qint64> ids;
      for (const qint64 passage : randomPassages(passages)) {
        Conditions where;
        where.add(QStringLiteral("ref_id = ?"), {passage})
            .add(QStringLiteral("cat_id = ?"), {subjectId})
            .add(QStringLiteral("type = 'obj'"))
            .in(QStringLiteral("exam_year"), years);
        ids += randomIds(where.select(kIds), kPerPassage);
      }
      if (!ids.isEmpty()) return ids;
    }
    return {};
  }

  QList<qint64> literature(qint64 subjectId, const QList<int>& years, int count, const QList<qint64>& exclude) {
    if (count <= 0) return {};
    Conditions where;
    where.add(QStringLiteral("cat_id = ?"), {subjectId})
        .add(QStringLiteral("type = 'obj'"))
        .add(QStringLiteral("(novel_id IS NULL OR novel_id IN (SELECT id FROM novels WHERE is_current = 1))"))
        .in(QStringLiteral("exam_year"), years);
    return randomIds(acrossPassages(where), count, exclude);
  }

  // The questions of the ids with their passage and novel, in the table's order.
  QList<QuestionEntity> read(const QList<qint64>& ids) {
    if (ids.isEmpty()) return {};
    static const QString head = joinedHead();
    Conditions where;
    where.in(QStringLiteral("\"questions\".\"id\""), ids);
    QList<QuestionEntity> questions;
    for (const SqlRow& row : executor_.select(where.select(head))) {
      const TypedResult result(row, names());
      questions.append(QuestionModel::fromJoinedLocalJson(result.readTable(questionsTable()),
                                                          result.readTableOrNull(refTable()),
                                                          result.readTableOrNull(novelsTable())));
    }
    return questions;
  }

  QList<int> examYears() {
    QList<int> years;
    for (const qint64 year :
         column({QStringLiteral("SELECT DISTINCT exam_year FROM questions ORDER BY exam_year DESC"), {}})) {
      years.append(static_cast<int>(year));
    }
    return years;
  }

 private:
  inline static const QString kIds = QStringLiteral("SELECT question_id FROM questions");

  // The draw index leads with (cat_id, type, ref_id): with ref_id fixed, the exam body and the
  // years after it are looked up in the index rather than tested on every question of the
  // subject. So the ids are read in three branches, without a passage and either side of 0;
  // outside English few questions have a passage.
  static SqlStatement acrossPassages(const Conditions& where) {
    SqlStatement statement;
    for (const QString& passage :
         {QStringLiteral("ref_id = 0"), QStringLiteral("ref_id > 0"), QStringLiteral("ref_id < 0")}) {
      Conditions branch = where;
      const SqlStatement part = branch.add(passage).select(kIds);
      if (!statement.sql.isEmpty()) statement.sql += QStringLiteral(" UNION ALL ");
      statement.sql += part.sql;
      statement.args.insert(statement.args.end(), part.args.begin(), part.args.end());
    }
    return statement;
  }

  // `count` of the ids the statement reads, leaving out `exclude`, at random and in random
  // order, as ORDER BY RANDOM() with a LIMIT gives them, but over the ids alone: the database
  // only reads them from the index, without a sort.
  QList<qint64> randomIds(const SqlStatement& statement, int count, const QList<qint64>& exclude = {}) {
    if (count <= 0) return {};
    std::vector<qint64> ids = executor_.selectIntegers(statement);
    if (!exclude.isEmpty()) {
      const QSet<qint64> left(exclude.begin(), exclude.end());
      std::erase_if(ids, [&left](qint64 id) { return left.contains(id); });
    }
    return pick(std::move(ids), count);
  }

  // The first `count` places of a shuffle: every choice, and every order of it, equally likely.
  QList<qint64> pick(std::vector<qint64> ids, int count) {
    const std::size_t taken = std::min(ids.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < taken; ++i) {
      std::uniform_int_distribution<std::size_t> place(i, ids.size() - 1);
      std::swap(ids[i], ids[place(random_)]);
    }
    return QList<qint64>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(taken));
  }

  // `count` passages of the whole table (fewer when it has fewer), each equally likely, in random
  // order. Reading every passage id would walk the passages' long rows, so ids are tried at
  // random within the span of the table's ids and kept when a passage has one; a table whose ids
  // lie too far apart for that is read whole.
  QList<qint64> randomPassages(int count) {
    const std::vector<SqlRow> span = executor_.select(
        {QStringLiteral("SELECT (SELECT MIN(id) FROM question_ref), (SELECT MAX(id) FROM question_ref)"), {}});
    const SqlValue& first = span.front().values()[0];
    if (first.isNull()) return {};
    const qint64 low = first.toInteger();
    const qint64 high = span.front().values()[1].toInteger();
    std::uniform_int_distribution<qint64> anyId(low, high);
    QList<qint64> picked;
    int misses = 0;
    while (picked.size() < count && picked.size() <= high - low) {
      const qint64 id = anyId(random_);
      if (!picked.contains(id) &&
          !executor_.selectIntegers({QStringLiteral("SELECT id FROM question_ref WHERE id = ?"), {id}}).empty()) {
        picked.append(id);
      } else if (++misses == kPassageMisses) {
        return pick(executor_.selectIntegers({QStringLiteral("SELECT id FROM question_ref"), {}}), count);
      }
    }
    return picked;
  }

  QList<qint64> column(const SqlStatement& statement) {
    QList<qint64> values;
    for (const SqlRow& row : executor_.select(statement)) values.append(row.values().front().toInteger());
    return values;
  }

  static const QuestionsTable& questionsTable() {
    static const QuestionsTable table;
    return table;
  }
  static const QuestionRefTable& refTable() {
    static const QuestionRefTable table;
    return table;
  }
  static const NovelsTable& novelsTable() {
    static const NovelsTable table;
    return table;
  }
  static const std::shared_ptr<const QHash<QString, QString>>& names() {
    static const auto none = std::make_shared<const QHash<QString, QString>>();
    return none;
  }
  // SELECT of the three tables' columns under their names, questions LEFT OUTER JOIN the others.
  static QString joinedHead() {
    SelectQuery query(nullptr, questionsTable().fromClause());
    query.addTableColumns(questionsTable().columns(), questionsTable().aliasedName());
    query.addTableColumns(refTable().columns(), refTable().aliasedName());
    query.addTableColumns(novelsTable().columns(), novelsTable().aliasedName());
    query.join(leftOuterJoin(refTable(), refTable().id().equalsColumn(questionsTable().refId())));
    query.join(leftOuterJoin(novelsTable(), novelsTable().id().equalsColumn(questionsTable().novelId())));
    return query.statement().sql;
  }

  SqlExecutor& executor_;
  std::mt19937_64 random_;
};

// The read questions in the order their ids were picked.
void sortByPick(QList<QuestionEntity>& questions, const QList<qint64>& ids) {
  QHash<qint64, qsizetype> position;
  for (qsizetype i = 0; i < ids.size(); ++i) position.insert(ids[i], i);
  std::stable_sort(questions.begin(), questions.end(), [&](const QuestionEntity& a, const QuestionEntity& b) {
    return position.value(a.questionId) < position.value(b.questionId);
  });
}

QList<QuestionEntity> orPlaceholder(QList<QuestionEntity> questions) {
  if (questions.isEmpty()) questions.append(QuestionEntity::placeholder());
  return questions;
}

// One subject of a JAMB, challenge or custom exam.
QList<QuestionEntity> drawSubject(Pools& pools, const GetJambQuestionsParams& params, const Subject& subject) {
  const qint64 id = subject.id();
  int n = 0;
  if (params.englishQuestions != 0) {
    n = id == params.englishId ? params.englishQuestions
                               : static_cast<int>(std::trunc((params.totalQuestions - params.englishQuestions) / 3.0));
  } else {
    n = subject.questionCount().value_or(0);
  }
  n = std::max(n, 0);
  const QList<int>& years = params.examYears;
  const QString obj = QStringLiteral("obj");
  auto missing = [&](const QList<qint64>& ids) { return n - static_cast<int>(ids.size()); };

  QList<qint64> ids;
  const bool english = id == params.englishId;
  if (english || id == kLiteratureId) {
    if (english) {
      if (params.isComprehension) ids += pools.comprehension(id, params.simulator, years);
      if (params.isNovel) ids += pools.novel(id, years, ids);
    } else {
      if (params.simulator != Simulator::custom) ids += pools.comprehension(id, params.simulator, {});
      ids += pools.literature(id, years, missing(ids), ids);
    }
    ids += pools.remaining(id, missing(ids), years, params.simulator, params.examBody, obj, ids);
  } else {
    ids = pools.questionsId(years, {}, n, params.examBody, params.simulator, id);
  }
  // Short of questions in the chosen years: top up from the year before the one picked last.
  if (missing(ids) > 0 && !years.isEmpty()) {
    ids += pools.questionsId({years.last() - 1}, ids, missing(ids), params.examBody, params.simulator, id);
  }
  if (ids.size() > n) ids.resize(n);

  QList<QuestionEntity> questions = pools.read(ids);
  // Literature keeps the table's order; the others show their questions as picked (English:
  // passages first, then novel questions, then the rest).
  if (id != kLiteratureId) sortByPick(questions, ids);
  return orPlaceholder(std::move(questions));
}

// One subject of a WAEC or NECO exam.
QList<QuestionEntity> drawWaecNecoSubject(Pools& pools, const ExamMode& mode, const Subject& subject,
                                          Simulator simulator) {
  const qint64 id = subject.id();
  const SubjectMeta meta = examLayout(subject, simulator);
  const bool practice = mode.mode == QStringLiteral("p");
  const int objective = practice ? meta.practiceObjNo : meta.objNo;
  const int theory = practice ? meta.practiceTheoryNo : meta.theoryNo;
  const QString body = enumName(simulator);
  const QString obj = QStringLiteral("obj");
  const QString written = QStringLiteral("theory");
  const bool english = id == English().id();
  auto missing = [&](const QList<qint64>& ids) { return objective - static_cast<int>(ids.size()); };

  QList<qint64> ids;
  if (english || id == kLiteratureId) {
    ids += pools.comprehension(id, simulator, {});
    if (!english) ids += pools.literature(id, {}, missing(ids), ids);
  }
  ids += pools.remaining(id, missing(ids), {}, simulator, body, obj, ids);
  ids += pools.remaining(id, theory, {}, simulator, body, written, ids);

  QList<QuestionEntity> questions = pools.read(ids);
  if (english) sortByPick(questions, ids);
  return orPlaceholder(std::move(questions));
}

}  // namespace

QCoro::Task<QList<qint64>> LocalQuestionDatasourceImpl::getQuestionsId(QList<int> years, QList<qint64> pickedIds,
                                                                       int count, QString examBody, Simulator simulator,
                                                                       qint64 subjectId) const {
  return runOnWorker<QList<qint64>>(database_->connection(), [=](SqlExecutor& executor) {
    return Pools(executor).questionsId(years, pickedIds, count, examBody, simulator, subjectId);
  });
}

QCoro::Task<QList<qint64>> LocalQuestionDatasourceImpl::fetchNovelQuestions(qint64 subjectId, QList<int> years,
                                                                            QList<qint64> exclude) const {
  return runOnWorker<QList<qint64>>(
      database_->connection(), [=](SqlExecutor& executor) { return Pools(executor).novel(subjectId, years, exclude); });
}

QCoro::Task<QList<qint64>> LocalQuestionDatasourceImpl::fetchRemainingQuestions(qint64 subjectId, int count,
                                                                                QList<int> years, Simulator simulator,
                                                                                QString examBody, QString type,
                                                                                QList<qint64> exclude) const {
  return runOnWorker<QList<qint64>>(database_->connection(), [=](SqlExecutor& executor) {
    return Pools(executor).remaining(subjectId, count, years, simulator, examBody, type, exclude);
  });
}

QCoro::Task<QList<qint64>> LocalQuestionDatasourceImpl::fetchComprehensionQuestions(qint64 subjectId,
                                                                                    Simulator simulator,
                                                                                    QList<int> years) const {
  return runOnWorker<QList<qint64>>(database_->connection(), [=](SqlExecutor& executor) {
    return Pools(executor).comprehension(subjectId, simulator, years);
  });
}

QCoro::Task<QList<qint64>> LocalQuestionDatasourceImpl::fetchLiteratureNovelQuestions(qint64 subjectId,
                                                                                      QList<int> years, int count,
                                                                                      QList<qint64> exclude) const {
  return runOnWorker<QList<qint64>>(database_->connection(), [=](SqlExecutor& executor) {
    return Pools(executor).literature(subjectId, years, count, exclude);
  });
}

QCoro::Task<QuestionsBySubject> LocalQuestionDatasourceImpl::getRandomWaecNecoQuestion(ExamMode mode,
                                                                                       QList<Subject> subjects,
                                                                                       Simulator simulator) const {
  return runOnWorker<QuestionsBySubject>(database_->connection(), [=](SqlExecutor& executor) {
    Pools pools(executor);
    QuestionsBySubject drawn;
    for (const Subject& subject : subjects)
      drawn.insert(subject.id(), drawWaecNecoSubject(pools, mode, subject, simulator));
    return drawn;
  });
}

QCoro::Task<QuestionsBySubject> LocalQuestionDatasourceImpl::getRandomQuestion(GetJambQuestionsParams params) const {
  return runOnWorker<QuestionsBySubject>(database_->connection(), [params = std::move(params)](SqlExecutor& executor) {
    Pools pools(executor);
    QuestionsBySubject drawn;
    for (const Subject& subject : params.subjects) drawn.insert(subject.id(), drawSubject(pools, params, subject));
    return drawn;
  });
}

QCoro::Task<QList<int>> LocalQuestionDatasourceImpl::getExamYears() const {
  return runOnWorker<QList<int>>(database_->connection(),
                                 [](SqlExecutor& executor) { return Pools(executor).examYears(); });
}
