#pragma once

#include <optional>

#include "features/system_user/presentation/widgets/system_user_sheet.h"

// The sign-in sheet: a username (fixed when one is given) and a password.
class LoginToSystemUserModal : public SystemUserSheet {
  Q_OBJECT

 public:
  LoginToSystemUserModal(std::function<void()> onClose, SystemUserViews views,
                         std::optional<QString> username = std::nullopt, QWidget* parent = nullptr);

  void submit();

 protected:
  void onState(const SystemUserState& state) override;
  void onOtherSheetState(const SystemUserState& state) override;

 private:
  AuthField* username_ = nullptr;
  AuthField* password_ = nullptr;
};

// Opens the sign-in sheet over the window of `context`, with the username preset when given.
void openLoginToSystemUserModal(QWidget* context, SystemUserViews views,
                                std::optional<QString> username = std::nullopt);
