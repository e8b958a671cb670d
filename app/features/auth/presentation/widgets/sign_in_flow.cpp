/*
 * Carries a sign-in from the bloc's state to the next page. For a state that a view answers,
 * reactToSignInState sets the button's wait, then either reports the failure or runs the reload
 * hooks, picks a destination with signInDestination and navigates. actsOnSignInState is the
 * separate test of whether a view should answer at all, and it updates that view's awaiting flag.
 * The hooks and the recovery opener live in process-wide statics, and registerSignInViews installs
 * the opener along with the page builders.
 */
#include "features/auth/presentation/widgets/sign_in_flow.h"

#include <QDebug>
#include <QPointer>
#include <exception>
#include <vector>

#include "core/common/widgets/button.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/account_recovery_otp_page_desktop.h"
#include "features/auth/presentation/pages/forgot_password_page.h"
#include "features/auth/presentation/pages/forgot_password_recovery_page_desktop.h"
#include "features/auth/presentation/pages/login_modal.h"
#include "features/auth/presentation/pages/login_page_desktop.h"
#include "features/auth/presentation/pages/reset_password_page_desktop.h"
#include "features/auth/presentation/pages/sign_up_page_desktop.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/auth/presentation/widgets/desktop_auth_layout_page.h"
#include "features/auth/presentation/widgets/wizard_pages.h"
#include "features/test/presentation/bloc/question_bloc.h"

namespace {

// A function-local static is built on first use, so a hook can be added even while other globals
// are still being initialised.
std::vector<std::function<void()>>& hooks() {
  static std::vector<std::function<void()>> added;
  return added;
}

RecoveryPageOpener& recoveryOpener() {
  static RecoveryPageOpener installed;
  return installed;
}

}  // namespace

// There is one slot: a new opener replaces the last, and an empty one turns openRecoveryPage into
// a no-op.
void setRecoveryPageOpener(RecoveryPageOpener opener) { recoveryOpener() = std::move(opener); }

void openRecoveryPage(QWidget* context, bool desktop) {
  if (recoveryOpener()) recoveryOpener()(context, desktop);
}

// A missing username counts the same as an empty one and wins even when the e-mail is unverified
// too. With a username set, an unverified member holding a token goes to the code page with both
// e-mail and token as parameters.
SignInDestination signInDestination(const User& user) {
  if (user.username.value_or(QString()).isEmpty()) {
    return {SignInDestination::Kind::setUsername, routes::kSetUsername, {}};
  }
  // A member restored from the session has no verification token, and the code page cannot be
  // reached without one: such a member goes on as complete.
  const QString token = user.otpToken.value_or(QString());
  if (!user.emailVerifiedAt && !token.isEmpty()) {
    return {SignInDestination::Kind::verifyEmail,
            routes::kVerifyAuthOtp,
            {{QStringLiteral("email"), user.email}, {QStringLiteral("token"), token}}};
  }
  // The defaults of SignInDestination: kind complete, no route and no parameters.
  return {};
}

void reactToSignInState(const AuthState& state, const QWidget* view, Button* loginButton,
                        const std::function<void(const QString& message)>& showFailure,
                        const std::function<Navigation&()>& router,
                        const std::function<void(Navigation& router)>& onComplete) {
  // Runs for each state passed in, so any state other than AuthLoading ends the wait, success and
  // failure included.
  loginButton->setIsLoading(std::holds_alternative<AuthLoading>(state));
  if (const auto* failure = std::get_if<AuthFailure>(&state)) {
    showFailure(failure->message);
    return;
  }
  const auto* success = std::get_if<AuthSuccess>(&state);
  if (!success) return;
  // The reloads are asked for before the navigation below opens the next page.
  runPostSignInHooks(view);
  const SignInDestination destination = signInDestination(success->user);
  // Called only once a sign-in has succeeded, so the caller's router is not looked up for waits or
  // failures.
  Navigation& target = router();
  if (destination.kind == SignInDestination::Kind::complete) {
    onComplete(target);
  } else {
    target.goNamed(destination.routeName, destination.params);
  }
}

bool actsOnSignInState(const AuthState& state, const QWidget* view, bool& awaiting) {
  // Read before the flag is cleared, so the answer itself still counts as asked for. With awaiting
  // true on a covered view, a first AuthFailure returns true and a second one returns false.
  const bool asked = awaiting;
  // Only the ends of a sign-in or a restore answer the view; the holder's handlers overlap, so
  // other states may pass meanwhile.
  if (std::holds_alternative<AuthSuccess>(state) || std::holds_alternative<AuthFailure>(state) ||
      std::holds_alternative<AuthInitial>(state))
    awaiting = false;
  bool covered = false;
  const QWidget* w = view;
  // The nearest sheet above the view decides and leaves `w` set. If the walk runs out, `w` is null
  // and the view is judged as a page instead.
  for (; w; w = w->parentWidget()) {
    if (auto* sheet = qobject_cast<const OverlaySheet*>(w)) {
      covered = sheet->isCovered();
      break;
    }
  }
  if (!w) covered = !isShownPage(view);
  return asked || !covered;
}

