#include "features/comment/presentation/cubit/comment_reply_cubit.h"

#include <QPointer>
#include <utility>

#include "core/state/start_detached.h"

CommentReplyCubit::CommentReplyCubit(std::shared_ptr<GetReplies> getReplies)
    : Cubit(CommentReplyInitial{}), getReplies_(std::move(getReplies)) {}

void CommentReplyCubit::getReplies(qint64 commentId, bool refresh, std::optional<qint64> startId) {
  startDetached(load(commentId, refresh, startId), this, QStringLiteral("loading replies"));
}

QCoro::Task<> CommentReplyCubit::load(qint64 commentId, bool refresh, std::optional<qint64> startId) {
  QPointer<CommentReplyCubit> self(this);
  const quint64 request = ++latest_;
  CommentReplyInitial remembered = state();
  if (remembered.commentId != commentId) {
    // Another comment's replies never show under this one, not even while it loads.
    remembered = CommentReplyInitial{{}, false, QString(), commentId};
    publish(refresh ? remembered : remembered.copyWith(QString(), true));
  } else if (!refresh) {
    publish(remembered.copyWith(QString(), true));
  }
  std::shared_ptr<GetReplies> get = getReplies_;
  CommentReplyParams params{commentId, startId};
  Result<comments::CommentReply> result = co_await get->call(std::move(params));
  if (!self || request != latest_) co_return;  // a later request owns the list now
  if (result)
    publish(remembered.copyWith(QString(), false, std::move(result->data.data)));
  else
    publish(remembered.copyWith(result.error().message, false));
}
