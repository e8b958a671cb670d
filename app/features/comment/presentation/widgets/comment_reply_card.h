#pragma once

#include <QFrame>
#include <QList>
#include <memory>

#include "features/comment/domain/entities/comment.h"

class CommentBloc;
class HtmlData;
class QLabel;
class QToolButton;
class QVBoxLayout;
class ReplyCard;

// The replied-to comment on the reply page: its header, body and pictures, then the reply
// section with its count, the loader while the replies load, or the replies. It has no like or
// dislike of its own.
class CommentReplyCard : public QFrame {
  Q_OBJECT

 public:
  CommentReplyCard(QString comment, QString createdAt, QString imageUrl, QString displayName,
                   QList<comments::CommentImage> images, qint64 id, qint64 userId, QList<comments::Comment> replies,
                   std::shared_ptr<CommentBloc> bloc, QWidget* parent = nullptr);

  // The reply section from the reply state: the list, whether it is loading, whether more pages
  // follow (a spinner after the replies), and the service's count of them (the title shows the
  // larger of it and the replies held).
  void setReplies(QList<comments::Comment> replies, bool loading, bool more = false, qint64 total = 0);

  // n + " Repl" + "y" for 0 or 1, "ies" from 2.
  static QString replyTitle(qsizetype count);

  QLabel* title() const { return title_; }
  QWidget* authorArea() const { return author_; }
  QToolButton* moreButton() const { return more_; }
  HtmlData* body() const { return body_; }
  bool showsLoader() const { return loader_ != nullptr; }
  // Whether the spinner of a further page follows the replies.
  bool showsMoreLoader() const { return moreLoader_ != nullptr; }
  QLabel* emptyText() const { return empty_; }  // null unless the list is empty and not loading
  QList<ReplyCard*> replyCards() const;

 private:
  qint64 id_;
  qint64 userId_;
  QString displayName_;
  std::shared_ptr<CommentBloc> bloc_;
  QWidget* author_;
  QToolButton* more_;
  HtmlData* body_;
  QLabel* title_;
  QWidget* section_;
  QVBoxLayout* sectionColumn_;
  QWidget* loader_ = nullptr;
  QWidget* moreLoader_ = nullptr;
  QLabel* empty_ = nullptr;
};
