/*
 * Lists the blocked members, each with an "Unblock" button, and keeps the list in step with the
 * service. The page and its rows listen to the same BlockCubit but to different parts of its
 * state: a row watches for the action on its own member, while the page takes the lists and the
 * outcomes. A press starts the unblocking; when it succeeds, the page asks for the whole list
 * again and builds new rows from users_.
 */
#include "features/settings/presentation/pages/users_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "core/utils/date_utils.h"
#include "core/utils/member_text.h"
#include "features/my_account/presentation/cubit/block_cubit.h"

namespace {

QString displayName(const User& user) {
  // A display name that is missing or empty falls back to the first and last names. The trim
  // removes the joining space when one of them is empty: "Ada" and "" give "Ada", not "Ada ".
  if (user.displayName && !user.displayName->isEmpty()) return *user.displayName;
  return (user.firstName + QLatin1Char(' ') + user.lastName).trimmed();
}

}  // namespace

// Nothing keeps a reference to `blocked`: the texts are copied into the views and the id into
// memberId_, so the page may replace its list while the row still stands.
UserBlockedList::UserBlockedList(const BlockedUser& blocked, std::shared_ptr<BlockCubit> block, QWidget* parent)
    : QWidget(parent), memberId_(blocked.targetUser.userId.value_or(0)), block_(std::move(block)) {
  setObjectName(QStringLiteral("blockedRow"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(14);

  auto* picture = new NetworkImage(this);
  picture->setObjectName(QStringLiteral("blockedPicture"));
  picture->setFixedSize(44, 44);
  // Half of the 44-pixel side, which makes the picture a circle.
  picture->setCornerRadius(22);
  // A member without a picture gets the service's placeholder rather than a broken picture.
  const QString image = blocked.targetUser.image;
  picture->setStoragePath(QStringLiteral("members/cache"),
                          image.isEmpty() ? QStringLiteral("40_0_no_image_placeholder.png") : image);
  row->addWidget(picture);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  // One line, elided: a long name never pushes "Unblock" out of the row.
  auto* name = new ClampedLabel(isolatedName(displayName(blocked.targetUser)), 1, this);
  name->setObjectName(QStringLiteral("blockedName"));
  auto* date = new QLabel(formatDate(blocked.createdAt), this);
  date->setObjectName(QStringLiteral("blockedDate"));
  date->setTextFormat(Qt::PlainText);
  texts->addWidget(name);
  texts->addWidget(date);
  row->addLayout(texts, 1);

  unblock_ = new QPushButton(QStringLiteral("Unblock"), this);
  unblock_->setObjectName(QStringLiteral("unblockButton"));
  // A fixed size keeps the row from shifting when the text gives way to the ring.
  unblock_->setFixedSize(80, 34);
  unblock_->setCursor(Qt::PointingHandCursor);
  busyRing_ = new ProgressRing(unblock_);
  // Centred in the 80 by 34 button: (80 - 20) / 2 is 30 and (34 - 20) / 2 is 7. A change of either
  // size means working these out again.
  busyRing_->setGeometry(30, 7, 20, 20);
  busyRing_->hide();
  row->addWidget(unblock_);
  // The row is built before it joins the page, so its colours are set once the look is known.
  kitFollowLook(this, [this, name, date] {
    const ThemeData& theme = kitTheme(this);
    name->setStyleSheet(QStringLiteral("font-size:15px;font-weight:600;color:%1;").arg(kitCss(theme.roles.strongText)));
    date->setStyleSheet(QStringLiteral("font-size:13px;color:%1;").arg(kitCss(theme.roles.secondaryText)));
    unblock_->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:8px;padding:0px;"
                       "font-weight:600;}")
            .arg(kitCss(theme.roles.paleFill), kitCss(theme.roles.deepRed), kitCss(theme.roles.buttonBorder)));
    busyRing_->setColor(theme.roles.deepRed);
  });

  connect(unblock_, &QPushButton::clicked, this, [this] {
    if (isBusy() || !block_) return;
    startDetached(block_->unblockedUser(UnBlockUserParams{memberId_}), this, QStringLiteral("unblocking a member"));
  });
  connect(block_.get(), &StateNotifier::changed, this, [this] { onState(); });
  // A row may be built while its member is being unblocked, so it takes the present state at once
  // instead of waiting for the next change.
  onState();
}

bool UserBlockedList::isBusy() const {
  // The loading state names its member. With rows for 7 and 9 and an action on 7, the row for 9
  // answers false and its button stays enabled.
  const auto* loading = std::get_if<BlockUserActionLoading>(&block_->state());
  return loading && loading->userId == memberId_;
}

