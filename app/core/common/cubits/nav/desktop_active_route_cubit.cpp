/*
 * Publishes the highlighted entry as state, while section flags sit in a separate hash where a
 * missing title gives nullopt, distinct from a stored false for closed.
 */
#include "core/common/cubits/nav/desktop_active_route_cubit.h"

QCoro::Task<> DesktopActiveRouteCubit::updateRoute(QString name, QString title) {
  publish(DesktopActiveRouteInitial{std::move(name), std::move(title)});
  co_return;
}

std::optional<bool> DesktopActiveRouteCubit::sectionOpen(const QString& title) const {
  const auto found = sections_.constFind(title);
  if (found == sections_.constEnd()) return std::nullopt;
  return *found;
}

void DesktopActiveRouteCubit::rememberSection(const QString& title, bool open) { sections_.insert(title, open); }
