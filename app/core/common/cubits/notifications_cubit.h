#pragma once

#include <QCoroTask>
#include <memory>
#include <variant>

#include "core/common/model/notification_count_model.h"
#include "core/state/cubit.h"
#include "core/utils/enums.h"

// The one state of NotificationsCubit. The counts compare by identity (the pointer), so a
// repeated failure that keeps the same counts is not published again, while every fetch is.
struct NotificationsInitial {
  Status status = Status::initial;
  std::shared_ptr<const NotificationCountModel> count;

  bool operator==(const NotificationsInitial&) const = default;
};

using NotificationsState = std::variant<NotificationsInitial>;

// The signed-in member's notification counts for the desktop frame. No loading state: the
// previous counts stay visible while a request runs, and a failure keeps them.
class NotificationsCubit : public Cubit<NotificationsState> {
 public:
  NotificationsCubit() : Cubit(NotificationsInitial{}) {}

  const NotificationsInitial& current() const { return std::get<NotificationsInitial>(state()); }

  // Asks the service through a fresh shared client; completes when the state is published. A
  // reply that lands after a sign-out is dropped: its counts are the last member's.
  QCoro::Task<> getNotificationCount();
  // Back to the first state (no counts), for sign-out.
  void reset() { publish(NotificationsInitial{}); }
};
