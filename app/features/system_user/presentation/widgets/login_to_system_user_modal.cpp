#include "features/system_user/presentation/widgets/login_to_system_user_modal.h"

#include <QLineEdit>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/snack_bar.h"
#include "core/utils/member_text.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/system_user/presentation/widgets/create_system_user_modal.h"

namespace {

// The most of a user name the sign-in's snack bar shows: a name that long still fits its line.
constexpr qsizetype kSnackNameCut = 24;

}  // namespace

LoginToSystemUserModal::LoginToSystemUserModal(std::function<void()> onClose, SystemUserViews views,
                                               std::optional<QString> username, QWidget* parent)
    : SystemUserSheet(std::move(onClose), std::move(views), QStringLiteral("Sign into a system account"), 340, 450,
                      parent) {
  setObjectName(QStringLiteral("loginToSystemUserModal"));
  username_ = addField(QStringLiteral("usernameField"), username.value_or(QStringLiteral("Username ")), false);
  if (username) {
    username_->setText(*username);
    username_->input()->setReadOnly(true);
  }
  password_ = addField(QStringLiteral("passwordField"), QStringLiteral("Enter Password"), true);
  addButton(QStringLiteral("loginButton"), QStringLiteral("Login"), [this] { submit(); });
  addLink(QStringLiteral("Don't have a system account?"), QStringLiteral(" Create New System Account "),
          QStringLiteral("createAccountLink"), [this] { openCreateSystemUserModal(window(), views_); });

  if (views_.authBloc) {
    views_.authBloc->add(AuthLoadInitial{});
    connect(views_.authBloc.get(), &StateNotifier::changed, this, [this] {
      if (const auto* failure = std::get_if<AuthFailure>(&views_.authBloc->state()))
        snack(failure->message, MessageType::error);
    });
  }
}

void LoginToSystemUserModal::submit() {
  if (!validateFields({username_, password_})) return;
  send(LoginNewSystemUser{username_->text().trimmed(), password_->text().trimmed()});
}

void LoginToSystemUserModal::onState(const SystemUserState& state) {
  if (const auto* error = std::get_if<SystemUserActionsError>(&state)) {
    setErrorText(error->message);
    snack(error->message, MessageType::error);
  } else if (const auto* loggedIn = std::get_if<SystemUserActionsLoggedIn>(&state)) {
    // A sheet already dismissed (hidden at once) answers for nothing that was waiting on it.
    if (isVisible()) emit signedIn(loggedIn->user.id);
    QWidget* context = window();
    // A user name as long as a student can type is cut to what a snack bar's line shows, with "…".
    const QString message = QStringLiteral("You are now logged in as ") +
                            isolatedName(cutShortText(loggedIn->user.username, kSnackNameCut)) + QLatin1Char(' ');
    closeSheet();
    showSnackBar(context, message);
  }
}

void LoginToSystemUserModal::onOtherSheetState(const SystemUserState& state) {
  // A user was signed in from a sheet opened over this one (create, then sign in): this sheet's
  // job is done too, and its old error must not stay on screen.
  if (std::holds_alternative<SystemUserActionsLoggedIn>(state)) closeSheet();
}

LoginToSystemUserModal* openLoginToSystemUserModal(QWidget* context, SystemUserViews views,
                                                   std::optional<QString> username) {
  auto* sheet = new LoginToSystemUserModal({}, std::move(views), std::move(username));
  sheet->setOnClose(sheetCloser(sheet));
  return presentSheet(context, sheet) ? sheet : nullptr;
}
