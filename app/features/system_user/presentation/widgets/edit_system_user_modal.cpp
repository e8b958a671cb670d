/*
 * Edits the names and username of one user, starting from a copy taken when the sheet opens.
 * Submitting sends the trimmed fields together with that copy's id, and the returning states
 * decide what follows. An error is shown and the sheet stays open for another try; a finished
 * update closes it and reports success on the window.
 */
#include "features/system_user/presentation/widgets/edit_system_user_modal.h"

#include "core/common/widgets/button.h"
#include "core/common/widgets/snack_bar.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_field.h"

EditSystemUserModal::EditSystemUserModal(std::function<void()> onClose, SystemUserEntity user, SystemUserViews views,
                                         QWidget* parent)
    : SystemUserSheet(std::move(onClose), std::move(views), QStringLiteral("Update System Account"), 400, 0, parent),
      user_(std::move(user)) {
  setObjectName(QStringLiteral("editSystemUserModal"));
  // The parameter was moved into the base class, so the inherited views_ must be read here. The
  // auth bloc is optional and is skipped when null.
  if (views_.authBloc) views_.authBloc->add(AuthLoadInitial{});
  firstName_ =
      addField(QStringLiteral("firstNameField"), QStringLiteral("First name "), false, QStringLiteral("First name"));
  lastName_ =
      addField(QStringLiteral("lastNameField"), QStringLiteral("Last name "), false, QStringLiteral("Last name"));
  username_ = addField(QStringLiteral("usernameField"), QStringLiteral("Username "), false, QStringLiteral("Username"));
  // The fields are filled from the stored user, so a value left untouched is sent back as it was,
  // apart from outer blanks.
  firstName_->setText(user_.firstName);
  lastName_->setText(user_.lastName);
  username_->setText(user_.username);
  addButton(QStringLiteral("updateUserButton"), QStringLiteral("Update User"), [this] { submit(); });
}

void EditSystemUserModal::submit() {
  setErrorText(QString());
  if (!validateFields({firstName_, lastName_, username_})) return;
  // The id comes from the stored user and not from a field, so changing the username still updates
  // the same account.
  send(UpdateSystemUserE{firstName_->text().trimmed(), lastName_->text().trimmed(), username_->text().trimmed(),
                         user_.id});
}

void EditSystemUserModal::onState(const SystemUserState& state) {
  mainButton()->setIsLoading(std::holds_alternative<SystemUserActionsUpdating>(state));
  if (const auto* error = std::get_if<SystemUserActionsError>(&state)) {
    snack(error->message, MessageType::error);
    setErrorText(error->message);
  } else if (std::holds_alternative<SystemUserActionsUpdated>(state)) {
    // The window is fetched while the sheet is still in place, as the snack bar is shown on it
    // only after closing.
    QWidget* context = window();
    closeSheet();
    showSnackBar(context, QStringLiteral("System user updated"));
  }
}

void openEditSystemUserModal(QWidget* context, SystemUserEntity user, SystemUserViews views) {
  auto* sheet = new EditSystemUserModal({}, std::move(user), std::move(views));
  sheet->setOnClose(sheetCloser(sheet));
  presentSheet(context, sheet);
}
