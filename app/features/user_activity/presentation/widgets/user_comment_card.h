#pragma once

#include "features/user_activity/domain/entities/activity_item.h"
#include "features/user_activity/presentation/widgets/activity_card_parts.h"

class ReplyCard;

// A comment from a member's activities: what it is, the title of the commented item and the
// comment itself as a read-only reply card with the member as its author.
class UserCommentCard : public ActivityCardFrame {
  Q_OBJECT

 public:
  UserCommentCard(const QString& date, const QString& title, const CommentActivity::Post& post, const QString& comment,
                  const ActivityAuthor& author, QWidget* parent = nullptr);

  // The post's title, else its question, else "--".
  static QString itemTitleOf(const CommentActivity::Post& post);

  QLabel* entryTitle() const { return entryTitle_; }
  QLabel* itemTitle() const { return itemTitle_; }
  ReplyCard* reply() const { return reply_; }

 private:
  QLabel* entryTitle_;
  QLabel* itemTitle_;
  ReplyCard* reply_;
};
