/*
 * Finds the signed-in state for a view, then either runs the action or opens the sign-in sheet.
 */
#include "core/common/widgets/gates/require_sign_in.h"

#include <memory>
#include <stdexcept>

#include "core/common/widgets/gates/sign_in_state.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"

namespace {

// Views on the overlay sit outside the providers' scope, so the registered state serves them.
std::shared_ptr<SignInState> signInStateFor(const QWidget* view) {
  if (view) {
    // A lookup that throws std::logic_error is treated like one that returns null: both fall
    // through to the registered state.
    try {
      if (auto state = read<SignInState>(view)) return state;
    } catch (const std::logic_error&) {
    }
  }
  if (serviceLocator().isRegistered<SignInState>()) return serviceLocator().get<SignInState>();
  return nullptr;
}

}  // namespace

bool isSignedIn(const QWidget* view) {
  const std::shared_ptr<SignInState> state = signInStateFor(view);
  return state && state->isSignedIn();
}

void requireSignIn(QWidget* view, const std::function<void()>& action) {
  if (isSignedIn(view)) {
    // An empty action is skipped, as calling an empty std::function throws.
    if (action) action();
    return;
  }
  showAuthModal(view);
}
