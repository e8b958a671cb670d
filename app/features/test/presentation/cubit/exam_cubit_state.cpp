/*
 * Derives what the pages show from the exam states: the current question, whether navigation can
 * move, the progress, and what was logged for a corrected question. Nothing here changes a state;
 * each call computes from the fields and falls back to a placeholder, an empty value or null.
 * Navigation rests on currentQuestions and subjectOrder, while a logged answer or time is reached
 * through questionIndex, which turns the shown question into a position in the log's comma lists.
 */
#include "features/test/presentation/cubit/exam_cubit_state.h"

namespace {

// The positions of a comma list's items, each trimmed.
QStringList items(const QString& text) {
  // Empty parts are kept, so "a,,c" gives three items and positions stay aligned between the
  // lists. An empty text gives one empty item, not none.
  QStringList out = text.split(QLatin1Char(','));
  for (QString& item : out) item = item.trimmed();
  return out;
}

}  // namespace

QuestionEntity ExamCubitInitial::question() const {
  const QList<QuestionEntity>* list = currentQuestions();
  if (list == nullptr || currQuestionIndex < 0 || currQuestionIndex >= list->size())
    return QuestionEntity::placeholder();
  return list->at(currQuestionIndex);
}

const QList<QuestionEntity>* ExamCubitInitial::currentQuestions() const { return questions.find(curSubjectId); }

QList<qint64> ExamCubitInitial::subjectOrder() const {
  if (!selectedSubject) return questions.keys();
  QList<qint64> ids;
  for (const Subject& subject : *selectedSubject) ids.append(subject.id());
  return ids;
}

// Positions, not question ids, decide the ends of the exam: placeholders of several subjects
// share the id 0 and would otherwise look like the first or last question of the exam.
bool ExamCubitInitial::canNext() const {
  const QList<qint64> order = subjectOrder();
  const QList<QuestionEntity>* list = currentQuestions();
  if (order.isEmpty() || list == nullptr) return false;
  // In the last subject with 40 questions, index 39 is the end. An empty list gives -1 on the
  // right, so index 0 already counts as its end.
  return !(curSubjectId == order.last() && currQuestionIndex >= list->size() - 1);
}

bool ExamCubitInitial::canPrev() const {
  const QList<qint64> order = subjectOrder();
  if (order.isEmpty() || currentQuestions() == nullptr) return false;
  return !(curSubjectId == order.first() && currQuestionIndex <= 0);
}

int ExamCubitInitial::totalQuestions() const {
  int total = 0;
  for (const auto& [id, list] : questions.entries())
    for (const QuestionEntity& question : list)
      if (!question.isPlaceholder()) ++total;
  return total;
}

int ExamCubitInitial::attempted() const {
  int count = 0;
  for (const AttemptedQuestion& entry : attemptedQuestions)
    if (!entry.answer.isEmpty()) ++count;
  return count;
}

bool ExamCubitInitial::isCompleted(qint64 subjectId) const {
  const QList<QuestionEntity>* list = questions.find(subjectId);
  // A subject without a list has nothing left to answer.
  if (list == nullptr) return true;
  for (const QuestionEntity& question : *list)
    if (getAttemptedByid(question.questionId).answer.isEmpty()) return false;
  return true;
}

AttemptedQuestion ExamCubitInitial::getAttemptedByid(qint64 questionId) const {
  for (const AttemptedQuestion& entry : attemptedQuestions)
    if (entry.questionId == questionId) return entry;
  return AttemptedQuestion::empty();
}

QList<QuestionEntity> ExamCorrectionLoaded::currentQuestions() const {
  if (!correction) return {};
  const QList<QuestionEntity>* list = correction->questions.find(currSubjectId);
  return list ? *list : QList<QuestionEntity>{};
}

QuestionEntity ExamCorrectionLoaded::currentQuestion() const {
  const QList<QuestionEntity> list = currentQuestions();
  if (currentIndex < 0 || currentIndex >= list.size()) return QuestionEntity::placeholder();
  return list.at(currentIndex);
}

QList<QuestionEntity> ExamCorrectionLoaded::allQuestions() const {
  QList<QuestionEntity> all;
  if (correction)
    for (const auto& [id, list] : correction->questions.entries()) all.append(list);
  return all;
}

// By question id through the logged list: a placeholder subject or a question missing from the
// bank would shift every later position of a count over the shown lists.
int ExamCorrectionLoaded::questionIndex() const {
  const QuestionEntity shown = currentQuestion();
  if (!correction || shown.isPlaceholder()) return -1;
  // Whole items are compared, so 12 does not match 123. With the logged questions "11,12,13",
  // question 12 gives 1, and the answers "b,.,-" then yield ".".
  return int(items(correction->examLog.questions).indexOf(QString::number(shown.questionId)));
}

QString ExamCorrectionLoaded::getAnswer() const {
  const int index = questionIndex();
  if (index < 0) return {};
  // value() returns an empty text when the answer list is shorter than the question list.
  return items(correction->examLog.answers).value(index);
}

QString ExamCorrectionLoaded::getTimeSpent() const {
  const int index = questionIndex();
  // Without the check for an empty text, position 0 would find the single empty item and return ""
  // in place of "0".
  if (index < 0 || correction->examLog.questionTimeSpent.isEmpty()) return QStringLiteral("0");
  return items(correction->examLog.questionTimeSpent).value(index, QStringLiteral("0"));
}

const ExamCubitInitial* runningExam(const ExamCubitState& state) {
  if (const auto* exam = std::get_if<ExamCubitInitial>(&state)) return exam;
  // The pointer leads into the state passed in, so it is valid only as long as that state; copy
  // the exam before publishing or awaiting.
  if (const auto* failure = std::get_if<ExamSubmitFailure>(&state)) return &failure->exam;
  return nullptr;
}
