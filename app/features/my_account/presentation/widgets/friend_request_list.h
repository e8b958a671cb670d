#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "core/common/entities/user.h"

class ActionCubit;
class Button;
class NetworkImage;
class QLabel;

// One pending friend request: the sender's round picture (the service's placeholder when there
// is none), name and "@" user name, each opening the sender's profile, and "Confirm" and
// "Ignore", which answer through the list; while `busy` both show a spinner and do nothing.
class FriendRequestList : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAvatar = 48;
  static inline const QString kPlaceholder = QStringLiteral("40_0_no_image_placeholder.png");

  FriendRequestList(User sender, bool busy, std::function<void(QString answer)> onAnswer,
                    std::shared_ptr<ActionCubit> action = nullptr, QWidget* parent = nullptr);

  const User& sender() const { return sender_; }
  qint64 senderId() const { return sender_.userId.value_or(0); }
  NetworkImage* avatar() const { return avatar_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* usernameLabel() const { return username_; }
  Button* confirmButton() const { return confirm_; }
  Button* ignoreButton() const { return ignore_; }
  // Opens "user-profile" for the sender.
  void navigateProfile();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  User sender_;
  NetworkImage* avatar_;
  QLabel* name_;
  QLabel* username_;
  Button* confirm_;
  Button* ignore_;
};
