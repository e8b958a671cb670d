/*
 * Posts a reply and publishes its course: a loading state first, then success or the error
 * message, each with the `parentId` of the comment answered.
 */
#include "features/comment/presentation/cubit/comment_action_cubit.h"

#include <QPointer>
#include <utility>

#include "core/state/start_detached.h"

CommentActionCubit::CommentActionCubit(std::shared_ptr<CreateComment> createComment,
                                       std::shared_ptr<CommentBloc> commentBloc)
    : Cubit(CommentActionState{}), createComment_(std::move(createComment)), commentBloc_(std::move(commentBloc)) {}

void CommentActionCubit::onSaveComment(SaveComment record) {
  startDetached(save(std::move(record)), this, QStringLiteral("posting a reply"));
}

QCoro::Task<> CommentActionCubit::save(SaveComment record) {
  // Turns null if the cubit is destroyed during the request; the check after the await then ends
  // the coroutine before it publishes through a dead object.
  QPointer<CommentActionCubit> self(this);
  CommentActionState started{ActionType::reply, true, QString(), false, record.parentId};
  publish(started);
  // Held here so that the use case outlives the cubit if need be.
  std::shared_ptr<CreateComment> create = createComment_;
  CreateCommentParams params{record.id, record.comment, record.commentable, record.parentId, record.images};
  Result<QString> result = co_await create->call(std::move(params));
  if (!self) co_return;
  // Built on this post's own state, so that its outcome names the comment it answered.
  if (result)
    publish(started.copyWith(QString(), false, true));
  else
    publish(started.copyWith(result.error().message, false));
}
