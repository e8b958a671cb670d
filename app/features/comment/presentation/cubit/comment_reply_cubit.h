#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "core/common/paging/paged_list.h"
#include "core/state/cubit.h"
#include "features/comment/domain/usecases/get_replies.h"

// The replies of one comment, the comment they belong to, and the progress of their request.
// `hasMore` while the service has further pages; `total` is the service's count of them.
struct CommentReplyInitial {
  QList<comments::Comment> replies;
  bool isLoading = false;
  QString error;  // empty: no error
  qint64 commentId = 0;
  bool hasMore = false;
  qint64 total = 0;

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

// The reply list of one comment, a page at a time. Another comment starts from an empty list, and
// an answer for a comment no longer asked for is dropped.
class CommentReplyCubit : public Cubit<CommentReplyState> {
 public:
  explicit CommentReplyCubit(std::shared_ptr<GetReplies> getReplies);

  // From the first page. `refresh`: a silent reload, without the loading state, the replies shown
  // staying until the new ones come. Returns at once.
  void getReplies(qint64 commentId, bool refresh = false, std::optional<qint64> startId = std::nullopt);
  // The next page of the replies held, when the service has one (a failed one is asked again).
  void getMoreReplies();

 private:
  struct Query {
    qint64 commentId = 0;
    std::optional<qint64> startId;
  };
  using Pages = PagedList<comments::Comment, Query, comments::CommentData>;

  void onPages();

  std::shared_ptr<GetReplies> getReplies_;
  Pages* pages_ = nullptr;
};
