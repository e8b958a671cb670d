#pragma once

#include <QString>
#include <optional>

// One question of the bank as pages, state holders and the scorer handle it. Two records of one
// question are matched by `questionId`; there is no value equality.
struct QuestionEntity {
  qint64 id = 0;  // local row id; equal to questionId for every stored question
  qint64 questionId = 0;
  qint64 catId = 0;  // subject id (English Language 2, Literature in English 7)
  qint64 refId = 0;  // shared passage (question_ref row); 0 = none
  QString examBody;  // "jamb", "waec", "neco" or "post_utme"
  int examYear = 0;
  QString question;
  QString optionA;
  QString optionB;
  QString optionC;
  QString optionD;
  QString optionE;  // empty when the question has no fifth option
  QString correctAnswer;
  QString photo;  // file under "/storage/classroom/"; empty = none
  QString explanation;
  bool isHidden = false;
  QString type;  // "obj" or "theory"
  QString editorImages;
  qint64 dateAdded = 0;
  qint64 dateUpdated = 0;
  std::optional<QString> content;  // passage text of the question's question_ref row
  std::optional<qint64> novelId;
  std::optional<QString> novelTitle;
  std::optional<QString> answerImage;  // file under "/storage/classroom_answers/"; empty or null = none
  std::optional<QString> aiExplanation;

  bool isTheory() const { return type == QStringLiteral("theory"); }
  // The stand-in for a subject that yielded no question: id 0, every text empty, the novel null.
  bool isPlaceholder() const { return id == 0; }
  static QuestionEntity placeholder() {
    QuestionEntity entity;
    entity.content = QString();
    entity.answerImage = QString();
    entity.aiExplanation = QString();
    return entity;
  }
};
