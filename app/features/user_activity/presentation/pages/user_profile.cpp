/*
 * Shows one member's profile out of a holder that all pages share. loadProfile() asks, the answer
 * arrives as a state change, and render() picks one of four stacked views. The holder has one
 * profile at a time, so ownProfile() checks whose it is, and awaiting_, askedAgain_ and
 * reloadOnShow_ decide when to ask again after another member's profile has taken its place.
 * Follow and unfollow go through a second holder, whose success leads back to loadProfile(). The
 * constructor builds the widgets before connecting the holders, because rendering writes into
 * them.
 */
#include "features/user_activity/presentation/pages/user_profile.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/cubits/app_data_cubit.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loading_skeleton.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/pinned_tab_strip.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/common/widgets/furniture/scroll_away_box.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/look_up.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/app_links.h"
#include "core/utils/text_styles.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/chat/presentation/widgets/compose_modal.h"
#include "features/my_account/presentation/cubit/action_cubit.h"
#include "features/user_activity/presentation/bloc/user_activity_bloc.h"
#include "features/user_activity/presentation/widgets/about_tab.h"
#include "features/user_activity/presentation/widgets/activities_tab.h"

namespace {

// The page's content never grows wider than this, so a maximised window keeps it readable.
constexpr int kProfileMaxWidth = 820;
// How often a page in view asks again for a profile the shared holder dropped for another
// member's: two pages in view that each want their own member stop taking turns.
constexpr int kAskAgainAtMost = 2;

// A route id is a member's id only when it is a plain decimal number.
std::optional<qint64> parseId(const QString& id) {
  // Eighteen digits always fit a qint64, whose largest value has nineteen, so the conversion below
  // cannot overflow. "12" is accepted; an empty text, "-5" and "12a" are not.
  if (id.isEmpty() || id.size() > 18) return std::nullopt;
  for (QChar c : id)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  return id.toLongLong();
}

// A missing text and an empty one look the same to the reader: both become two dashes.
QString orDashesText(const std::optional<QString>& text) {
  return text && !text->isEmpty() ? *text : QStringLiteral("--");
}

// The small round dot between the two counts.
class Dot : public QWidget {
 public:
  explicit Dot(QWidget* parent) : QWidget(parent) { setFixedSize(4, 4); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The colour is read at each paint, so a repaint is enough to follow a change of look.
    p.setBrush(kitTheme(this).roles.mutedText);
    p.drawEllipse(rect());
  }
};

QLabel* textLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  // Names and about texts come from members. Left to itself a QLabel guesses the format and could
  // render such text as markup; this shows it as typed.
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// The page tests each of these pointers before using it, so a holder that was not found leaves its
// part idle.
UserProfileHolders UserProfileHolders::of(const QWidget* context) {
  return UserProfileHolders{lookUp<AppDataCubit>(context), lookUp<ActionCubit>(context),
                            lookUp<UserActivityBloc>(context), lookUp<AuthBloc>(context)};
}

// memberId_ is parsed from id_, because the parameter has been moved from by then; id_ must
// therefore stay declared before memberId_ in the class.
UserProfile::UserProfile(QString id, UserProfileHolders holders, QWidget* parent)
    : QWidget(parent), holders_(std::move(holders)), id_(std::move(id)), memberId_(parseId(id_)) {
  setObjectName(QStringLiteral("UserProfile"));
  setAutoFillBackground(true);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* centre = new QWidget(this);
  centre->setMaximumWidth(kProfileMaxWidth);
  // The column takes the width up to its maximum; what is left goes equally to either side.
  outer->addStretch(1);
  outer->addWidget(centre, 1000);
  outer->addStretch(1);
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(24, 16, 24, 12);
  column->setSpacing(12);
  auto* back = new BackWidget(std::nullopt, std::nullopt, std::nullopt, centre);
  back->setObjectName(QStringLiteral("profileBack"));
  column->addWidget(back, 0, Qt::AlignLeft);

  // Holds the empty view, the skeleton, the failure text and the profile; render() chooses which
  // one is in front.
  body_ = new QStackedWidget(centre);
  body_->setObjectName(QStringLiteral("profileBody"));
  empty_ = new QWidget(body_);
  body_->addWidget(empty_);
  // The stack's page is this box and not the skeleton inside it, which is why render() and
  // showing() go through skeleton_->parentWidget(). The stretch below keeps the skeleton at the
  // top.
  auto* skeletonBox = new QWidget(body_);
  auto* skeletonColumn = new QVBoxLayout(skeletonBox);
  skeletonColumn->setContentsMargins(0, 0, 0, 0);
  skeleton_ = new LoadingSkeletonProfileBox(skeletonBox);
  skeleton_->setObjectName(QStringLiteral("profileSkeleton"));
  skeletonColumn->addWidget(skeleton_);
  skeletonColumn->addStretch(1);
  body_->addWidget(skeletonBox);
  failure_ = textLabel(body_, QStringLiteral("profileFailure"));
  failure_->setAlignment(Qt::AlignCenter);
  failure_->setWordWrap(true);
  body_->addWidget(failure_);
  buildProfileView();
  body_->addWidget(profileView_);
  column->addWidget(body_, 1);

  // restyle() writes to the card, its labels, the failure text and the profile view without
  // testing most of them, so it may be hooked up only after all of them exist.
  kitFollowLook(this, [this] { restyle(); });
  if (!memberId_) {
    // Not a member's id: nothing to ask for; the back button alone.
    body_->setCurrentWidget(empty_);
    return;
  }
  // Naming this page as the context ends the connection when the page is destroyed, while the
  // shared holder lives on.
  if (holders_.appData) connect(holders_.appData.get(), &StateNotifier::changed, this, [this] { render(); });
  if (holders_.action) connect(holders_.action.get(), &StateNotifier::changed, this, [this] { onActionChanged(); });
  // The holders may already have this member's profile or a follow under way, and no change would
  // announce either, so both are drawn once before asking.
  render();
  renderAction();
  loadProfile(true);
}

UserProfile::~UserProfile() = default;

void UserProfile::openInSideSheet(QWidget* context, const QString& id) {
  OverlayHost* host = OverlayHost::of(context);
  // Tested before the page is made: the page starts without a parent and would have no owner if
  // there were no host to take it.
  if (!host) return;
  auto* page = new UserProfile(id, UserProfileHolders::of(context));
  host->showSideSheet(page, kitTheme(context).surface());
}

// Runs once, from the constructor. Widgets made here without a parent, such as card_, get one when
// a layout or the scrolling page takes them.
void UserProfile::buildProfileView() {
  // The card: photo, names, handle, about text, counts and the action row.
  card_ = new QFrame;
  card_->setObjectName(QStringLiteral("profileCard"));
  auto* card = new QVBoxLayout(card_);
  card->setContentsMargins(16, 16, 16, 16);
  card->setSpacing(0);
  photo_ = new NetworkImage(card_);
  photo_->setObjectName(QStringLiteral("profilePhoto"));
  photo_->setFixedSize(64, 64);
  photo_->setFit(NetworkImage::Fit::cover);
  // Half of the 64 pixel side, which makes the square photo a circle.
  photo_->setCornerRadius(32);
  card->addWidget(photo_, 0, Qt::AlignLeft);
  card->addSpacing(8);
  // At most two lines, elided: a long name never pushes the card's controls out of the window.
  name_ = new ClampedLabel(QString(), 2, card_);
  name_->setObjectName(QStringLiteral("profileName"));
  card->addWidget(name_);
  card->addSpacing(2);
  // One line, elided: a long handle never widens the card.
  handle_ = new ClampedLabel(QString(), 1, card_);
  handle_->setObjectName(QStringLiteral("profileHandle"));
  card->addWidget(handle_);
  card->addSpacing(12);
  about_ = textLabel(card_, QStringLiteral("profileAbout"));
  about_->setWordWrap(true);
  card->addWidget(about_);
  card->addSpacing(12);
  auto* counts = new QHBoxLayout;
  counts->setSpacing(0);
  followers_ = textLabel(card_, QStringLiteral("followerCount"));
  followerWord_ = textLabel(card_, QStringLiteral("followerWord"));
  // The leading space parts the word from the number, because the row's own spacing is 0.
  followerWord_->setText(QStringLiteral(" Follower"));
  dot_ = new Dot(card_);
  following_ = textLabel(card_, QStringLiteral("followingCount"));
  followingWord_ = textLabel(card_, QStringLiteral("followingWord"));
  followingWord_->setText(QStringLiteral(" Following"));
  counts->addWidget(followers_);
  counts->addWidget(followerWord_);
  counts->addSpacing(12);
  counts->addWidget(dot_, 0, Qt::AlignVCenter);
  counts->addSpacing(12);
  counts->addWidget(following_);
  counts->addWidget(followingWord_);
  counts->addStretch(1);
  card->addLayout(counts);
  card->addSpacing(16);
  auto* actions = new QHBoxLayout;
  // This label is only the starting one; renderProfile() sets it from the relationship once a
  // profile is there.
  follow_ = new Button(
      QStringLiteral("Follow"), [this] { toggleFollow(); }, card_);
  follow_->setObjectName(QStringLiteral("followButton"));
  follow_->setButtonWidth(140);
  message_ = new RoundIconButton(KitGlyph::envelope, 42, card_);
  message_->setObjectName(QStringLiteral("messageButton"));
  message_->setToolTip(QStringLiteral("Message"));
  message_->setAccessibleName(QStringLiteral("Message"));
  connect(message_, &QPushButton::clicked, this, [this] { openMessages(); });
  actions->addWidget(follow_, 0, Qt::AlignVCenter);
  actions->addStretch(1);
  actions->addWidget(message_, 0, Qt::AlignVCenter);
  card->addLayout(actions);

  auto* cardHolder = new QWidget;
  auto* holderColumn = new QVBoxLayout(cardHolder);
  holderColumn->setContentsMargins(0, 0, 0, 0);
  holderColumn->addWidget(card_);

  auto* header = new CollapsingHeader(0, 0);
  header->setObjectName(QStringLiteral("profileHeader"));
  header->setFlexible(new ScrollAwayBox(cardHolder, header));
  profileView_ = new CollapsingHeaderPage(header, CollapsingHeaderPage::Behaviour::pinned);
  profileView_->setObjectName(QStringLiteral("profileScroll"));
  // Lets eventFilter() fit the height of the tab's content to the view each time the view is
  // resized.
  profileView_->installEventFilter(this);

  tabs_ = new PillTabBar(PillTabBar::Shape::pill);
  tabs_->setObjectName(QStringLiteral("profileTabs"));
  tabs_->addTab(QStringLiteral("About"));
  tabs_->addTab(QStringLiteral("Activities"));
  tabs_->setExpanding(true);
  profileView_->setPinnedStrip(new PinnedTabStrip(tabs_, 16, 0, 8));
  connect(tabs_, &PillTabBar::currentChanged, this, [this](int index) { showTab(index); });

  tabHost_ = new QWidget;
  tabHost_->setObjectName(QStringLiteral("profileTabHost"));
  tabColumn_ = new QVBoxLayout(tabHost_);
  tabColumn_->setContentsMargins(0, 8, 0, 0);
  tabColumn_->setSpacing(0);
  profileView_->setContent(tabHost_);
  // The tabs were added before the signal was connected, so the first one is created by hand. It
  // needs tabColumn_, which is why this comes last.
  showTab(0);
}

// Nothing is returned here: the answer shows up as a state change of the holder and is read by
// render(). Without a member id or a holder the call does nothing.
void UserProfile::loadProfile(bool refresh) {
  if (!memberId_ || !holders_.appData) return;
  GetProfileOptions options;
  options.refresh = refresh;
  // The viewer is named only when signed in; the service then tells whether they follow.
  if (holders_.auth && holders_.auth->isSignedIn() && holders_.auth->signedInUser())
    options.userId = holders_.auth->signedInUser()->userId;
  // Set before the request starts, so that a state change during the start already finds it true.
  awaiting_ = true;
  startDetached(holders_.appData->getProfile(*memberId_, options), this, QStringLiteral("member profile"));
}

// Null unless the holder has exactly this member: on a page for member 7, a loaded member 9 gives
// null. The pointer leads into the holder's own state, so use it at once and do not keep it across
// a state change.
const Profile* UserProfile::ownProfile() const {
  if (!memberId_ || !holders_.appData) return nullptr;
  const auto* loaded = std::get_if<AppUserProfile>(&holders_.appData->state());
  if (!loaded || loaded->profile.user.id != memberId_) return nullptr;
  return &loaded->profile;
}

// The order of the tests matters. This member's own profile is ruled out first, so the later
// AppUserProfile branch can only mean somebody else's.
void UserProfile::render() {
  if (!memberId_ || !holders_.appData) return;
  const AppDataState& state = holders_.appData->state();
  if (const Profile* profile = ownProfile()) {
    awaiting_ = false;
    // The page's own answer has come, so a later clash with another member's page gets its full
    // number of repeats again.
    askedAgain_ = 0;
    renderProfile(*profile);
    body_->setCurrentWidget(profileView_);
  } else if (std::holds_alternative<AppDataLoading>(state)) {
    body_->setCurrentWidget(skeleton_->parentWidget());
  } else if (const auto* failed = std::get_if<AppDataFailure>(&state)) {
    // A failure also ends the wait, so another member's profile arriving after it does not start a
    // repeat.
    awaiting_ = false;
    failure_->setText(failed->message);
    body_->setCurrentWidget(failure_);
  } else if (std::holds_alternative<AppUserProfile>(state)) {
    // Another member's profile: this page's own request was overtaken. Hidden, it asks again on
    // show; in view, while its own answer is still due (the holder dropped it for the later
    // request), it asks again now: the skeleton would otherwise stay for ever.
    body_->setCurrentWidget(skeleton_->parentWidget());
    if (!isVisible()) {
      reloadOnShow_ = true;
    } else if (awaiting_ && askedAgain_ < kAskAgainAtMost) {
      // Counted before asking, because the request may change the holder's state and bring
      // render() back here. With a limit of 2 the page asks at counts 0 and 1 and stays on the
      // skeleton at 2.
      ++askedAgain_;
      loadProfile(false);
    }
  } else {
    body_->setCurrentWidget(empty_);
  }
}

void UserProfile::renderProfile(const Profile& profile) {
  const FullUserModel& user = profile.user;
  // Copied, so that toggleFollow() can still choose the right action when the holder has moved on
  // to another member.
  relationship_ = profile.relationship;
  const QUrl photo(getUserImage(user.imageUrl));
  // Rendering happens on each state change; an unchanged photo is left alone.
  if (photo_->url() != photo) photo_->setUrl(photo);
  // Each half is replaced on its own, so a member without a last name shows the first name
  // followed by two dashes.
  name_->setFullText(orDashesText(user.firstName) + QLatin1Char(' ') + orDashesText(user.lastName));
  handle_->setFullText(QStringLiteral("@") + orDashesText(user.displayName));
  setLongPlainText(about_, orDashesText(user.aboutMe));
  followers_->setText(QString::number(profile.follower));
  following_->setText(QString::number(profile.following));
  follow_->setText(profile.relationship ? QStringLiteral("Unfollow") : QStringLiteral("Follow"));
}

// Without an action holder the button is never busy.
void UserProfile::renderAction() {
  // Busy whoever started the follow: one app-wide holder does every follow and unfollow.
  const bool busy = holders_.action && std::holds_alternative<ActionLoading>(holders_.action->state());
  follow_->setIsLoading(busy);
}

// Connected only when the action holder exists, so it is used here without a test. The success is
// not matched to a member: a follow started on another page also reloads this one.
void UserProfile::onActionChanged() {
  renderAction();
  const ActionState& state = holders_.action->state();
  // Only the page in view speaks and reloads; one beneath it asks again when it is shown.
  if (const auto* success = std::get_if<ActionSuccess>(&state)) {
    if (!isVisible()) {
      reloadOnShow_ = true;
      return;
    }
    // The holder's state is not changed by the message, but the button's label is: it follows only
    // when the reload brings the new relationship.
    showSnackBar(this, success->message, MessageType::success);
    loadProfile(false);
  } else if (const auto* failed = std::get_if<ActionFailure>(&state)) {
    if (isVisible()) showSnackBar(this, failed->message, MessageType::error);
  }
}

void UserProfile::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (reloadOnShow_) {
    // Cleared before asking, so that a render during the request can set it again and the next
    // show will act on it.
    reloadOnShow_ = false;
    // A refresh is requested only when the holder no longer has this member's profile; when it
    // does, the page asks without one.
    loadProfile(ownProfile() == nullptr);
  }
}

