#pragma once

// What the two sign-in views share: where a member goes after signing in, the reload hooks
// that later features fill, the AuthBloc the views talk to, and their registration.

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "core/common/entities/user.h"
#include "features/auth/presentation/bloc/auth_state.h"

class AppRouter;
class Navigation;
class AuthBloc;
class Button;
class QWidget;

// Where a freshly signed-in member is led.
struct SignInDestination {
  enum class Kind { setUsername, verifyEmail, complete };
  Kind kind = Kind::complete;
  // The named route and its path parameters; empty for a complete member (each view decides).
  QString routeName;
  QVariantMap params;
  bool operator==(const SignInDestination&) const = default;
};

// The first check that applies wins: no username, then an unverified e-mail (with a token to
// verify it by), else complete.
SignInDestination signInDestination(const User& user);

// The reaction both sign-in views share to the AuthBloc's states: the login button shows the
// wait, a failure goes to `showFailure`, and a sign-in runs the reload hooks and leads the
// member on: to the step the account still lacks on `router`, or, once complete, through
// `onComplete`, which each view decides.
void reactToSignInState(const AuthState& state, const QWidget* view, Button* loginButton,
                        const std::function<void(const QString& message)>& showFailure,
                        const std::function<Navigation&()>& router,
                        const std::function<void(Navigation& router)>& onComplete);

// Whether a sign-in view acts on `state` beyond its spinner: always while nothing covers it; while
// a page stands above it (or above the page beneath its sheet), only on the answer to a request
// it sent itself, so that a failure of the page above shows once, there. `awaiting` marks such a
// request; it is cleared once a sign-in's or restore's end (signed in, failed, nobody) arrives.
bool actsOnSignInState(const AuthState& state, const QWidget* view, bool& awaiting);

// Adds work to run after every successful sign-in (a feature asks its holders to reload).
void addPostSignInHook(std::function<void()> hook);
// Asks the question bank's holder above `view` for the starter download (without a draw) and
// the topics, then runs every hook in the order added; nothing waits for their work, and a hook
// that throws is reported on the console only.
void runPostSignInHooks(const QWidget* view = nullptr);
// Drops every hook (tests and a restarted wiring).
void clearPostSignInHooks();

// The app-wide AuthBloc for a view: from the providers above it, else from the locator; null
// when neither has one.
std::shared_ptr<AuthBloc> authBlocFor(const QWidget* view);

// Opens a password-recovery page over the sign-in views: the desktop variant from the login
// page, the plain one from the sign-in sheet. The recovery pages install it; until then the
// "Forgot Password ?" links do nothing.
using RecoveryPageOpener = std::function<void(QWidget* context, bool desktop)>;
void setRecoveryPageOpener(RecoveryPageOpener opener);
void openRecoveryPage(QWidget* context, bool desktop);

// Installs the builders of the login, sign-up, code and reset pages, the welcome slides and the
// account set-up steps, the sign-in sheet as the shell's sign-in opener, and the e-mail step of
// recovery behind the "Forgot Password ?" links.
void registerSignInViews(AppRouter& router);
