#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "features/comment/domain/entities/thread_key.h"

class CommentBloc;
class QWidget;

// The rating outcome of one thread view: a success refreshes the view's thread, a failure shows
// one snack bar. One per view, not per card, so one rating gives one refresh however many cards
// are mounted.
class CommentRateListener : public QObject {
  Q_OBJECT

 public:
  CommentRateListener(std::shared_ptr<CommentBloc> bloc, QWidget* view, std::function<void()> refresh);

  // The thread the view shows now; outcomes of other threads are left to their views.
  void setKey(std::optional<ThreadKey> key) { key_ = std::move(key); }

 private:
  void onChanged();

  std::shared_ptr<CommentBloc> bloc_;
  QPointer<QWidget> view_;
  std::function<void()> refresh_;
  std::optional<ThreadKey> key_;
};
