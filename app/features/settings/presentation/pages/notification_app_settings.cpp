/*
 * Shows a member's e-mail and SMS subscriptions as two switches and sends the changes asked for. A
 * click passes the guest check, starts a change request and, if that reports success, reads the
 * record again. `present` is the single place where a record reaches the switches and the expiry
 * line, so a click alone moves nothing. The asynchronous steps guard against the page closing
 * while they wait.
 */
#include "features/settings/presentation/pages/notification_app_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/apis/quick_api.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/look_up.h"
#include "core/error/server_exception.h"
#include "core/state/start_detached.h"
#include "core/utils/date_utils.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/login_modal.h"
#include "features/settings/presentation/widgets/settings_parts.h"

NotificationSwitch::NotificationSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  // The size is fixed at the hint's 46 by 26, from which the drawing derives its track and knob.
  setFixedSize(sizeHint());
}

void NotificationSwitch::setOn(bool on) {
  // Kept apart from the button's own checked state, so a click does not flip it. Setting it emits
  // no `clicked`, so showing a record cannot start another request.
  on_ = on;
  update();
}

void NotificationSwitch::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // At 46 by 26 the track is 44 by 24 with a corner radius of 12, which makes round ends. The knob
  // is 24 - 4 = 20 wide and starts at x = 1 + 2 = 3 when off and at 45 - 2 - 20 = 23 when on.
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(Qt::NoPen);
  painter.setBrush(on_ ? theme.roles.successText : theme.roles.neutralGrey);
  painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  const qreal knob = track.height() - 4;
  const qreal x = on_ ? track.right() - 2 - knob : track.left() + 2;
  painter.setBrush(theme.roles.onColour);
  painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

namespace {

// A titled row with its switch at the end and an optional line under the title.
QWidget* switchRow(const QString& title, NotificationSwitch* toggle, QLabel* below, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setMaximumWidth(560);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 8, 0, 8);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* label = new QLabel(title, row);
  label->setObjectName(QStringLiteral("switchTitle"));
  texts->addWidget(label);
  if (below) texts->addWidget(below);
  // The switch and the lower line are created as children of the page; joining the row's layout
  // makes them children of the row, so they are laid out and hidden with it.
  line->addLayout(texts, 1);
  line->addWidget(toggle, 0, Qt::AlignVCenter);
  kitFollowLook(row, [row, label, below] {
    const ThemeData& theme = kitTheme(row);
    label->setStyleSheet(
        QStringLiteral("font-size:16px;font-weight:600;color:%1;").arg(kitCss(theme.roles.strongText)));
    if (below) below->setStyleSheet(QStringLiteral("font-size:13px;color:%1;").arg(kitCss(theme.roles.secondaryText)));
  });
  return row;
}

}  // namespace

// A bloc passed in wins over the lookup. The result may be null, which `guestGetsSignIn` treats as
// not signed in.
NotificationAppSettings::NotificationAppSettings(QWidget* parent, std::shared_ptr<AuthBloc> auth)
    : QWidget(parent), auth_(auth ? std::move(auth) : lookUp<AuthBloc>(parent)) {
  setObjectName(QStringLiteral("NotificationAppSettings"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  column->addWidget(settingsHeading(QStringLiteral("Notification Settings"), this));
  email_ = new NotificationSwitch(this);
  email_->setObjectName(QStringLiteral("emailSwitch"));
  sms_ = new NotificationSwitch(this);
  sms_->setObjectName(QStringLiteral("smsSwitch"));
  expiry_ = new QLabel(this);
  expiry_->setObjectName(QStringLiteral("smsExpiry"));
  expiry_->hide();
  column->addWidget(switchRow(QStringLiteral("Email Notifications"), email_, nullptr, this));
  column->addWidget(switchRow(QStringLiteral("SMS Notifications"), sms_, expiry_, this));
  column->addStretch(1);
  // The switch still shows the old value at the click, so its opposite is what the user wants: on
  // asks for false. The SMS action takes no value.
  connect(email_, &QAbstractButton::clicked, this, [this] { moveEmail(!email_->isOn()); });
  connect(sms_, &QAbstractButton::clicked, this, [this] { moveSms(); });
  // Shows the empty record first, so that the switches and the hidden expiry line agree with
  // `record_` until the read answers.
  present(record_);
  startDetached(fetch(), this, QStringLiteral("reading the notification subscriptions"));
}

void NotificationAppSettings::present(const UserNotificationSub& record) {
  record_ = record;
  email_->setOn(record.emailSub);
  sms_->setOn(record.smsSubEnabled);
  // Two separate flags are at work: the line follows `smsSub` and the switch follows
  // `smsSubEnabled`, so an expiry date can show beside a switch that is off.
  expiry_->setVisible(record.smsSub);
  expiry_->setText(QStringLiteral("SMS Subscription Expires: ") + formatDate(record.smsSubEndDate.value_or(0)) +
                   QStringLiteral(" "));
}

QCoro::Task<> NotificationAppSettings::fetch() {
  QPointer<NotificationAppSettings> self(this);
  // Stays empty when the read fails, which tells a failure apart from a record whose values are
  // all off.
  std::optional<UserNotificationSub> fetched;
  try {
    QuickApi api;
    fetched = co_await api.getNotificationSub();
  } catch (const ServerException&) {
    // An unread record leaves the switches as they are.
  }
  // The page may have been closed during the wait, so no member is used before this test.
  if (!self) co_return;
  ++readsDone_;
  if (fetched) present(*fetched);
}

// True means the guest has been dealt with and the caller must stop without sending.
bool NotificationAppSettings::guestGetsSignIn() {
  if (auth_ && auth_->isSignedIn()) return false;
  LoginModal::open(this);
  return true;
}

void NotificationAppSettings::moveEmail(bool wanted) {
  if (guestGetsSignIn()) return;
  startDetached(changeEmail(wanted), this, QStringLiteral("changing the e-mail subscription"));
}

void NotificationAppSettings::moveSms() {
  if (guestGetsSignIn()) return;
  startDetached(changeSms(), this, QStringLiteral("changing the SMS subscription"));
}

QCoro::Task<> NotificationAppSettings::changeEmail(bool wanted) {
  QPointer<NotificationAppSettings> self(this);
  bool done = false;
  try {
    QuickApi api;
    done = co_await api.subUnSubPhpList(wanted);
  } catch (const ServerException&) {
    // A refused change is not told; the switch keeps the record's value.
  }
  if (!self || !done) co_return;
  // The switch takes the value read back, not `wanted`. If this second read fails, it goes on
  // showing the earlier record.
  co_await self->fetch();
}

// Unlike the e-mail change, a server error is told to the user here. An answer of false without an
// error stays silent and leads to no new read.
QCoro::Task<> NotificationAppSettings::changeSms() {
  QPointer<NotificationAppSettings> self(this);
  bool done = false;
  QString failure;
  try {
    QuickApi api;
    done = co_await api.unSubSms();
  } catch (const ServerException& e) {
    failure = e.message;
  }
  if (!self) co_return;
  if (!failure.isEmpty()) {
    showSnackBar(self, failure, MessageType::error);
    co_return;
  }
  if (done) co_await self->fetch();
}
