/*
 * Builds one row for a member and sends its follow or unfollow through a shared ActionCubit. The
 * constructor fixes label, width and colours from the data it gets, and no later step changes
 * them, so a changed follow state needs a new row. Changes of the cubit only reach render, which
 * enables or disables the button. A button tap goes to toggle, and a tap on the rest of the row to
 * mouseReleaseEvent.
 */
#include "features/my_account/presentation/widgets/user_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/rounded_button.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/utils/member_text.h"
#include "core/utils/text_styles.h"
#include "features/my_account/presentation/cubit/action_cubit.h"

// A null `action` is looked up from `parent`, so one of the two should lead to a cubit; without
// any, the button stays enabled but toggle does nothing.
UserList::UserList(UserListData data, std::shared_ptr<ActionCubit> action, QWidget* parent)
    : QWidget(parent), data_(std::move(data)), action_(action ? std::move(action) : read<ActionCubit>(parent)) {
  setObjectName(QStringLiteral("UserList"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(16);

  picture_ = new NetworkImage(this);
  picture_->setObjectName(QStringLiteral("UserListPicture"));
  picture_->setFixedSize(kPictureSide, kPictureSide);
  // Half the side as radius makes the square a circle: 40 / 2 = 20.
  picture_->setCornerRadius(kPictureSide / 2);
  picture_->setStoragePath(QStringLiteral("members"), data_.image);
  row->addWidget(picture_);

  // One line, elided: a long name never pushes the follow button out of the row.
  name_ = new ClampedLabel(isolatedName(data_.name), 1, this);
  name_->setObjectName(QStringLiteral("UserListName"));
  name_->setFont(textBoldMd(this, 500).font);
  row->addWidget(name_, 1);

  const bool following = data_.isFollowing;
  button_ = new RoundedButton(
      following ? QStringLiteral("Unfollow") : QStringLiteral("Follow"), [this] { toggle(); }, this);
  button_->setObjectName(following ? QStringLiteral("UserListUnfollow") : QStringLiteral("UserListFollow"));
  button_->setButtonWidth(following ? kUnfollowWidth : kFollowWidth);
  button_->setButtonHeight(kButtonHeight);
  button_->setRadius(200);
  row->addWidget(button_, 0, Qt::AlignVCenter);

  // `following` is captured by value; it is the same value that chose the label above, so colours
  // and label agree.
  kitFollowLook(this, [this, following] {
    const ThemeData& theme = kitTheme(this);
    name_->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.roles.titleInk)));
    if (following) {
      button_->setColor(theme.roles.paleFill);
      button_->setTextColor(theme.roles.deepRed);
      button_->setBorderColor(theme.roles.buttonBorder);
    } else {
      // Black in both looks, set off from the dark page by its outline.
      button_->setColor(theme.roles.ink);
      button_->setTextColor(theme.roles.onColour);
      button_->setBorderColor(theme.roles.cardBorder);
    }
  });
  // The row is the connection's context, so no call reaches render after the row is gone.
  if (action_) connect(action_.get(), &StateNotifier::changed, this, [this] { render(); });
  render();
}

// The loading state is not matched against this row's id, so an action on one member disables the
// button of every row that shares the cubit.
void UserList::render() {
  const bool busy = action_ && std::holds_alternative<ActionLoading>(action_->state());
  button_->setIsDisabled(busy);
}

// Tests the loading state again instead of relying on the disabled button, so a second action
// cannot start from here while one runs.
void UserList::toggle() {
  if (!action_ || std::holds_alternative<ActionLoading>(action_->state())) return;
  if (data_.isFollowing)
    action_->unfollowUser(data_.id);
  else
    action_->followUser(data_.id);
}

void UserList::mouseReleaseEvent(QMouseEvent* event) {
  // The button takes its own taps; anywhere else on the row opens the member's profile.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // Accepting the event keeps it from passing on to the parent widget; other buttons, and
    // releases outside the row, take the default handling below.
    event->accept();
    navigationOf(this).pushNamed(QStringLiteral("user-profile"), {{QStringLiteral("id"), QString::number(data_.id)}});
    return;
  }
  QWidget::mouseReleaseEvent(event);
}
