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

 signals:
  // This sheet's own submission signed that user in, while the sheet was still open.
  void signedIn(qint64 userId);

 protected:
  void onState(const SystemUserState& state) override;
  void onOtherSheetState(const SystemUserState& state) override;

 private:
  AuthField* username_ = nullptr;
  AuthField* password_ = nullptr;
};

// Opens the sign-in sheet over the window of `context`, with the username preset when given; the
// sheet, or null when the window has no overlay to show it on.
LoginToSystemUserModal* openLoginToSystemUserModal(QWidget* context, SystemUserViews views,
                                                   std::optional<QString> username = std::nullopt);
