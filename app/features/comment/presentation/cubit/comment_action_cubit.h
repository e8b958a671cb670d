#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "core/state/cubit.h"
#include "core/utils/enums.h"
#include "features/comment/domain/usecases/create_comment.h"
#include "features/comment/presentation/bloc/comment_bloc.h"

// The progress of a reply posted from the reply page. It names the replied-to comment, so that
// only the page that posted reacts to it.
struct CommentActionState {
  ActionType actionType = ActionType::reply;
  bool loading = true;
  QString error;  // empty: no error
  bool success = false;
  std::optional<qint64> parentId;

  // The action type is always a reply; an omitted success flag keeps the old one.
  CommentActionState copyWith(QString newError, bool newLoading, std::optional<bool> newSuccess = std::nullopt) const {
    CommentActionState next = *this;
    next.error = std::move(newError);
    next.loading = newLoading;
    if (newSuccess) next.success = *newSuccess;
    return next;
  }

  bool operator==(const CommentActionState&) const = default;
};

// Posts replies from the reply page, with a progress state of its own.
class CommentActionCubit : public Cubit<CommentActionState> {
 public:
  CommentActionCubit(std::shared_ptr<CreateComment> createComment, std::shared_ptr<CommentBloc> commentBloc);

  // Returns at once; the outcome arrives as states.
  void onSaveComment(SaveComment record);

 private:
  QCoro::Task<> save(SaveComment record);

  std::shared_ptr<CreateComment> createComment_;
  std::shared_ptr<CommentBloc> commentBloc_;
};
