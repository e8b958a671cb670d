/*
 * Ties each category to its slug and to its faculty list. The lookup by slug compares against
 * name(), so slugs are written in one place and both directions agree; the match is exact and
 * case-sensitive.
 */
#include "features/study/domain/entities/brochure.h"

QString name(BCategory category) {
  switch (category) {
    case BCategory::university: return QStringLiteral("university");
    case BCategory::polytechnic: return QStringLiteral("polytechnic");
    case BCategory::education: return QStringLiteral("education");
  }
  return {};
}

std::optional<BCategory> bCategoryFromName(const QString& slug) {
  for (BCategory category : kBCategories)
    if (name(category) == slug) return category;
  return std::nullopt;
}

QList<CategoryFaculty>& Brochure::list(BCategory category) {
  switch (category) {
    case BCategory::polytechnic: return polytechnic;
    case BCategory::education: return education;
    // University leaves the switch for the final return, which gives every path a list to refer
    // to.
    case BCategory::university: break;
  }
  return university;
}

const QList<CategoryFaculty>& Brochure::list(BCategory category) const {
  // Casting const away is harmless because the other overload only picks a member and changes
  // nothing.
  return const_cast<Brochure*>(this)->list(category);
}
