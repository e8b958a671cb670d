#pragma once

#include <QAbstractButton>
#include <QCoroTask>
#include <QWidget>
#include <memory>

#include "core/common/model/user_notification_sub.h"

class AuthBloc;
class QLabel;

// A switch that shows a value it does not own: a tap asks for the other value, and the switch
// moves only when the page sets it. Green while on.
class NotificationSwitch : public QAbstractButton {
  Q_OBJECT
 public:
  explicit NotificationSwitch(QWidget* parent = nullptr);
  bool isOn() const { return on_; }
  void setOn(bool on);
  QSize sizeHint() const override { return {46, 26}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool on_ = false;
};

// The member's e-mail and SMS notifications on the service ("account-settings-notification"):
// read each time the page opens; a change is sent only for a signed-in member (a guest gets the
// sign-in sheet) and the record is read again after it went through.
class NotificationAppSettings : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationAppSettings(QWidget* parent = nullptr, std::shared_ptr<AuthBloc> auth = nullptr);

  const UserNotificationSub& record() const { return record_; }
  NotificationSwitch* emailSwitch() const { return email_; }
  NotificationSwitch* smsSwitch() const { return sms_; }
  // The expiry line under "SMS Notifications"; hidden without an SMS subscription.
  QLabel* expiryLine() const { return expiry_; }
  // Set after each read of the record has answered, successful or not.
  int readsDone() const { return readsDone_; }

  // What moving the switches does.
  void moveEmail(bool wanted);
  void moveSms();

 private:
  QCoro::Task<> fetch();
  QCoro::Task<> changeEmail(bool wanted);
  QCoro::Task<> changeSms();
  bool guestGetsSignIn();
  void present(const UserNotificationSub& record);

  std::shared_ptr<AuthBloc> auth_;
  UserNotificationSub record_ = UserNotificationSub::empty();
  NotificationSwitch* email_ = nullptr;
  NotificationSwitch* sms_ = nullptr;
  QLabel* expiry_ = nullptr;
  int readsDone_ = 0;
};
