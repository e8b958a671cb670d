#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

#include "core/state/cubit.h"
#include "features/my_account/domain/usecases/add_friend.h"
#include "features/my_account/domain/usecases/un_friend.h"

// The states of ActionCubit, compared by value.
struct ActionInitial {
  bool operator==(const ActionInitial&) const = default;
};
struct ActionLoading {
  bool operator==(const ActionLoading&) const = default;
};
struct ActionSuccess {
  QString message;
  bool operator==(const ActionSuccess&) const = default;
};
struct ActionFailure {
  QString message;
  bool operator==(const ActionFailure&) const = default;
};

using ActionState = std::variant<ActionInitial, ActionLoading, ActionSuccess, ActionFailure>;

// Follows or unfollows another member for the social profile view and reports the outcome with
// a fixed text; the calls return at once and the outcome arrives as states.
class ActionCubit : public Cubit<ActionState> {
 public:
  ActionCubit(std::shared_ptr<AddFriend> addFriend, std::shared_ptr<UnFriend> unFriend);

  void followUser(qint64 id);
  void unfollowUser(qint64 id);

 private:
  // ActionLoading, then ActionSuccess with `successText` or ActionFailure with the message.
  template <class Usecase, class Params>
  QCoro::Task<> act(std::shared_ptr<Usecase> usecase, Params params, QString successText);

  std::shared_ptr<AddFriend> addFriend_;
  std::shared_ptr<UnFriend> unFriend_;
};
