#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/comment/domain/repositories/comment_repository.h"

// A report of one comment under a category, with the member's words.
struct ReportCommentParams {
  qint64 categoryId = 0;
  qint64 commentId = 0;
  QString description;
  bool operator==(const ReportCommentParams&) const = default;
};

// Reports a comment.
class ReportComment : public UseCase<QString, ReportCommentParams> {
 public:
  explicit ReportComment(std::shared_ptr<CommentRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QString>> call(ReportCommentParams params) override {
    return repository_->reportComment(params.categoryId, params.commentId, std::move(params.description));
  }

 private:
  std::shared_ptr<CommentRepository> repository_;
};
