#include "core/common/cubits/notifications_cubit.h"

#include <QPointer>
#include <optional>

#include "core/apis/quick_api.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/state/sign_out_count.h"

QCoro::Task<> NotificationsCubit::getNotificationCount() {
  QPointer<NotificationsCubit> self(this);
  const quint64 signOuts = signOutCount();
  // A fresh client with a fresh app-data store per call; the token comes through the
  // remote-call helper's token source.
  QuickApi api(std::make_shared<AppDataLocalDataSourceImpl>());
  std::optional<NotificationCountModel> fetched;
  try {
    fetched = co_await api.getNotificationCount();
  } catch (...) {
    // Any failure at all: the earlier counts stay.
  }
  if (!self || signOutCount() != signOuts) co_return;
  if (fetched) {
    publish(NotificationsInitial{Status::success, std::make_shared<const NotificationCountModel>(std::move(*fetched))});
  } else {
    publish(NotificationsInitial{Status::failure, current().count});
  }
}
