#include "features/comment/presentation/widgets/comment_rate_listener.h"

#include <QWidget>

#include "core/common/widgets/overlay/overlay_host.h"
#include "features/comment/presentation/bloc/comment_bloc.h"

CommentRateListener::CommentRateListener(std::shared_ptr<CommentBloc> bloc, QWidget* view,
                                         std::function<void()> refresh)
    : QObject(view), bloc_(std::move(bloc)), view_(view), refresh_(std::move(refresh)) {
  connect(bloc_.get(), &StateNotifier::changed, this, &CommentRateListener::onChanged);
}

void CommentRateListener::onChanged() {
  const CommentState& state = bloc_->state();
  const CommentAction* action = asCommentAction(state);
  if (!action || !key_ || action->key != *key_) return;
  if (std::holds_alternative<CommentRateSuccess>(state)) {
    if (refresh_) refresh_();
  } else if (const auto* error = std::get_if<CommentRateError>(&state)) {
    if (OverlayHost* host = view_ ? OverlayHost::of(view_) : nullptr)
      host->showSnackBar(error->message, MessageType::error);
  }
}
