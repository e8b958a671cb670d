#pragma once

#include "features/system_user/presentation/widgets/system_user_sheet.h"

// The edit sheet: first name, last name and username of one user.
class EditSystemUserModal : public SystemUserSheet {
  Q_OBJECT

 public:
  EditSystemUserModal(std::function<void()> onClose, SystemUserEntity user, SystemUserViews views,
                      QWidget* parent = nullptr);

  void submit();

 protected:
  void onState(const SystemUserState& state) override;

 private:
  SystemUserEntity user_;
  AuthField* firstName_ = nullptr;
  AuthField* lastName_ = nullptr;
  AuthField* username_ = nullptr;
};

// Opens the edit sheet for `user` over the window of `context`.
void openEditSystemUserModal(QWidget* context, SystemUserEntity user, SystemUserViews views);
