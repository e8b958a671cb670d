#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "core/state/cubit.h"
#include "features/comment/domain/usecases/get_replies.h"

// The replies of one comment, the comment they belong to, and the progress of their request.
struct CommentReplyInitial {
  QList<comments::Comment> replies;
  bool isLoading = false;
  QString error;  // empty: no error
  qint64 commentId = 0;

  // Omitted replies keep the old ones.
  CommentReplyInitial copyWith(QString newError, bool newLoading,
                               std::optional<QList<comments::Comment>> newReplies = std::nullopt) const {
    CommentReplyInitial next = *this;
    next.error = std::move(newError);
    next.isLoading = newLoading;
    if (newReplies) next.replies = std::move(*newReplies);
    return next;
  }

  bool operator==(const CommentReplyInitial&) const = default;
};

using CommentReplyState = CommentReplyInitial;

// The reply list of one comment. Another comment starts from an empty list, and an answer for
// a comment no longer asked for is dropped.
class CommentReplyCubit : public Cubit<CommentReplyState> {
 public:
  explicit CommentReplyCubit(std::shared_ptr<GetReplies> getReplies);

  // `refresh`: a silent reload, without the loading state. Returns at once.
  void getReplies(qint64 commentId, bool refresh = false, std::optional<qint64> startId = std::nullopt);

 private:
  QCoro::Task<> load(qint64 commentId, bool refresh, std::optional<qint64> startId);

  std::shared_ptr<GetReplies> getReplies_;
  quint64 latest_ = 0;
};
