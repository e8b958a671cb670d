#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// The brochure's three kinds of institution, in their order; a value's name is its slug.
enum class BCategory { university, polytechnic, education };

inline constexpr std::array<BCategory, 3> kBCategories{BCategory::university, BCategory::polytechnic,
                                                       BCategory::education};

QString name(BCategory category);
// The category a slug names; none for any other text.
std::optional<BCategory> bCategoryFromName(const QString& slug);

// A course of the brochure (not the row of the course table).
struct Course {
  qint64 id = 0;
  QString title;
  QString slug;

  bool operator==(const Course&) const = default;
};

// A faculty as one category lists it, with its courses in the brochure's order.
struct CategoryFaculty {
  qint64 id = 0;
  QString title;
  QString slug;
  QList<Course> courses;

  bool operator==(const CategoryFaculty&) const = default;
};

// The faculties of the three categories.
struct Brochure {
  QList<CategoryFaculty> university;
  QList<CategoryFaculty> polytechnic;
  QList<CategoryFaculty> education;

  QList<CategoryFaculty>& list(BCategory category);
  const QList<CategoryFaculty>& list(BCategory category) const;

  bool operator==(const Brochure&) const = default;
};
