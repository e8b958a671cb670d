/*
 * Builds a question-bank subject from the service's object or from a stored row. Both paths first
 * fill a SubjectDetails with the optional texts and the challenge flag, then pass it with the
 * identifying fields to the one constructor.
 */
#include "features/test/data/models/question_subject_model.h"

#include <utility>

// Hands the base this class's typeid, the mark of its own kind of subject; changing it would
// affect which subjects count as equal.
QuestionSubjectModel::QuestionSubjectModel(qint64 id, QString title, QString slug, QString shortName,
                                           SubjectDetails details)
    : Subject(typeid(QuestionSubjectModel), id, std::move(title), std::move(slug), std::move(shortName),
              std::move(details), std::nullopt) {}

QuestionSubjectModel QuestionSubjectModel::fromJson(const Json& json) {
  using json::nullable;
  using json::required;
  const Json* challenge = json::find(json, "challenge");
  SubjectDetails details;
  details.image = nullable<QString>(json, "image");
  // Only a numeric 0 turns the flag off: 0 gives false, while 1, the text "0", null or an absent
  // key gives true.
  details.challenge = !(challenge && challenge->is_number() && challenge->get<double>() == 0);
  details.jambSyllabus = nullable<QString>(json, "jamb_syllabus");
  details.waecSyllabus = nullable<QString>(json, "waec_syllabus");
  details.necoMeta = nullable<QString>(json, "neco_metadata");
  details.waecMeta = nullable<QString>(json, "waec_metadata");
  details.description = nullable<QString>(json, "description");
  // The language leaves the order of these argument reads open, so if several required keys are
  // bad, any one of them may be the one reported.
  return QuestionSubjectModel(required<qint64>(json, "id"), required<QString>(json, "title"),
                              required<QString>(json, "slug"), required<QString>(json, "short"), std::move(details));
}

// The flag comes from the row as stored; the zero test of fromJson is not repeated here.
QuestionSubjectModel QuestionSubjectModel::fromJsonLocalDb(const SubjectData& row) {
  SubjectDetails details;
  details.image = row.image;
  details.challenge = row.challenge;
  details.jambSyllabus = row.jambSyllabus;
  details.waecSyllabus = row.waecSyllabus;
  details.necoMeta = row.necoMeta;
  details.waecMeta = row.waecMeta;
  details.description = row.description;
  return QuestionSubjectModel(row.id, row.title, row.slug, row.short_, std::move(details));
}
