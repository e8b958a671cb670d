/*
 * Builds the row for one friend request and turns clicks into one of two results: an answer word
 * handed to the caller's callback, or a push of the sender's profile route. The constructor lays
 * out everything from the sender and the busy flag, so the row holds no request state beyond its
 * copy of the sender. The picture and the two labels have no click signal the row relies on; it
 * filters their events instead, and eventFilter leads to navigateProfile. Colours are kept apart
 * from the layout, in one closure given to kitFollowLook.
 */
#include "features/my_account/presentation/widgets/friend_request_list.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/router/navigation.h"
#include "core/utils/member_text.h"
#include "core/utils/text_styles.h"
#include "features/my_account/presentation/cubit/action_cubit.h"

namespace {

// The fixed size repeats the button's own width and height settings, so the layout can neither
// stretch nor squeeze the two answers and they stay equally wide whatever their text.
Button* answerButton(const QString& text, std::function<void()> onPressed, QWidget* parent) {
  auto* button = new Button(text, std::move(onPressed), parent);
  button->setButtonWidth(89);
  button->setButtonHeight(34);
  button->setFixedSize(89, 34);
  button->setRadius(200);
  return button;
}

}  // namespace

// `busy` is read only here and has no setter in this class. `action` is not stored either: the row
// connects to it but does not keep it alive, and the connection ends with whichever of the two
// goes first.
FriendRequestList::FriendRequestList(User sender, bool busy, std::function<void(QString)> onAnswer,
                                     std::shared_ptr<ActionCubit> action, QWidget* parent)
    : QWidget(parent), sender_(std::move(sender)) {
  setObjectName(QStringLiteral("FriendRequestList"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);

  avatar_ = new NetworkImage(this);
  avatar_->setObjectName(QStringLiteral("friendRequestAvatar"));
  avatar_->setFixedSize(kAvatar, kAvatar);
  avatar_->setFit(NetworkImage::Fit::cover);
  // Half the side makes the square a circle: 48 / 2 = 24.
  avatar_->setCornerRadius(kAvatar / 2);
  avatar_->setCursor(Qt::PointingHandCursor);
  // The placeholder lies under a different storage path from the members' own pictures, so the
  // folder and the file name have to change together.
  if (sender_.image.isEmpty())
    avatar_->setStoragePath(QStringLiteral("members/cache"), kPlaceholder);
  else
    avatar_->setStoragePath(QStringLiteral("members"), sender_.image);
  row->addWidget(avatar_, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  // A name longer than the list is wide ends in an ellipsis, whole in its tooltip, and the row
  // stays within the list.
  name_ = new ClampedLabel(isolatedName(sender_.firstName + QLatin1Char(' ') + sender_.lastName), 1, this);
  name_->setObjectName(QStringLiteral("friendRequestName"));
  name_->setFont(textBoldLg(this).font);
  name_->setCursor(Qt::PointingHandCursor);
  username_ = new ClampedLabel(QStringLiteral("@") + isolatedName(sender_.username.value_or(QString())), 1, this);
  username_->setObjectName(QStringLiteral("friendRequestUsername"));
  // The font is a copy, so the heavier weight stays with this label.
  QFont small = textSm(this).font;
  small.setWeight(QFont::Medium);
  username_->setFont(small);
  username_->setCursor(Qt::PointingHandCursor);
  // A sender without a user name shows no bare "@".
  if (sender_.username.value_or(QString()).isEmpty()) username_->hide();
  column->addWidget(name_);
  column->addWidget(username_);

  // Calling answer("confirm") sends nothing; it returns the closure that the button runs later.
  // Both closures hold their own copy of the callback because the constructor's parameter is gone
  // by the time of a click. With an empty callback a click does nothing.
  auto answer = [onAnswer](const QString& word) {
    return [onAnswer, word] {
      if (onAnswer) onAnswer(word);
    };
  };
  confirm_ = answerButton(QStringLiteral("Confirm"), answer(QStringLiteral("confirm")), this);
  confirm_->setObjectName(QStringLiteral("friendRequestConfirm"));
  ignore_ = answerButton(QStringLiteral("Ignore"), answer(QStringLiteral("ignore")), this);
  ignore_->setObjectName(QStringLiteral("friendRequestIgnore"));
  // Both buttons lock together, so a second, contrary answer cannot be pressed while the first is
  // under way.
  for (Button* button : {confirm_, ignore_}) {
    button->setIsLoading(busy);
    button->setIsDisabled(busy);
  }
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 8, 0, 0);
  buttons->setSpacing(12);
  // The stretch comes first and takes the spare width, which pushes both buttons to the trailing
  // edge.
  buttons->addStretch(1);
  buttons->addWidget(confirm_);
  buttons->addWidget(ignore_);
  column->addLayout(buttons);
  row->addLayout(column, 1);

  // The casts give the braced list a single element type, as the three pointers differ in class.
  for (QWidget* opener :
       {static_cast<QWidget*>(avatar_), static_cast<QWidget*>(name_), static_cast<QWidget*>(username_)})
    opener->installEventFilter(this);

  kitFollowLook(this, [this] {
    const ThemeData& theme = kitTheme(this);
    name_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.titleInk)));
    username_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.mutedText)));
    confirm_->setColor(theme.primary());
    confirm_->setTextColor(theme.onPrimary());
    confirm_->setBorderColor(theme.primary());
    ignore_->setColor(theme.roles.paleFill);
    ignore_->setTextColor(theme.primary());
    ignore_->setBorderColor(theme.roles.modalButtonBorder);
  });
  // The row follows the action holder's states as the other member rows do; it shows nothing
  // of them.
  if (action) connect(action.get(), &StateNotifier::changed, this, qOverload<>(&QWidget::update));
}

// A sender without an id goes out as "0", the fallback of senderId().
void FriendRequestList::navigateProfile() {
  navigationOf(this).pushNamed(QStringLiteral("user-profile"), {{QStringLiteral("id"), QString::number(senderId())}});
}

// Qt sends the release to the widget that was pressed even when the pointer has left it, so the
// bounds check lets a member drag away to cancel. On the 48-pixel picture a release at x = 60
// opens nothing. The position is relative to the watched widget, hence its own rect and not the
// row's. Returning true keeps a handled release from going further; other events pass on
// untouched.
bool FriendRequestList::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* view = qobject_cast<QWidget*>(watched);
    if (mouse->button() == Qt::LeftButton && view && view->rect().contains(mouse->position().toPoint())) {
      navigateProfile();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
