#pragma once

#include <memory>
#include <vector>

#include "core/data/datasources/database/database.h"
#include "features/study/data/datasources/brochure_syllabus_local_datasource.h"

// The brochure's rows in the faculty and course tables, over the app's database.
class BrochureSyllabusLocalDatasourceImpl : public BrochureSyllabusLocalDatasource {
 public:
  explicit BrochureSyllabusLocalDatasourceImpl(std::shared_ptr<Database> database) : database_(std::move(database)) {}

  // The faculty rows in listing order and the course rows in first-seen order: a course listed
  // again keeps its first faculty and gains the category; no row carries a page.
  struct Rows {
    std::vector<FacultyCompanion> faculties;
    std::vector<CourseCompanion> courses;
  };
  static Rows rowsOf(const Brochure& brochure);

  QCoro::Task<> setBrochure(Brochure brochure) override;
  QCoro::Task<Brochure> getBrochure() override;
  QCoro::Task<> setBrochureDetails(QString html, qint64 courseId) override;
  QCoro::Task<std::optional<QString>> getBrochureDetails(qint64 courseId) override;
  QCoro::Task<std::optional<QString>> getSyllabusDetails(qint64 subjectId, QString examName) override;
  const FacultyTable& table() const override { return database_->faculty(); }

 private:
  std::shared_ptr<Database> database_;
};
