#pragma once

#include <QWidget>

#include "features/community_questions/domain/entities/school_question.h"
#include "features/community_questions/presentation/pages/answers_page.h"

class QLabel;
class RoundedButton;

// One community question in every question list: who asked it and when, the question, the
// institution or subject it is tied to, and its number of answers. A tap on the card or on
// "Answer This" opens the question's answers in a side sheet.
class UserAnsCard : public QWidget {
  Q_OBJECT

 public:
  explicit UserAnsCard(SchoolQuestion question, QWidget* parent = nullptr);

  const SchoolQuestion& question() const { return question_; }
  // Null when the question is tied to nothing.
  QLabel* tag() const { return tag_; }
  RoundedButton* answerButton() const { return answer_; }

  // The question as the answers page shows it at its top.
  AnsweredQuestion answered() const;

  // Opens the answers of question `id` beside the page of `context`; `answer` is the page's flag,
  // `question` what stands at the page's top.
  static void openAnswers(QWidget* context, qint64 id, const QString& answer = QStringLiteral("false"),
                          std::optional<AnsweredQuestion> question = std::nullopt);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void restyle();

  SchoolQuestion question_;
  QLabel* asked_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* date_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* tag_ = nullptr;
  QLabel* count_ = nullptr;
  QWidget* countIcon_ = nullptr;
  RoundedButton* answer_ = nullptr;
};
