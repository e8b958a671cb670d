#pragma once

#include "features/user_activity/presentation/widgets/activity_card_parts.h"

// A news post from a member's activities: its title, the member as its writer, the date and, when
// it has one, its picture.
class UserNewsCard : public ActivityCardFrame {
  Q_OBJECT

 public:
  UserNewsCard(const QString& title, const QString& date, const QString& image, const ActivityAuthor& author,
               QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* dateLabel() const { return date_; }
  // Null when the post has no picture.
  NetworkImage* picture() const { return picture_; }

 private:
  QLabel* title_;
  QLabel* date_;
  NetworkImage* picture_ = nullptr;
};
