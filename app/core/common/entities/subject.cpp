/*
 * Builds subjects through two constructors: the public one tags the object as a plain Subject and
 * delegates to the protected one, which fills the fields.
 */
#include "core/common/entities/subject.h"

#include <utility>

Subject::Subject(qint64 id, QString title, QString slug, QString shortName, SubjectDetails details,
                 std::optional<int> questionCount)
    : Subject(typeid(Subject), id, std::move(title), std::move(slug), std::move(shortName), std::move(details),
              questionCount) {}

// The tag is passed in because typeid(*this) in a base constructor names Subject, even while a
// subclass is being built.
Subject::Subject(std::type_index kind, qint64 id, QString title, QString slug, QString shortName,
                 SubjectDetails details, std::optional<int> questionCount)
    : kind_(kind),
      id_(id),
      title_(std::move(title)),
      slug_(std::move(slug)),
      shortName_(std::move(shortName)),
      questionCount_(questionCount),
      details_(std::move(details)) {}
