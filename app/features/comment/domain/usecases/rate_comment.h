#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/comment/domain/repositories/comment_repository.h"

// A like or a dislike of one comment.
struct RateCommentParams {
  Rate rate = Rate::like;
  qint64 commentId = 0;
  bool operator==(const RateCommentParams&) const = default;
};

// Likes or dislikes a comment.
class RateComment : public UseCase<bool, RateCommentParams> {
 public:
  explicit RateComment(std::shared_ptr<CommentRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<bool>> call(RateCommentParams params) override {
    return repository_->rateComment(params.commentId, params.rate);
  }

 private:
  std::shared_ptr<CommentRepository> repository_;
};
