#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/comment/domain/repositories/comment_repository.h"

// A comment, or a reply when it names the comment it answers, with its pictures (local files).
struct CreateCommentParams {
  qint64 id = 0;
  QString comment;
  Commentable commentable = Commentable::classroom;
  std::optional<qint64> parentId;
  QStringList images;
  bool operator==(const CreateCommentParams&) const = default;
};

// Posts a comment or a reply.
class CreateComment : public UseCase<QString, CreateCommentParams> {
 public:
  explicit CreateComment(std::shared_ptr<CommentRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QString>> call(CreateCommentParams params) override {
    return repository_->createComment(params.id, std::move(params.comment), params.commentable, params.parentId,
                                      std::move(params.images));
  }

 private:
  std::shared_ptr<CommentRepository> repository_;
};
