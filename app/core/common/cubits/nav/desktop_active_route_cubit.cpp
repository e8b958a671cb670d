#include "core/common/cubits/nav/desktop_active_route_cubit.h"

QCoro::Task<> DesktopActiveRouteCubit::updateRoute(QString name, QString title) {
  publish(DesktopActiveRouteInitial{std::move(name), std::move(title)});
  co_return;
}
