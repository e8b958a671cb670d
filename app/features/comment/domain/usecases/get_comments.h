#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/comment/domain/repositories/comment_repository.h"

// One page of a thread.
struct CommentParams {
  qint64 id = 0;
  Commentable commentable = Commentable::classroom;
  int page = 1;
  Sort sort = Sort::newest;
  std::optional<qint64> achievedAt;     // the archive marker
  std::optional<QString> achievedType;  // "new" or "old"; sent only with a marker
  std::optional<qint64> fromId;
  bool operator==(const CommentParams&) const = default;
};

// Reads one page of a thread.
class GetComments : public UseCase<comments::CommentData, CommentParams> {
 public:
  explicit GetComments(std::shared_ptr<CommentRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<comments::CommentData>> call(CommentParams params) override {
    return repository_->getComments(params.id, params.commentable, params.page, params.sort, params.achievedAt,
                                    std::move(params.achievedType), params.fromId);
  }

 private:
  std::shared_ptr<CommentRepository> repository_;
};
