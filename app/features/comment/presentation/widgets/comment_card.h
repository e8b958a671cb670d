#pragma once

#include <QFrame>
#include <memory>

#include "features/comment/domain/entities/comment.h"

class CommentBloc;
class CountBtn;
class HtmlData;
class ReadMore;
class QLabel;
class QToolButton;

// One top-level comment of a thread: author, date, HTML body, pictures, and the like, dislike
// and replies buttons. The thread view it sits in reacts to the rating outcome, not the card.
class CommentCard : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kWidth = 490;

  CommentCard(comments::Comment comment, std::shared_ptr<CommentBloc> bloc, QWidget* parent = nullptr);

  QSize sizeHint() const override;

  const comments::Comment& comment() const { return comment_; }
  CountBtn* likeButton() const { return like_; }
  CountBtn* dislikeButton() const { return dislike_; }
  CountBtn* repliesButton() const { return replies_; }
  HtmlData* body() const { return body_; }
  // Under a long comment shown cut; null otherwise.
  ReadMore* readMore() const { return readMore_; }
  QToolButton* moreButton() const { return more_; }
  QWidget* authorArea() const { return author_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rate(bool like);
  void fitBody();

  comments::Comment comment_;
  std::shared_ptr<CommentBloc> bloc_;
  QWidget* author_;
  QToolButton* more_;
  HtmlData* body_;
  ReadMore* readMore_ = nullptr;
  CountBtn* like_;
  CountBtn* dislike_;
  CountBtn* replies_;
};
