#include "features/my_account/presentation/cubit/action_cubit.h"

#include <QPointer>
#include <utility>

ActionCubit::ActionCubit(std::shared_ptr<AddFriend> addFriend, std::shared_ptr<UnFriend> unFriend)
    : Cubit(ActionInitial{}), addFriend_(std::move(addFriend)), unFriend_(std::move(unFriend)) {}

template <class Usecase, class Params>
QCoro::Task<> ActionCubit::act(std::shared_ptr<Usecase> usecase, Params params, QString successText) {
  QPointer<ActionCubit> self(this);
  publish(ActionLoading{});
  // The value itself is not looked at: any value means the service took the action.
  Result<bool> result = co_await usecase->call(std::move(params));
  if (!self) co_return;
  if (result) {
    publish(ActionSuccess{std::move(successText)});
  } else {
    publish(ActionFailure{result.error().message});
  }
}

void ActionCubit::followUser(qint64 id) {
  AddFriendParams params{id};
  QString text = QStringLiteral("User Followed Successfully");
  act(addFriend_, std::move(params), std::move(text));  // not awaited: the outcome comes as states
}

void ActionCubit::unfollowUser(qint64 id) {
  UnFriendParams params{id};
  QString text = QStringLiteral("User Unfollowed Successfully");
  act(unFriend_, std::move(params), std::move(text));  // not awaited: the outcome comes as states
}
