#pragma once

#include "features/system_user/presentation/widgets/system_user_sheet.h"

// What another student's password is asked for; the sheet's title says which.
enum class PasswordPurpose { edit, remove, examHistory, savedQuestions };

// The password sheet that guards another student's account and results: it says whose password it
// asks and what for, and only checks it: the student at the computer stays signed in.
class SystemUserPasswordModal : public SystemUserSheet {
  Q_OBJECT

 public:
  SystemUserPasswordModal(std::function<void()> onClose, SystemUserEntity user, PasswordPurpose purpose,
                          SystemUserViews views, QWidget* parent = nullptr);

  // The title for `user` and `purpose`: "Enter Bisi's password to delete this account".
  static QString titleFor(const SystemUserEntity& user, PasswordPurpose purpose);

  void submit();

 signals:
  // The password given in this sheet, while it was open, was that user's.
  void confirmed(qint64 userId);

 protected:
  void onState(const SystemUserState& state) override;

 private:
  SystemUserEntity user_;
  AuthField* password_ = nullptr;
};

// Opens the password sheet over the window of `context`; the sheet, or null when the window has no
// overlay to show it on.
SystemUserPasswordModal* openSystemUserPasswordModal(QWidget* context, SystemUserEntity user, PasswordPurpose purpose,
                                                     SystemUserViews views);
