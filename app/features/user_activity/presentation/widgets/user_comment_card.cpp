/*
 * Stacks a caption, the title of the commented item and the comment itself, which a ReplyCard
 * displays. Everything is set in the constructor, with itemTitleOf choosing the middle line.
 */
#include "features/user_activity/presentation/widgets/user_comment_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "features/comment/presentation/widgets/reply_card.h"

UserCommentCard::UserCommentCard(const QString& date, const QString& title, const CommentActivity::Post& post,
                                 const QString& comment, const ActivityAuthor& author, QWidget* parent)
    : ActivityCardFrame(parent) {
  setObjectName(QStringLiteral("UserCommentCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);
  entryTitle_ = activityCaption(title, this);
  entryTitle_->setObjectName(QStringLiteral("UserCommentCardTitle"));
  column->addWidget(entryTitle_);
  itemTitle_ = activityTitle(itemTitleOf(post), this);
  itemTitle_->setObjectName(QStringLiteral("UserCommentCardItem"));
  column->addWidget(itemTitle_);
  // The listed member wrote the comment, so the id, picture and username come from author and not
  // from the post.
  reply_ =
      new ReplyCard(comment, date, 0, 0, author.userId, author.imageUrl, author.username, 0, {}, false, nullptr, this);
  column->addWidget(reply_);
}

QString UserCommentCard::itemTitleOf(const CommentActivity::Post& post) {
  // A title that is present but empty counts as missing: title "" with question "Why?" gives
  // "Why?".
  if (post.title && !post.title->isEmpty()) return *post.title;
  if (post.question && !post.question->isEmpty()) return *post.question;
  return QStringLiteral("--");
}
