/*
 * Converts a question between three shapes: the service's snake-case object, the local database
 * row and the app's camel-case map. The service path validates as it reads and throws on a bad
 * required key, while the row paths copy typed fields. The joined form builds on the plain row
 * form and adds the passage text and the novel title. The two small helpers serve the map form,
 * where optional values need an explicit null.
 */
#include "features/test/data/models/question_model.h"

namespace {

// Gives an explicit JSON null for an absent text, so the key stays in the map instead of
// disappearing.
Json optionalText(const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(nullptr); }

// The number counterpart of optionalText; a stored 0 is written as 0 and only an absent value
// becomes null.
template <class T>
Json optionalNumber(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace

// Reads the keys one after another, so the first bad required key ends the conversion and no
// partly filled model gets out. The novel title and the AI explanation are not read from the
// service and keep their defaults.
QuestionModel QuestionModel::fromJson(const Json& json) {
  using json::required;
  QuestionModel model;
  model.id = required<qint64>(json, "id");
  // The service's object supplies one id, which fills both fields; a local row carries id and
  // questionId as separate values.
  model.questionId = model.id;
  model.catId = required<qint64>(json, "cat_id");
  model.refId = required<qint64>(json, "ref_id");
  model.examBody = required<QString>(json, "exam_body");
  model.examYear = static_cast<int>(required<qint64>(json, "exam_year"));
  model.question = required<QString>(json, "question");
  model.optionA = required<QString>(json, "option_a");
  model.optionB = required<QString>(json, "option_b");
  model.optionC = required<QString>(json, "option_c");
  model.optionD = required<QString>(json, "option_d");
  model.optionE = required<QString>(json, "option_e");
  model.correctAnswer = required<QString>(json, "correct_answer");
  model.photo = required<QString>(json, "photo");
  model.explanation = required<QString>(json, "explanation");
  // The service marks a visible question with 0, so the flag is the number 0 and nothing else.
  const Json* hidden = json::find(json, "is_hidden");
  // A number 0 or 0.0 gives true; 1, the text "0", a JSON false, null or an absent key gives
  // false. The type test must come before get<double>, which throws on a text.
  model.isHidden = hidden && hidden->is_number() && hidden->get<double>() == 0;
  model.type = required<QString>(json, "type");
  model.editorImages = required<QString>(json, "editor_images");
  model.dateAdded = required<qint64>(json, "date_added");
  model.dateUpdated = required<qint64>(json, "date_updated");
  // These three keys may be null without failing the question, unlike the required ones above.
  model.content = json::nullable<QString>(json, "content");
  model.novelId = json::nullable<qint64>(json, "novel_id");
  model.answerImage = json::nullable<QString>(json, "answer_image");
  return model;
}

// The output cannot be fed back to fromJson: this writes "catId" and "examBody", while fromJson
// requires "cat_id" and "exam_body" and would throw.
Json QuestionModel::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["questionId"] = questionId;
  json["catId"] = catId;
  json["refId"] = refId;
  json["examBody"] = examBody.toStdString();
  json["examYear"] = examYear;
  json["question"] = question.toStdString();
  json["optionA"] = optionA.toStdString();
  json["optionB"] = optionB.toStdString();
  json["optionC"] = optionC.toStdString();
  json["optionD"] = optionD.toStdString();
  json["optionE"] = optionE.toStdString();
  json["correctAnswer"] = correctAnswer.toStdString();
  json["photo"] = photo.toStdString();
  json["explanation"] = explanation.toStdString();
  json["isHidden"] = isHidden;
  json["type"] = type.toStdString();
  json["editorImages"] = editorImages.toStdString();
  json["dateAdded"] = dateAdded;
  json["dateUpdated"] = dateUpdated;
  json["novelId"] = optionalNumber(novelId);
  json["answerImage"] = optionalText(answerImage);
  json["aiExplanation"] = optionalText(aiExplanation);
  return json;
}

// Copies the stored values as they are, so isHidden is taken directly and not derived from a
// number as in fromJson. The passage text and the novel title keep their defaults until
// fromJoinedLocalJson fills them.
QuestionModel QuestionModel::fromLocalJson(const Question& row) {
  QuestionModel model;
  model.id = row.id;
  model.questionId = row.questionId;
  model.catId = row.catId;
  model.refId = row.refId;
  model.examBody = row.examBody;
  model.examYear = static_cast<int>(row.examYear);
  model.question = row.question;
  model.optionA = row.optionA;
  model.optionB = row.optionB;
  model.optionC = row.optionC;
  model.optionD = row.optionD;
  model.optionE = row.optionE;
  model.correctAnswer = row.correctAnswer;
  model.photo = row.photo;
  model.explanation = row.explanation;
  model.isHidden = row.isHidden;
  model.type = row.type;
  model.editorImages = row.editorImages;
  model.dateAdded = row.dateAdded;
  model.dateUpdated = row.dateUpdated;
  model.novelId = row.novelId;
  model.answerImage = row.answerImage;
  model.aiExplanation = row.aiExplanation;
  return model;
}

// Starts from fromLocalJson, so a column added there reaches the joined form too.
QuestionModel QuestionModel::fromJoinedLocalJson(const Question& row, const std::optional<QuestionRefData>& passage,
                                                 const std::optional<Novel>& novel) {
  QuestionModel model = fromLocalJson(row);
  // With no passage row the content is set to an empty text instead of being left unset, so its
  // presence does not tell whether a passage was joined.
  model.content = passage ? passage->content : QString();
  model.novelTitle = novel ? novel->title : QString();
  return model;
}
