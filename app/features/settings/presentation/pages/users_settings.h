#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "features/my_account/domain/entities/account_records.h"

class BlockCubit;
class QPushButton;
class ProgressRing;
class QLabel;
class StatusListView;

// One blocked member: picture, name, the day of the block and "Unblock". The button is busy
// while the block holder unblocks the member this row passed (the blocked member's id).
class UserBlockedList : public QWidget {
  Q_OBJECT

 public:
  UserBlockedList(const BlockedUser& blocked, std::shared_ptr<BlockCubit> block, QWidget* parent = nullptr);

  qint64 memberId() const { return memberId_; }
  QPushButton* unblockButton() const { return unblock_; }
  bool isBusy() const;

 private:
  void onState();

  qint64 memberId_ = 0;
  std::shared_ptr<BlockCubit> block_;
  QPushButton* unblock_ = nullptr;
  ProgressRing* busyRing_ = nullptr;
};

// The member's blocked members ("account-settings-users"): read when it opens and again after
// each unblock; an unblock in progress leaves the list on screen.
class UsersSettings : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kEmptyText = QStringLiteral("You haven't blocked any users");

  explicit UsersSettings(QWidget* parent = nullptr);

  QLabel* badge() const { return badge_; }
  StatusListView* listView() const { return list_; }
  const QList<BlockedUser>& users() const { return users_; }
  QList<UserBlockedList*> rows() const;

 private:
  void onState();

  std::shared_ptr<BlockCubit> block_;
  QList<BlockedUser> users_;
  QLabel* badge_ = nullptr;
  ProgressRing* spinner_ = nullptr;
  StatusListView* list_ = nullptr;
};
