#include "features/system_user/presentation/widgets/system_user_password_modal.h"

#include <QLineEdit>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/utils/member_text.h"
#include "features/auth/presentation/widgets/auth_field.h"

namespace {

// The most of a name the title shows: the sheet's card is narrow, and the name is what tells whose
// password is asked.
constexpr qsizetype kTitleNameCut = 24;

}  // namespace

QString SystemUserPasswordModal::titleFor(const SystemUserEntity& user, PasswordPurpose purpose) {
  // The name the table shows first; the user name where no first name was given.
  const QString name = user.firstName.trimmed().isEmpty() ? user.username : user.firstName.trimmed();
  const QString whose = isolatedName(cutShortText(name, kTitleNameCut)) + QStringLiteral("'s");
  QString what;
  switch (purpose) {
    case PasswordPurpose::edit: what = QStringLiteral("to edit this account"); break;
    case PasswordPurpose::remove: what = QStringLiteral("to delete this account"); break;
    case PasswordPurpose::examHistory: what = QStringLiteral("to see this account's exam history"); break;
    case PasswordPurpose::savedQuestions: what = QStringLiteral("to see this account's saved questions"); break;
  }
  return QStringLiteral("Enter %1 password %2").arg(whose, what);
}

SystemUserPasswordModal::SystemUserPasswordModal(std::function<void()> onClose, SystemUserEntity user,
                                                 PasswordPurpose purpose, SystemUserViews views, QWidget* parent)
    : SystemUserSheet(std::move(onClose), std::move(views), titleFor(user, purpose), 340, 0, parent),
      user_(std::move(user)) {
  setObjectName(QStringLiteral("systemUserPasswordModal"));
  // The user name too, fixed as the sign-in sheet shows it: two students may share a first name.
  AuthField* username = addField(QStringLiteral("usernameField"), user_.username, false);
  username->setText(user_.username);
  username->input()->setReadOnly(true);
  // Nothing to type there: the keys go to the password.
  username->input()->setFocusPolicy(Qt::NoFocus);
  password_ = addField(QStringLiteral("passwordField"), QStringLiteral("Enter Password"), true);
  addButton(QStringLiteral("confirmPasswordButton"), QStringLiteral("Continue"), [this] { submit(); });
}

void SystemUserPasswordModal::submit() {
  setErrorText(QString());
  if (!validateFields({password_})) return;
  // Sent as typed: the store tries the trimmed password too, as a sign-in does.
  send(ConfirmSystemUserPassword{user_.id, password_->text()});
}

void SystemUserPasswordModal::onState(const SystemUserState& state) {
  mainButton()->setIsLoading(std::holds_alternative<SystemUserActionsCheckingPassword>(state));
  if (const auto* error = std::get_if<SystemUserActionsError>(&state)) {
    setErrorText(error->message);
    snack(error->message, MessageType::error);
  } else if (const auto* confirmed = std::get_if<SystemUserActionsPasswordConfirmed>(&state)) {
    // A sheet already dismissed (hidden at once) answers for nothing that was waiting on it.
    if (isVisible()) emit this->confirmed(confirmed->user.id);
    closeSheet();
  }
}

SystemUserPasswordModal* openSystemUserPasswordModal(QWidget* context, SystemUserEntity user, PasswordPurpose purpose,
                                                     SystemUserViews views) {
  auto* sheet = new SystemUserPasswordModal({}, std::move(user), purpose, std::move(views));
  sheet->setOnClose(sheetCloser(sheet));
  return presentSheet(context, sheet) ? sheet : nullptr;
}
