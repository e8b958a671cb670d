/*
 * Turns a JSON record into a subject of kind SubjectModel, with its details and question count
 * left empty.
 */
#include "core/common/entities/subject_model.h"

#include <utility>

// The tag must be this class's own typeid, since Subject's equality compares it.
SubjectModel::SubjectModel(qint64 id, QString title, QString slug, QString shortName)
    : Subject(typeid(SubjectModel), id, std::move(title), std::move(slug), std::move(shortName), {}, std::nullopt) {}

SubjectModel SubjectModel::fromJson(const Json& json) {
  return SubjectModel(json::required<qint64>(json, "id"), json::orDefault<QString>(json, "title", QString()),
                      json::orDefault<QString>(json, "slug", QString()),
                      json::orDefault<QString>(json, "short", QString()));
}
