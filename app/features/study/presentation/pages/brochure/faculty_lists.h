#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <memory>

#include "features/study/domain/entities/brochure.h"

class BrochureCubit;
class NoteStatusView;
class QVBoxLayout;

// One tab of the brochure page: the faculties of one category, searchable by title, each row
// opening the faculty's courses. Placeholder rows until a brochure is held; a load that fails
// before then shows the offline view or its message.
class CategoryFacultyList : public QWidget {
  Q_OBJECT

 public:
  CategoryFacultyList(BCategory category, bool loadsBrochure, QWidget* parent);

  BCategory category() const { return category_; }
  // Shows only the faculties whose title holds the text, in any letter case.
  void setFilter(const QString& text);
  NoteStatusView* statusView() const { return status_; }
  // The titles of the rows shown, in order.
  QStringList rowTitles() const;

 private:
  void load();
  QCoro::Task<> loadBrochure();
  void render();

  BCategory category_;
  std::shared_ptr<BrochureCubit> cubit_;
  NoteStatusView* status_;
  QVBoxLayout* rows_;
  QString filter_;
  QString failure_;
  std::shared_ptr<const Brochure> shownBrochure_;
  QString shownFilter_;
};

// The university tab; it refreshes the brochure each time it is created.
class UniversityB : public CategoryFacultyList {
  Q_OBJECT

 public:
  explicit UniversityB(QWidget* parent) : CategoryFacultyList(BCategory::university, true, parent) {}
};

// The polytechnic tab; it shows what the last load brought.
class PolytechnicB : public CategoryFacultyList {
  Q_OBJECT

 public:
  explicit PolytechnicB(QWidget* parent) : CategoryFacultyList(BCategory::polytechnic, false, parent) {}
};

// The college of education tab; it shows what the last load brought.
class CollegeB : public CategoryFacultyList {
  Q_OBJECT

 public:
  explicit CollegeB(QWidget* parent) : CategoryFacultyList(BCategory::education, false, parent) {}
};
