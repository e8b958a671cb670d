#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "features/study/domain/entities/brochure.h"

class FacultyTable;

// The offline copy of the brochure and its course pages, and the syllabuses that the subjects
// load stores with each subject.
class BrochureSyllabusLocalDatasource {
 public:
  virtual ~BrochureSyllabusLocalDatasource() = default;
  virtual QCoro::Task<> setBrochure(Brochure brochure) = 0;
  virtual QCoro::Task<Brochure> getBrochure() = 0;
  // Keeps the page on the course's row; a course never stored is left alone.
  virtual QCoro::Task<> setBrochureDetails(QString html, qint64 courseId) = 0;
  // None when the page was never fetched or the course is unknown.
  virtual QCoro::Task<std::optional<QString>> getBrochureDetails(qint64 courseId) = 0;
  // "" for a subject without a row; none when its column for that examination is empty.
  virtual QCoro::Task<std::optional<QString>> getSyllabusDetails(qint64 subjectId, QString examName) = 0;
  virtual const FacultyTable& table() const = 0;
};
