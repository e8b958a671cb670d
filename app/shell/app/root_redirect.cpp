/*
 * Chooses between the splash and the main page by asking AuthBloc whether its initial state still
 * holds.
 */
#include "shell/app/root_redirect.h"

#include <memory>
#include <stdexcept>
#include <variant>

#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "features/auth/presentation/bloc/auth_bloc.h"

QString signInRootRedirect(const RouteMatch& match) {
  // Read from the view's providers, as pages do; without a view, from the locator.
  std::shared_ptr<AuthBloc> bloc;
  // A std::logic_error from read leaves bloc null, which lets the locator be tried next; other
  // exceptions reach the caller.
  if (match.host) {
    try {
      bloc = read<AuthBloc>(match.host);
    } catch (const std::logic_error&) {
    }
  }
  if (!bloc && serviceLocator().isRegistered<AuthBloc>()) bloc = serviceLocator().get<AuthBloc>();
  const bool nobody = !bloc || std::holds_alternative<AuthInitial>(bloc->state());
  return nobody ? QStringLiteral("/splash") : QStringLiteral("/main/0");
}
