#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

class AppCustomizationCubit;
class AuthBloc;
class CartCubit;
class NetworkImage;
class NotificationsCubit;
class RoundedButton;

// The small red count laid over the top right corner of a control, 7.5 above and 8 right of it.
class BarBadge : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kWidth = 24;
  static constexpr int kHeight = 20;

  explicit BarBadge(QWidget* parent);
  // Places the badge on `control`'s corner (both in the same parent).
  void placeOn(const QWidget* control);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The controls at the right end of the top bar: "System Users", "Leaderboard", "Cart" with its
// count, the bell with the notification count, and the member's avatar. Each is left out while the
// service switches its feature off; the badges and the avatar follow their holders.
class AppBarActions : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kButtonHeight = 44;
  static constexpr int kWideButton = 146;
  static constexpr int kCartButton = 90;
  static constexpr int kAvatarSide = 44;
  static constexpr int kGap = 16;
  static constexpr int kRightInset = 24;

  // `onAvatarTap` runs on a tap of the avatar.
  AppBarActions(std::function<void()> onAvatarTap, QWidget* parent);

  // The controls on show now, each null while switched off.
  RoundedButton* systemUsersButton() const;
  RoundedButton* leaderboardButton() const;
  RoundedButton* cartButton() const;
  QWidget* bellButton() const;
  // The avatar while it shows, else null.
  NetworkImage* avatar() const;
  // The badges while they show, else null.
  BarBadge* cartBadge() const;
  BarBadge* notificationBadge() const;

  void openSystemUsers();
  void openLeaderboard();
  void openCart();
  void openNotifications();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  void renderCartBadge();
  void renderNotificationBadge();
  void renderAvatar();
  bool isOff(int featureValue) const;

  std::function<void()> onAvatarTap_;
  std::shared_ptr<AppCustomizationCubit> customization_;
  std::shared_ptr<AuthBloc> auth_;
  std::shared_ptr<CartCubit> cart_;
  std::shared_ptr<NotificationsCubit> notifications_;
  QWidget* row_ = nullptr;
  RoundedButton* systemUsers_ = nullptr;
  RoundedButton* leaderboard_ = nullptr;
  QWidget* cartBox_ = nullptr;
  RoundedButton* cartButton_ = nullptr;
  BarBadge* cartBadge_ = nullptr;
  QWidget* bellBox_ = nullptr;
  QWidget* bell_ = nullptr;
  BarBadge* bellBadge_ = nullptr;
  QWidget* avatarBox_ = nullptr;
  NetworkImage* avatar_ = nullptr;
};
