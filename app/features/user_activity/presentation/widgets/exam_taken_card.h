#pragma once

#include "features/user_activity/domain/entities/activity_item.h"
#include "features/user_activity/presentation/widgets/activity_card_parts.h"

// A completed CBT exam from a member's activities: the member and the day, the subjects, and the
// percentage and JAMB score side by side.
class ExamTakenCard : public ActivityCardFrame {
  Q_OBJECT

 public:
  ExamTakenCard(const ExamActivity& exam, const ActivityAuthor& author, QWidget* parent = nullptr);

  // "MMMM d, y" of the exam's day in local time.
  static QString examDateText(qint64 seconds);

  ActivityAuthorRow* authorRow() const { return author_; }
  QLabel* subjectsLabel() const { return subjects_; }
  QLabel* percentLabel() const { return percent_; }
  QLabel* jambLabel() const { return jamb_; }

 private:
  ActivityAuthorRow* author_;
  QLabel* subjects_;
  QLabel* percent_;
  QLabel* jamb_;
};