void UserProfile::showTab(int index) {
  if (tab_) {
    tabColumn_->removeWidget(tab_);
    // The old tab leaves the layout and the screen now, while its deletion waits for the event
    // loop; the new one is never shown beside it.
    tab_->hide();
    tab_->deleteLater();
  }
  // Each tab is made afresh when it comes into view: the Activities tab asks for the counters
  // every time.
  if (index == 1) {
    tab_ = new ActivitiesTab(id_, holders_.activity, tabHost_);
  } else {
    // A page without a valid id builds this tab too, with member 0, but the empty view stays in
    // front of it.
    tab_ = new AboutTab(holders_.appData, memberId_.value_or(0), tabHost_);
  }
  tabColumn_->addWidget(tab_);
  tab_->show();
}

// Chooses by the relationship last rendered and does not change it. The new value arrives with the
// profile that is loaded after the action succeeds.
void UserProfile::toggleFollow() {
  if (!memberId_ || !holders_.action) return;
  // The route's member, whatever profile the shared holder shows at this moment.
  if (relationship_) {
    holders_.action->unfollowUser(*memberId_);
  } else {
    holders_.action->followUser(*memberId_);
  }
}

void UserProfile::openMessages() {
  const Profile* profile = ownProfile();
  // The choice below and the partner's names come from the loaded profile, so nothing opens while
  // another member's profile, a failure or a loading state is in the holder.
  if (!memberId_ || !profile) return;
  // Without a relationship the member gets the compose window; with one the conversation opens
  // directly.
  if (!profile->relationship) {
    ComposeModal::open(this, *memberId_);
    return;
  }
  const FullUserModel& member = profile->user;
  // The chat route takes a User, so the fields it needs are copied out of the profile. The copy no
  // longer depends on the holder's state.
  User partner;
  partner.firstName = member.firstName.value_or(QString());
  partner.lastName = member.lastName.value_or(QString());
  partner.displayName = member.username;
  partner.userId = *memberId_;
  partner.image = member.image.value_or(QString());
  // Looked up before the sheet is closed, as are the partner and the id, so that the push below
  // needs nothing more from this page.
  Navigation& router = navigationOf(this);
  const QString friendId = QString::number(*memberId_);
  // Shown in a side sheet, the page makes way for the conversation.
  if (OverlayHost* host = OverlayHost::of(this)) host->close(this);
  router.pushNamed(QStringLiteral("chats"), {{QStringLiteral("friendId"), friendId}}, {}, QVariant::fromValue(partner));
}

