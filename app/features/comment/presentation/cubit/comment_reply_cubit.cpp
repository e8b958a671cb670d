/*
 * Keeps the replies of one comment as a single state fed by a paged list. getReplies() names the
 * comment and starts the list, getMoreReplies() extends it, and onPages() turns each settled
 * change into a new state.
 */
#include "features/comment/presentation/cubit/comment_reply_cubit.h"

#include <utility>

CommentReplyCubit::CommentReplyCubit(std::shared_ptr<GetReplies> getReplies)
    : Cubit(CommentReplyInitial{}), getReplies_(std::move(getReplies)) {
  auto page = [get = getReplies_](Query query,
                                  int number) -> QCoro::Task<Result<Page<comments::Comment, comments::CommentData>>> {
    CommentReplyParams params{query.commentId, query.startId, number};
    Result<comments::CommentReply> reply = co_await get->call(std::move(params));
    if (!reply) co_return std::unexpected(reply.error());
    Page<comments::Comment, comments::CommentData> rows;
    rows.rows = std::move(reply->data.data);
    rows.nextPageUrl = reply->data.nextPageUrl.value_or(QString());
    // Empties the moved-from list, so that the meta holds only the paginator's values.
    reply->data.data.clear();
    rows.meta = std::move(reply->data);
    co_return rows;
  };
  pages_ = new Pages(std::move(page), more_rules::nextPageUrl<comments::Comment, comments::CommentData>(), this);
  connect(pages_, &PagedListNotifier::changed, this, &CommentReplyCubit::onPages);
}

void CommentReplyCubit::getReplies(qint64 commentId, bool refresh, std::optional<qint64> startId) {
  const CommentReplyInitial& held = state();
  if (held.commentId != commentId) {
    // Another comment's replies never show under this one, not even while it loads.
    const CommentReplyInitial fresh{{}, false, QString(), commentId};
    // A silent reload of another comment still empties the list, but without the loading flag.
    publish(refresh ? fresh : fresh.copyWith(QString(), true));
  } else if (!refresh) {
    publish(held.copyWith(QString(), true));
  }
  // Comes after the publishing above: onPages() copies the held state and does not set `commentId`
  // itself.
  pages_->refresh(Query{commentId, startId});
}

void CommentReplyCubit::getMoreReplies() {
  if (!pages_->isStarted() || pages_->query().commentId != state().commentId) return;
  // After a failed later page the same page is asked again.
  if (pages_->failure() && !pages_->failedOnFirstPage()) {
    pages_->retry();
    return;
  }
  pages_->next();
}

void CommentReplyCubit::onPages() {
  // A first page on its way changes nothing shown: getReplies said so already.
  if (!pages_->isStarted() || pages_->isLoading()) return;
  const CommentReplyInitial& held = state();
  if (const std::optional<Failure>& failure = pages_->failure()) {
    // The replies shown stay, with the reason beside them.
    CommentReplyInitial failed = held.copyWith(failure->message, false);
    // A failed first page keeps the replies already in the state, for example those on show during
    // a silent reload.
    if (!pages_->failedOnFirstPage()) failed.replies = pages_->rows();
    publish(std::move(failed));
    return;
  }
  // The empty error text clears the reason left by an earlier failure.
  CommentReplyInitial loaded = held.copyWith(QString(), false, pages_->rows());
  loaded.hasMore = pages_->hasMore();
  loaded.total = pages_->meta().total;
  publish(std::move(loaded));
}
