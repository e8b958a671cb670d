/*
 * Flattens the brochure's tree of categories, faculties and courses into faculty and course rows,
 * and rebuilds the tree from them on reading. A course's categories share one comma-separated
 * column, which rowsOf fills and getBrochure searches. Course pages sit on the same course rows
 * but are written separately, so a page can be kept only once its course is stored. Syllabuses are
 * only read here, from the subject table.
 */
#include "features/study/data/datasources/brochure_syllabus_local_datasource_impl.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <utility>

namespace {

// Faculties the offline education list leaves out.
const QSet<qint64> kHiddenEducationFaculties{6, 7, 9};

SqlExpression byId(qint64 id) { return SqlExpression::custom(QStringLiteral("\"id\" = ?"), {SqlValue(id)}); }

// The held list with the category added at its end, tidied: trimmed, no empty pieces, no repeats.
QString withCategory(const QString& held, const QString& category) {
  // Holding "a, b,,a" and adding "c" gives "a,b,c"; adding "b" gives "a,b". An empty list gives
  // the category alone.
  QStringList pieces;
  for (const QString& piece : held.split(QLatin1Char(','))) {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty() && !pieces.contains(trimmed)) pieces.append(trimmed);
  }
  if (!pieces.contains(category)) pieces.append(category);
  return pieces.join(QLatin1Char(','));
}

}  // namespace

// The order of kBCategories matters here: it decides which faculty a repeated course keeps and in
// what order its categories are joined.
BrochureSyllabusLocalDatasourceImpl::Rows BrochureSyllabusLocalDatasourceImpl::rowsOf(const Brochure& brochure) {
  Rows rows;
  // Course id to its index in rows.courses. An index stays right when push_back moves the vector's
  // storage; a pointer to the row would not.
  QHash<qint64, std::size_t> courseAt;
  for (BCategory category : kBCategories) {
    const QString categoryName = name(category);
    for (const CategoryFaculty& faculty : brochure.list(category)) {
      for (const Course& course : faculty.courses) {
        const auto found = courseAt.constFind(course.id);
        if (found == courseAt.constEnd()) {
          courseAt.insert(course.id, rows.courses.size());
          rows.courses.push_back(CourseCompanion{.id = course.id,
                                                 .title = course.title,
                                                 .slug = course.slug,
                                                 .facultyId = faculty.id,
                                                 .category = std::optional<QString>(categoryName)});
        } else {
          CourseCompanion& row = rows.courses[*found];
          // Only the category changes on a repeat. A course met under faculty 3 and later under
          // faculty 5 stays with 3, so getBrochure lists it under 3 in both categories.
          row.category = std::optional<QString>(withCategory(row.category.value().value_or(QString()), categoryName));
        }
      }
      // A faculty found in two categories yields two rows, not merged as courses are. Reading does
      // not depend on this category: getBrochure matches on the courses' column.
      rows.faculties.push_back(
          FacultyCompanion{.id = faculty.id, .title = faculty.title, .slug = faculty.slug, .category = categoryName});
    }
  }
  return rows;
}

QCoro::Task<> BrochureSyllabusLocalDatasourceImpl::setBrochure(Brochure brochure) {
  // Built before the first wait; the batch then runs as one transaction, so a refused row
  // leaves the earlier copy whole. Nothing is deleted and no page is overwritten.
  auto rows = std::make_shared<const Rows>(rowsOf(brochure));
  // The coroutine's own share keeps the database alive during the wait, even if this object is
  // destroyed meanwhile.
  const std::shared_ptr<Database> database = database_;
  // A named filler: g++ 12 destroys twice a temporary converted inside a co_await expression.
  std::function<void(Batch&)> fill = [rows, faculties = database->faculty(),
                                      courses = database->course()](Batch& batch) {
    for (const FacultyCompanion& faculty : rows->faculties) batch.insertOnConflictUpdate(faculties, faculty);
    for (const CourseCompanion& course : rows->courses) batch.insertOnConflictUpdate(courses, course);
  };
  co_await database->batch(std::move(fill));
}

QCoro::Task<Brochure> BrochureSyllabusLocalDatasourceImpl::getBrochure() {
  // Faculties and courses are read in one transaction, so both come from the same state of the
  // tables.
  return database_->transaction([faculties = database_->faculty(),
                                 courses = database_->course()](SqlExecutor& executor) {
    const std::vector<FacultyData> facultyRows = executor.selectRows(faculties);
    Brochure brochure;
    for (BCategory category : kBCategories) {
      const QString categoryName = name(category);
      // Each category goes through all stored faculties, so a faculty without a matching course is
      // still listed, with no courses.
      for (const FacultyData& faculty : facultyRows) {
        // The skip applies to education alone; these faculties still appear in the other
        // categories.
        if (category == BCategory::education && kHiddenEducationFaculties.contains(faculty.id)) continue;
        CategoryFaculty listed{.id = faculty.id, .title = faculty.title, .slug = faculty.slug, .courses = {}};
        // The name is looked for anywhere in the joined list, which relies on no category name
        // being part of another. A course whose category is null matches nothing.
        const SqlExpression where =
            SqlExpression::custom(QStringLiteral("\"faculty_id\" = ? AND \"category\" LIKE ?"),
                                  {SqlValue(faculty.id), SqlValue(QLatin1Char('%') + categoryName + QLatin1Char('%'))});
        for (const CourseData& course : executor.selectRows(courses, where))
          listed.courses.append(Course{.id = course.id, .title = course.title, .slug = course.slug});
        brochure.list(category).append(std::move(listed));
      }
    }
    return brochure;
  });
}

QCoro::Task<> BrochureSyllabusLocalDatasourceImpl::setBrochureDetails(QString html, qint64 courseId) {
  // Only the page is set, so the course's title, faculty and category keep their stored values.
  CourseCompanion record{.content = std::optional<QString>(std::move(html))};
  // A named condition: g++ 12 destroys twice a temporary built inside a co_await expression.
  std::optional<SqlExpression> where = byId(courseId);
  co_await database_->update(database_->course(), record, std::move(where));
}

QCoro::Task<std::optional<QString>> BrochureSyllabusLocalDatasourceImpl::getBrochureDetails(qint64 courseId) {
  return database_->transaction([table = database_->course(), courseId](SqlExecutor& executor) {
    const std::vector<CourseData> rows = executor.selectRows(table, byId(courseId));
    return rows.empty() ? std::optional<QString>() : rows.front().content;
  });
}

QCoro::Task<std::optional<QString>> BrochureSyllabusLocalDatasourceImpl::getSyllabusDetails(qint64 subjectId,
                                                                                            QString examName) {
  // The comparison is exact and case-sensitive: any name other than "jamb" reads the WAEC column.
  return database_->transaction(
      [table = database_->subject(), subjectId, jamb = examName == QLatin1String("jamb")](SqlExecutor& executor) {
        const std::vector<SubjectData> rows = executor.selectRows(table, byId(subjectId));
        if (rows.empty()) return std::optional<QString>(QString());
        return jamb ? rows.front().jambSyllabus : rows.front().waecSyllabus;
      });
}
