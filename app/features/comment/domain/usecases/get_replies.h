#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/comment/domain/repositories/comment_repository.h"

// One page of the replies of one comment, from its first reply or from `startId`.
struct CommentReplyParams {
  qint64 commentId = 0;
  std::optional<qint64> startId;
  int page = 1;
  bool operator==(const CommentReplyParams&) const = default;
};

// Reads the replies of a comment.
class GetReplies : public UseCase<comments::CommentReply, CommentReplyParams> {
 public:
  explicit GetReplies(std::shared_ptr<CommentRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<comments::CommentReply>> call(CommentReplyParams params) override {
    return repository_->replies(params.commentId, params.startId, params.page);
  }

 private:
  std::shared_ptr<CommentRepository> repository_;
};
