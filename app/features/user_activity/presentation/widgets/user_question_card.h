#pragma once

#include "features/user_activity/domain/entities/activity_item.h"
#include "features/user_activity/presentation/widgets/activity_card_parts.h"

class RoundedButton;

// A community question from a member's activities: its title, the member who asked and when, the
// question, and "Answer This", which opens its answers beside the page.
class UserQuestionCard : public ActivityCardFrame {
  Q_OBJECT

 public:
  UserQuestionCard(const QuestionActivity& question, const ActivityAuthor& author, QWidget* parent = nullptr);

  qint64 questionId() const { return id_; }
  QLabel* titleLabel() const { return title_; }
  ActivityAuthorRow* authorRow() const { return author_; }
  QLabel* questionLabel() const { return question_; }
  RoundedButton* answerButton() const { return answer_; }

 private:
  qint64 id_;
  QLabel* title_;
  ActivityAuthorRow* author_;
  QLabel* question_;
  RoundedButton* answer_;
};
