#pragma once

#include <memory>
#include <optional>

#include "core/common/paging/paged_list.h"
#include "core/state/bloc.h"
#include "features/comment/domain/usecases/create_comment.h"
#include "features/comment/domain/usecases/get_comments.h"
#include "features/comment/domain/usecases/rate_comment.h"
#include "features/comment/domain/usecases/report_comment.h"
#include "features/comment/presentation/bloc/comment_event.h"
#include "features/comment/presentation/bloc/comment_state.h"

// The comment thread that every page of the program shares: page-by-page loading of one thread
// and the outcome of posting, rating and reporting through it. The pages come through a paged
// list keyed by the thread, so an answer for a thread no longer asked for is dropped and one
// thread has at most one page on its way.
class CommentBloc : public Bloc<CommentEvent, CommentState> {
 public:
  CommentBloc(std::shared_ptr<GetComments> getComments, std::shared_ptr<RateComment> rateComment,
              std::shared_ptr<ReportComment> reportComment, std::shared_ptr<CreateComment> createComment);

  // The next page to ask for.
  int page() const { return page_; }
  // The target id of the last fresh start.
  qint64 targetId() const { return targetId_; }
  // The thread held, none before the first fetch.
  std::optional<ThreadKey> heldKey() const;

 private:
  using ThreadPage = Page<comments::Comment, comments::CommentData>;
  using ThreadList = PagedList<comments::Comment, ThreadKey, comments::CommentData>;

  void fetch(const FetchComments& event);
  void select(qint64 commentId);
  void onListChanged();
  CommentLoaded loadedState() const;

  std::shared_ptr<GetComments> getComments_;
  std::shared_ptr<RateComment> rateComment_;
  std::shared_ptr<ReportComment> reportComment_;
  std::shared_ptr<CreateComment> createComment_;
  ThreadList* list_;
  int page_ = 1;
  qint64 targetId_ = 0;
};
