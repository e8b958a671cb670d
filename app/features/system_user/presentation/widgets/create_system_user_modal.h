#pragma once

#include "features/system_user/presentation/widgets/system_user_sheet.h"

// The create sheet: names, username, password and its confirmation; after a create it closes
// and opens the sign-in sheet.
class CreateSystemUserModal : public SystemUserSheet {
  Q_OBJECT

 public:
  CreateSystemUserModal(std::function<void()> onClose, SystemUserViews views, QWidget* parent = nullptr);

  void submit();

 protected:
  void onState(const SystemUserState& state) override;

 private:
  AuthField* firstName_ = nullptr;
  AuthField* lastName_ = nullptr;
  AuthField* username_ = nullptr;
  AuthField* password_ = nullptr;
  AuthField* confirm_ = nullptr;
};

// Opens the create sheet over the window of `context`.
void openCreateSystemUserModal(QWidget* context, SystemUserViews views);
