#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <memory>

#include "features/comment/domain/entities/comment.h"

class CommentBloc;
class CountBtn;
class HtmlData;
class QToolButton;

// One reply in a filled box: a small avatar and the name, the body and its pictures; with
// actions a "more" button and the like and dislike pills, else the date at the right. The member
// activities page shows it without actions.
class ReplyCard : public QFrame {
  Q_OBJECT

 public:
  ReplyCard(QString comment, QString createdAt, qint64 likeCount, qint64 dislikeCount, qint64 authorId,
            QString imageUrl, QString displayName, qint64 id, QList<comments::CommentImage> images, bool showActions,
            std::shared_ptr<CommentBloc> bloc, QWidget* parent = nullptr);
  // A reply as the service sends it, its author from `posted_by`.
  static ReplyCard* fromComment(const comments::Comment& reply, bool showActions, std::shared_ptr<CommentBloc> bloc,
                                QWidget* parent = nullptr);

  qint64 id() const { return id_; }
  QWidget* authorArea() const { return author_; }
  HtmlData* body() const { return body_; }
  QToolButton* moreButton() const { return more_; }  // null without actions
  CountBtn* likeButton() const { return like_; }     // null without actions
  CountBtn* dislikeButton() const { return dislike_; }

 private:
  void rate(bool like);

  qint64 id_;
  qint64 authorId_;
  QString displayName_;
  std::shared_ptr<CommentBloc> bloc_;
  QWidget* author_ = nullptr;
  HtmlData* body_ = nullptr;
  QToolButton* more_ = nullptr;
  CountBtn* like_ = nullptr;
  CountBtn* dislike_ = nullptr;
};