void addPostSignInHook(std::function<void()> hook) {
  // An empty function is dropped here, since calling one would throw.
  if (hook) hooks().push_back(std::move(hook));
}

void runPostSignInHooks(const QWidget* view) {
  // The app-wide holder, found as the views find AuthBloc: the sign-in sheet sits on the window,
  // outside the providers' scope.
  std::shared_ptr<QuestionBloc> questions;
  // Without a view the question bank is left alone and only the hooks run.
  if (view) {
    // A std::logic_error is taken to mean that no provider above the view has the bloc, and the
    // locator is tried next.
    try {
      questions = read<QuestionBloc>(view);
    } catch (const std::logic_error&) {
    }
    if (!questions && serviceLocator().isRegistered<QuestionBloc>()) questions = serviceLocator().get<QuestionBloc>();
  }
  if (questions) {
    questions->add(FetchQuestions{500, 0, false});
    questions->add(FetchTopics{});
  }
  // A copy, so that a hook may add another without upsetting this run.
  const auto current = hooks();
  for (const auto& hook : current) {
    // Caught for each hook separately, so one failure neither stops the hooks after it nor keeps
    // reactToSignInState from navigating.
    try {
      hook();
    } catch (const std::exception& error) {
      qWarning() << "post-sign-in reload failed:" << error.what();
    } catch (...) {
      // Something thrown that is not a std::exception has no text to print.
      qWarning() << "post-sign-in reload failed";
    }
  }
}

void clearPostSignInHooks() { hooks().clear(); }

std::shared_ptr<AuthBloc> authBlocFor(const QWidget* view) {
  try {
    // A null result goes on to the locator just as a throw does.
    if (auto bloc = read<AuthBloc>(view)) return bloc;
  } catch (const std::logic_error&) {
  }
  if (serviceLocator().isRegistered<AuthBloc>()) return serviceLocator().get<AuthBloc>();
  return nullptr;
}

// Each builder makes a new page for its match, with match.host as the parent.
void registerSignInViews(AppRouter& router) {
  router.setPageBuilder(pages::kLoginPageDesktop,
                        [](const RouteMatch& match) -> QWidget* { return new LoginPageDesktop(match.host); });
  router.setLayoutBuilder(layouts::kDesktopAuthLayoutPage,
                          [](QWidget* page, const RouteMatch& match, const QString& step) -> QWidget* {
                            // The frame takes `page` as its child, so the built step is owned by
                            // its layout.
                            return new DesktopAuthLayoutPage(page, step, match.host);
                          });
  router.setPageBuilder(pages::kSignUpPageDesktop,
                        [](const RouteMatch& match) -> QWidget* { return new SignUpPageDesktop(match.host); });
  registerWizardPages(router);
  // A parameter absent from the match reads as an empty string, here and in the two builders
  // below.
  router.setPageBuilder(pages::kForgotPasswordRecoveryPageDesktop, [](const RouteMatch& match) -> QWidget* {
    return new ForgotPasswordRecoveryPageDesktop(match.params.value(QStringLiteral("token")).toString(),
                                                 otpPageArgs(match.extra), match.host);
  });
  router.setPageBuilder(pages::kResetPasswordPageDesktop, [](const RouteMatch& match) -> QWidget* {
    return new ResetPasswordPageDesktop(match.params.value(QStringLiteral("token")).toString(), match.host);
  });
  router.setPageBuilder(pages::kAccountRecoveryOTPPageDesktop, [](const RouteMatch& match) -> QWidget* {
    return new AccountRecoveryOTPPageDesktop(match.params.value(QStringLiteral("email")).toString(),
                                             match.params.value(QStringLiteral("token")).toString(), match.host);
  });
  // The openers sit in storage that can outlive the router. A QPointer turns null when the router
  // is destroyed, where a captured reference would dangle.
  QPointer<AppRouter> target(&router);
  setSignInSheetOpener([target](QWidget* context) { LoginModal::open(context, target.data()); });
  // The e-mail step of recovery has no route: it is pushed as a built page onto this router (the
  // sign-in sheet sits outside the router's view, so the router cannot be found from it).
  setRecoveryPageOpener([target](QWidget*, bool desktop) {
    // With the router gone, the request is dropped.
    if (!target) return;
    if (desktop) {
      ForgotPasswordPageDesktop::route(*target);
    } else {
      ForgotPasswordPage::route(*target);
    }
  });
}
