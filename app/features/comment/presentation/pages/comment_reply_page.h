#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/comment/domain/entities/comment.h"

// The reply route carries the replied-to comment as its extra value.
Q_DECLARE_METATYPE(comments::Comment)

class AuthBloc;
class CommentActionCubit;
class CommentBloc;
class CommentBox;
class CommentReplyCard;
class CommentReplyCubit;
class QLabel;
class QScrollArea;

// One comment with its replies and the composer to reply to it, with pictures. Opened from a
// comment card in the side sheet, and on its route with the comment as the extra value.
class CommentReplyPage : public QWidget {
  Q_OBJECT

 public:
  CommentReplyPage(QString id, QString startId, comments::Comment comment, std::shared_ptr<CommentReplyCubit> replies,
                   std::shared_ptr<CommentActionCubit> action, std::shared_ptr<CommentBloc> bloc,
                   std::shared_ptr<AuthBloc> auth, QWidget* parent = nullptr);
  ~CommentReplyPage() override;
  // Takes the holders provided above `context`, else the registered ones.
  static CommentReplyPage* create(QString id, QString startId, comments::Comment comment, QWidget* context);

  const comments::Comment& comment() const { return comment_; }
  QLabel* title() const { return title_; }
  CommentReplyCard* card() const { return card_; }
  CommentBox* commentBox() const { return box_; }
  QScrollArea* scrollArea() const { return scroll_; }
  QStringList images() const { return images_; }
  bool isPosting() const { return posting_; }
  bool awaitsThreadLoad() const { return awaitingLoaded_; }

 private:
  // Asks the replies again; `refresh` keeps the list shown while it loads.
  void reloadReplies(bool refresh = false);
  void onReplies();
  void onAction();
  void onThread();
  void send(const QString& text);

  QString id_;
  QString startId_;
  comments::Comment comment_;
  std::shared_ptr<CommentReplyCubit> replies_;
  std::shared_ptr<CommentActionCubit> action_;
  std::shared_ptr<CommentBloc> bloc_;
  std::shared_ptr<AuthBloc> auth_;
  QStringList images_;
  bool posting_ = false;
  bool awaitingLoaded_ = false;

  QLabel* title_;
  QScrollArea* scroll_;
  CommentReplyCard* card_;
  CommentBox* box_;
};
