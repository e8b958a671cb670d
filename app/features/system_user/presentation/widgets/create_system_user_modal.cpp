/*
 * Collects the details of a new account and sends them as one event, then follows the states that
 * come back. An error leaves the sheet open with the typed text, while a finished create closes it
 * and opens the sign-in sheet over the same window. The link under the button takes that same way
 * without creating anything.
 */
#include "features/system_user/presentation/widgets/create_system_user_modal.h"

#include "core/common/widgets/button.h"
#include "core/common/widgets/snack_bar.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/system_user/presentation/widgets/login_to_system_user_modal.h"

CreateSystemUserModal::CreateSystemUserModal(std::function<void()> onClose, SystemUserViews views, QWidget* parent)
    : SystemUserSheet(std::move(onClose), std::move(views), QStringLiteral("Create a System Account"), 400, 0, parent) {
  setObjectName(QStringLiteral("createSystemUserModal"));
  firstName_ = addField(QStringLiteral("firstNameField"), QStringLiteral("First name "), false);
  lastName_ = addField(QStringLiteral("lastNameField"), QStringLiteral("Last name "), false);
  username_ = addField(QStringLiteral("usernameField"), QStringLiteral("Username "), false);
  password_ = addField(QStringLiteral("passwordField"), QStringLiteral("Enter Password"), true);
  confirm_ = addField(QStringLiteral("confirmPasswordField"), QStringLiteral("Confirm Password"), true);
  addButton(QStringLiteral("createUserButton"), QStringLiteral("Create User"), [this] { submit(); });
  addLink(QStringLiteral("Already have a system account? "), QStringLiteral("Login "), QStringLiteral("loginLink"),
          [this] {
            // The window and a copy of the views are taken before closing, so nothing after
            // closeSheet() reads this sheet's members.
            QWidget* context = window();
            SystemUserViews views = views_;
            closeSheet();
            openLoginToSystemUserModal(context, std::move(views));
          });
}

void CreateSystemUserModal::submit() {
  // Clearing first removes an old mismatch or server message even when the validation below stops
  // the submit.
  setErrorText(QString());
  if (!validateFields({firstName_, lastName_, username_, password_, confirm_})) return;
  const QString password = password_->text().trimmed();
  // Both sides are compared trimmed, so "abc " and "abc" match and "abc" is sent. The sign-in
  // sheet trims its password too, so outer blanks never count.
  if (password != confirm_->text().trimmed()) {
    setErrorText(QStringLiteral("Password do not match"));
    return;
  }
  send(CreateNewSystemUser{firstName_->text().trimmed(), lastName_->text().trimmed(), username_->text().trimmed(),
                           password});
}

void CreateSystemUserModal::onState(const SystemUserState& state) {
  // Runs for every state that arrives here, so any state other than creating, an error included,
  // ends the loading look.
  mainButton()->setIsLoading(std::holds_alternative<SystemUserActionsCreating>(state));
  if (const auto* error = std::get_if<SystemUserActionsError>(&state)) {
    snack(error->message, MessageType::error);
    setErrorText(error->message);
  } else if (std::holds_alternative<SystemUserActionsCreated>(state)) {
    QWidget* context = window();
    SystemUserViews views = views_;
    showSnackBar(context, QStringLiteral("System account created"));
    closeSheet();
    openLoginToSystemUserModal(context, std::move(views));
  }
}

void openCreateSystemUserModal(QWidget* context, SystemUserViews views) {
  // The sheet starts with an empty close callback because sheetCloser() needs the finished sheet's
  // pointer; it must be set before the sheet is presented.
  auto* sheet = new CreateSystemUserModal({}, std::move(views));
  sheet->setOnClose(sheetCloser(sheet));
  presentSheet(context, sheet);
}