void UserBlockedList::onState() {
  const bool busy = isBusy();
  // The text is emptied because the ring is drawn over the same spot in the button.
  unblock_->setText(busy ? QString() : QStringLiteral("Unblock"));
  unblock_->setEnabled(!busy);
  busyRing_->setVisible(busy);
}

UsersSettings::UsersSettings(QWidget* parent) : QWidget(parent), block_(read<BlockCubit>(parent)) {
  setObjectName(QStringLiteral("usersSettings"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 0);
  column->setSpacing(24);

  auto* heading = new QHBoxLayout;
  heading->setSpacing(10);
  auto* title = new QLabel(QStringLiteral("Blocked User"), this);
  title->setObjectName(QStringLiteral("blockedTitle"));
  heading->addWidget(title);
  badge_ = new QLabel(QStringLiteral("--"), this);
  badge_->setObjectName(QStringLiteral("blockedCountBadge"));
  badge_->setAlignment(Qt::AlignCenter);
  badge_->setFixedSize(32, 20);
  heading->addWidget(badge_);
  spinner_ = new ProgressRing(this);
  spinner_->setObjectName(QStringLiteral("blockedSpinner"));
  spinner_->setFixedSize(16, 16);
  spinner_->hide();
  heading->addWidget(spinner_);
  heading->addStretch(1);
  column->addLayout(heading);
  kitFollowLook(this, [this, title] {
    const ThemeData& theme = kitTheme(this);
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:700;color:%1;").arg(kitCss(theme.roles.titleInk)));
    badge_->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:10px;font-size:12px;font-weight:600;")
                              .arg(kitCss(theme.roles.deepRed), kitCss(theme.roles.onColour)));
    spinner_->setColor(theme.roles.deepRed);
  });

  list_ = new StatusListView(this);
  list_->setObjectName(QStringLiteral("blockedList"));
  list_->setEmptyBox(kEmptyText);
  list_->setEstimatedRowHeight(60);
  // users_ is read when a row is asked for, so the builder is installed once and serves later
  // lists as well. An index outside the present list gives no row.
  list_->setRowBuilder([this](int index) -> QWidget* {
    if (index < 0 || index >= users_.size()) return nullptr;
    return new UserBlockedList(users_.at(index), block_);
  });
  column->addWidget(list_, 1);

  // Connected before the list is asked for, so an answer that comes at once is not missed.
  connect(block_.get(), &StateNotifier::changed, this, [this] { onState(); });
  // Starts blank and does not call onState(): a state left in the shared cubit, such as the
  // outcome of an earlier unblocking, would otherwise be announced again.
  list_->showBlank();
  startDetached(block_->getBlockedUser(), this, QStringLiteral("reading the blocked members"));
}

// Collected from the widgets under the list and not from users_, so it gives the rows that exist
// at this moment.
QList<UserBlockedList*> UsersSettings::rows() const { return list_->findChildren<UserBlockedList*>(); }

void UsersSettings::onState() {
  const BlockState& state = block_->state();
  // The action states leave the list as it is; their outcome is told in a snack bar.
  if (const auto* done = std::get_if<BlockUserActionLoaded>(&state)) {
    if (OverlayHost* host = OverlayHost::of(this)) host->showSnackBar(done->message);
    // Comes after the message: `done` points into the cubit's state, which the new request may
    // replace.
    startDetached(block_->getBlockedUser(), this, QStringLiteral("reading the blocked members"));
    return;
  }
  if (const auto* failed = std::get_if<BlockUserActionLoadedError>(&state)) {
    if (OverlayHost* host = OverlayHost::of(this)) host->showSnackBar(failed->message, MessageType::error);
    return;
  }
  // The row concerned shows this state itself. Going on would put the badge back to "--" although
  // the list has not changed.
  if (std::holds_alternative<BlockUserActionLoading>(state)) return;

  // Turns for a reading of the list, not for an unblocking, which has the ring in its row.
  spinner_->setVisible(std::holds_alternative<BlockUserLoading>(state));
  if (const auto* loaded = std::get_if<BlockUserLoaded>(&state)) {
    // Stored before the list is told to rebuild, because the row builder reads users_.
    users_ = loaded->users;
    // The list comes whole each time: rows built for the last one (an unblocked member's among
    // them) are built again rather than kept in place.
    list_->resetRows();
    badge_->setText(QString::number(users_.size()));
    if (users_.isEmpty())
      list_->showEmpty();
    else
      list_->showRows(static_cast<int>(users_.size()), StatusListView::Foot::none);
    return;
  }
  // Reached while the list is being read or after that failed, when no count is known. During a
  // reading the list view is left alone, so the rows from the last answer stay until the new one
  // arrives.
  badge_->setText(QStringLiteral("--"));
  if (const auto* error = std::get_if<BlockUserError>(&state)) list_->showFailure(error->message);
}