bool UserProfile::eventFilter(QObject* watched, QEvent* event) {
  if (watched == profileView_ && event->type() == QEvent::Resize) {
    // The tab's content is as tall as the page's view below the pinned tabs, so that a short tab
    // still lets the card scroll away.
    const int strip = profileView_->pinnedStrip() ? profileView_->pinnedStrip()->sizeHint().height() : 0;
    // With a view 600 high and a strip of 50 the content is at least 550 high. A view lower than
    // the strip would give a negative height, which becomes 0.
    tabHost_->setMinimumHeight(std::max(0, profileView_->height() - strip));
  }
  // The filter only watches: the event is passed on, so the view still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

// Sets colours and fonts only, never texts, so it can run at any time after the widgets are built
// and in any profile state.
void UserProfile::restyle() {
  const ThemeData& theme = kitTheme(this);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, theme.surface());
  setPalette(palette);
  const BoxDecoration box = roundBorder(brightnessOf(this));
  // The rule names the card's object. QLabel derives from QFrame, so a rule for QFrame alone would
  // draw the border around each label in the card as well.
  card_->setStyleSheet(QStringLiteral("QFrame#profileCard { %1 }").arg(box.styleSheet()));
  const auto apply = [](QLabel* label, const TextStyle& style) {
    label->setFont(style.font);
    // The transparent background lets the card's own fill show behind the text.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(kitCss(style.color)));
  };
  TextStyle name = textBoldLg(this);
  name.color = theme.roles.strongText;
  apply(name_, name);
  TextStyle grey = textSm(this);
  grey.color = theme.roles.mutedText;
  apply(handle_, grey);
  apply(about_, grey);
  apply(followerWord_, grey);
  apply(followingWord_, grey);
  TextStyle count = textBoldMd(this);
  count.color = theme.roles.strongText;
  apply(followers_, count);
  apply(following_, count);
  TextStyle failure = textBoldMd(this, 500);
  failure.color = theme.roles.strongText;
  apply(failure_, failure);
  // The header and the strip are given the surface colour themselves, to match the page's palette
  // set above.
  if (profileView_ && profileView_->header()) profileView_->header()->setBackground(theme.surface());
  if (auto* strip = qobject_cast<PinnedTabStrip*>(profileView_->pinnedStrip())) strip->setBackground(theme.surface());
}

// Read back from the stack and not from a separate flag, so it cannot differ from the view in
// front. The empty view is what remains after the three tests.
UserProfile::Showing UserProfile::showing() const {
  QWidget* shown = body_->currentWidget();
  if (shown == profileView_) return Showing::profile;
  if (shown == failure_) return Showing::failure;
  if (shown == skeleton_->parentWidget()) return Showing::skeleton;
  return Showing::nothing;
}
