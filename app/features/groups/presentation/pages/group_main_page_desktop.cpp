/*
 * Runs a group's main page: a header with membership and menu, a switch between latest and older
 * posts, the private notice or the thread, and a composer. Two holders drive it: onGroupState()
 * decides what is visible through render(), and onCommentState() fills the thread and follows up
 * this page's own post. Thread requests go through fetch(), which notes their key in requestKey_,
 * and thread states with another key are ignored. A loaded group must come first, because fetch()
 * sends nothing until drawn_ is set.
 */
#include "features/groups/presentation/pages/group_main_page_desktop.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/emptyicon.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/page_state.h"
#include "core/utils/member_text.h"
#include "core/utils/text_styles.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/comment/presentation/widgets/comment_rate_listener.h"
#include "features/comment/presentation/widgets/thread_rows.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/pages/group_gallery_page.h"
#include "features/groups/presentation/pages/group_members_page.h"
#include "features/groups/presentation/pages/group_profile.h"

namespace {

// A title on one line, cut with an ellipsis to the width it is given.
class ElidedTitle : public QLabel {
 public:
  // Plain text shows a title that contains markup just as it was typed. The ignored horizontal
  // policy keeps a long title from forcing the header wider, so the label takes the width it gets
  // and cuts the text to fit.
  explicit ElidedTitle(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  // The whole title is kept apart from the label's own text, since a text already cut could not
  // grow back when the label gets wider.
  void setFullText(const QString& text) {
    full_ = cutShortText(text);
    setToolTip(plainToolTip(full_));
    fit();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    fit();
  }

 private:
  void fit() { setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, width()))); }
  QString full_;
};

// The badge of the private notice: a padlock.
QByteArray padlockSvg(const QColor& stroke) {
  // QColor::name() gives the "#rrggbb" form, so an alpha value in the stroke colour is not carried
  // into the picture.
  return QStringLiteral(
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='%1' stroke-width='1.8' "
             "stroke-linecap='round' stroke-linejoin='round'><rect x='5' y='11' width='14' height='10' rx='2'/>"
             "<path d='M8 11V7a4 4 0 0 1 8 0v4'/><circle cx='12' cy='16' r='1.2'/></svg>")
      .arg(stroke.name())
      .toUtf8();
}

// The leave sheet's own icon: a door with an arrow going out, outlined in red.
QByteArray leaveSvg(const QColor& stroke) {
  return QStringLiteral(
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='%1' stroke-width='1.6' "
             "stroke-linecap='round' stroke-linejoin='round'><path d='M14 4H6a2 2 0 0 0-2 2v12a2 2 0 0 0 2 2h8'/>"
             "<path d='M10 12h10'/><path d='M17 8l4 4-4 4'/></svg>")
      .arg(stroke.name())
      .toUtf8();
}

const QString kEmptyTitle = QStringLiteral("No Activity Yet");
const QString kEmptyMessage = QStringLiteral(
    "This group hasn't had any recent activity. Check back later or start a conversation to get things going!");

}  // namespace

// threadId_ is worked out from id_ and not from the parameter, which has been moved from by then.
// This relies on id_ being declared before threadId_ in the class. An id that names no thread
// leaves threadId_ empty, and fetch() and send() then do nothing.
GroupMainPageDesktop::GroupMainPageDesktop(QString slug, QString id, GroupHolders holders, QWidget* parent)
    : QWidget(parent),
      slug_(std::move(slug)),
      id_(std::move(id)),
      threadId_(group_pages::decimalId(id_)),
      holders_(std::move(holders)) {
  setObjectName(QStringLiteral("GroupMainPageDesktop"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  root_ = new QStackedWidget(this);
  outer->addWidget(root_);
  // The blank must be added first: onGroupState() returns to it by index 0 when there is no group
  // to show.
  auto* blank = new QWidget(root_);
  blank->setObjectName(QStringLiteral("GroupMainBlank"));
  root_->addWidget(blank);
  page_ = new QWidget(root_);
  root_->addWidget(page_);
  auto* column = new QVBoxLayout(page_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The header bar.
  header_ = new QWidget(page_);
  header_->setObjectName(QStringLiteral("GroupMainHeader"));
  header_->setAttribute(Qt::WA_StyledBackground, true);
  auto* bar = new QHBoxLayout(header_);
  bar->setContentsMargins(20, 8, 16, 8);
  bar->setSpacing(12);
  picture_ = group_pages::roundPicture(40, header_);
  picture_->setObjectName(QStringLiteral("GroupMainPicture"));
  bar->addWidget(picture_);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  auto* title = new ElidedTitle(header_);
  // The field is a plain QLabel pointer, but render() casts it back to ElidedTitle, so nothing of
  // another type may be stored in it.
  title_ = title;
  title_->setObjectName(QStringLiteral("GroupMainTitle"));
  QFont titleFont = title_->font();
  titleFont.setPixelSize(16);
  titleFont.setWeight(QFont::DemiBold);
  title_->setFont(titleFont);
  names->addWidget(title_);
  members_ = new QLabel(header_);
  members_->setObjectName(QStringLiteral("GroupMainMembers"));
  names->addWidget(members_);
  bar->addLayout(names, 1);
  // The button starts without an action. render() sets its text and callback once it is known
  // whether the viewer is a member.
  membership_ = new Button(QStringLiteral("Join"), {}, header_);
  membership_->setObjectName(QStringLiteral("GroupMainMembership"));
  membership_->setButtonHeight(32);
  membership_->setButtonWidth(84);
  bar->addWidget(membership_);
  menuButton_ = new QToolButton(header_);
  menuButton_->setObjectName(QStringLiteral("GroupMainMenuButton"));
  menuButton_->setText(QStringLiteral("\u22ee"));
  menuButton_->setToolTip(QStringLiteral("Menu"));
  menuButton_->setAutoRaise(true);
  menuButton_->setCursor(Qt::PointingHandCursor);
  QFont dots = menuButton_->font();
  dots.setPixelSize(22);
  dots.setBold(true);
  menuButton_->setFont(dots);
  bar->addWidget(menuButton_);
  column->addWidget(header_);
  auto* rule = new QFrame(page_);
  rule->setObjectName(QStringLiteral("GroupMainRule"));
  rule->setFixedHeight(1);
  // The line's colour comes from the Window role that restyle() sets, and that role is painted
  // only with the background filled.
  rule->setAutoFillBackground(true);
  column->addWidget(rule);

  // The latest/older switch stands in a band of its own above the conversation, so that no post is
  // ever under it, however far the thread is scrolled.
  switchBand_ = new QWidget(page_);
  switchBand_->setObjectName(QStringLiteral("GroupOlderSwitchBand"));
  auto* band = new QHBoxLayout(switchBand_);
  band->setContentsMargins(kSwitchLeft, kSwitchGap, kSwitchLeft, 0);
  switch_ = new QFrame(switchBand_);
  switch_->setObjectName(QStringLiteral("GroupOlderSwitch"));
  band->addWidget(switch_, 0, Qt::AlignLeft);
  // The band stays hidden until render() meets a group that has an achievedCommentsAt value.
  switchBand_->hide();
  column->addWidget(switchBand_);

  // The body: nothing, the private notice or the conversation.
  body_ = new QStackedWidget(page_);
  // A stacked widget shows the first page added to it, so the body stays empty until render()
  // chooses the notice or the thread.
  nothing_ = new QWidget(body_);
  body_->addWidget(nothing_);
  auto* noticeHolder = new QWidget(body_);
  auto* noticeColumn = new QVBoxLayout(noticeHolder);
  noticeColumn->addStretch(1);
  // The notice stands in a holder that centres it, and the holder is the page of the stack.
  // render() reaches it through notice_->parentWidget(), so the notice must remain its direct
  // child.
  notice_ = new QFrame(noticeHolder);
  notice_->setObjectName(QStringLiteral("GroupPrivateNotice"));
  notice_->setFixedWidth(420);
  auto* card = new QVBoxLayout(notice_);
  card->setContentsMargins(24, 28, 24, 28);
  card->setSpacing(12);
  card->addWidget(new Emptyicon(padlockSvg(kitTheme(this).primary()), notice_), 0, Qt::AlignHCenter);
  auto* noticeTitle = new QLabel(QStringLiteral("Group is private"), notice_);
  noticeTitle->setObjectName(QStringLiteral("GroupPrivateTitle"));
  noticeTitle->setAlignment(Qt::AlignCenter);
  QFont bold = noticeTitle->font();
  bold.setPixelSize(17);
  bold.setWeight(QFont::DemiBold);
  noticeTitle->setFont(bold);
  card->addWidget(noticeTitle);
  auto* line = new QLabel(QStringLiteral("You neither view nor interact until you join the group"), notice_);
  line->setObjectName(QStringLiteral("GroupPrivateLine"));
  line->setAlignment(Qt::AlignCenter);
  line->setWordWrap(true);
  card->addWidget(line);
  joinGroup_ = new Button(
      QStringLiteral("Join Group"), [this] { join(); }, notice_);
  joinGroup_->setObjectName(QStringLiteral("GroupPrivateJoin"));
  card->addWidget(joinGroup_);
  noticeColumn->addWidget(notice_, 0, Qt::AlignHCenter);
  noticeColumn->addStretch(2);
  body_->addWidget(noticeHolder);

  thread_ = new StatusListView(body_);
  thread_->setObjectName(QStringLiteral("GroupConversation"));
  thread_->setRowSpacing(12);
  thread_->setEstimatedRowHeight(180);
  thread_->setEmptyBox(kEmptyTitle, kEmptyMessage);
  auto* endRoom = new QWidget;
  endRoom->setObjectName(QStringLiteral("GroupConversationEndRoom"));
  endRoom->setFixedHeight(kEndRoom);
  thread_->setFooter(endRoom);
  // The index given to the builder is a position in rows_, from which buildCard() takes the post.
  thread_->setRowBuilder([this](int index) { return buildCard(index); });
  // The shared end-of-list watcher asks for the next page; the holder sends nothing past the end.
  connect(thread_, &StatusListView::nextRequested, this, [this] { fetch(); });
  // A retry goes out just like a request for the next page, without the refetch flag.
  connect(thread_, &StatusListView::retryRequested, this, [this] { fetch(); });
  body_->addWidget(thread_);
  column->addWidget(body_, 1);

  box_ = new CommentBox(holders_.auth, QStringLiteral("Write a post"), false, page_);
  box_->setObjectName(QStringLiteral("GroupComposer"));
  // The paths gather here until a post succeeds. send() only copies them, so a post that fails
  // keeps its pictures for another try.
  connect(box_, &CommentBox::filePicked, this, [this](const QString& path) { attachedImages_.append(path); });
  connect(box_, &CommentBox::sendRequested, this, &GroupMainPageDesktop::send);
  PageState::of(this).keepText(QStringLiteral("post"), box_).keepPaths(QStringLiteral("pictures"), &attachedImages_);
  box_->hide();
  column->addWidget(box_);

  auto* chips = new QHBoxLayout(switch_);
  chips->setContentsMargins(4, 4, 4, 4);
  chips->setSpacing(4);
  latest_ = new QPushButton(QStringLiteral("Latest Comments"), switch_);
  latest_->setObjectName(QStringLiteral("GroupLatestComments"));
  older_ = new QPushButton(QStringLiteral("Older Comments"), switch_);
  older_->setObjectName(QStringLiteral("GroupOlderComments"));
  // The chips are checkable but not exclusive by themselves, and a click on the checked one would
  // leave neither checked. fetch() therefore sets both from showOlder_ after a click.
  for (QPushButton* chip : {latest_, older_}) {
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chips->addWidget(chip);
  }
  latest_->setChecked(true);
  // showOlder_ must change before the call, because fetch() reads it for the request and for the
  // chips.
  connect(latest_, &QPushButton::clicked, this, [this] {
    showOlder_ = false;
    fetch(true);
  });
  connect(older_, &QPushButton::clicked, this, [this] {
    showOlder_ = true;
    fetch(true);
  });

  // The menu near the top right corner; only the three dots open and close it.
  menu_ = new QFrame(this);
  menu_->setObjectName(QStringLiteral("GroupMainMenu"));
  auto* entries = new QVBoxLayout(menu_);
  entries->setContentsMargins(6, 6, 6, 6);
  entries->setSpacing(0);
  auto entry = [this, entries](const QString& text, const char* name) {
    auto* button = new QPushButton(text, menu_);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    entries->addWidget(button);
    return button;
  };
  about_ = entry(QStringLiteral("About Group"), "GroupMenuAbout");
  membersEntry_ = entry(QStringLiteral("Members"), "GroupMenuMembers");
  gallery_ = entry(QStringLiteral("Gallery"), "GroupMenuGallery");
  leave_ = entry(QStringLiteral("Leave Group"), "GroupMenuLeave");
  connect(about_, &QPushButton::clicked, this, [this] { openSheet(new GroupProfile(id_, slug_, holders_)); });
  connect(membersEntry_, &QPushButton::clicked, this, [this] { openSheet(new GroupMembersPage(slug_, holders_)); });
  connect(gallery_, &QPushButton::clicked, this, [this] { openSheet(new GroupGalleryPage(slug_, holders_)); });
  connect(leave_, &QPushButton::clicked, this, &GroupMainPageDesktop::confirmLeave);
  menu_->hide();
  // The menu is shown before it is measured and placed, since place() moves it only while it is
  // visible. adjustSize() comes before place(), which needs the final width to line up the right
  // edge.
  connect(menuButton_, &QToolButton::clicked, this, [this] {
    menu_->setVisible(!menu_->isVisible());
    if (menu_->isVisible()) {
      menu_->adjustSize();
      place();
      menu_->raise();
    }
  });

  // The listener must exist before onGroupState() runs below: if a group is already loaded, that
  // call reaches fetch(), which hands the listener its key.
  rateListener_ = new CommentRateListener(holders_.comments, this, [this] { fetch(true); });
  kitFollowLook(this, [this] { restyle(); });
  if (holders_.groups)
    connect(holders_.groups.get(), &StateNotifier::changed, this, &GroupMainPageDesktop::onGroupState);
  if (holders_.comments)
    connect(holders_.comments.get(), &StateNotifier::changed, this, &GroupMainPageDesktop::onCommentState);
  // The connections only report later changes, so the state the holder already has is drawn here.
  onGroupState();
}

// The test is isHidden() and not isVisible(), because the entries of a closed menu are not visible
// although nobody hid them. The list is thus the same whether the menu is open or closed: three
// entries for a visitor, and "Leave Group" as the fourth for a member.
QList<QPushButton*> GroupMainPageDesktop::menuEntries() const {
  QList<QPushButton*> shown;
  for (QPushButton* entry : {about_, membersEntry_, gallery_, leave_})
    if (!entry->isHidden()) shown.append(entry);
  return shown;
}

bool GroupMainPageDesktop::showsGroup() const { return root_->currentWidget() == page_; }

void GroupMainPageDesktop::onGroupState() {
  if (!holders_.groups) return;
  const GroupState& state = holders_.groups->state();
  // The private notice's button shows every join under way; the header's never looks busy.
  joinGroup_->setIsLoading(std::holds_alternative<GroupActionLoading>(state));
  // While a group is loading or an action runs, the page last drawn stays as it is. The notice's
  // button has to be updated before this return, or it would not show a join under way.
  if (std::holds_alternative<GroupLoading>(state) || isGroupActionState(state)) return;
  const auto* loaded = std::get_if<GroupLoaded>(&state);
  // In every state left over there is no group to show. Clearing drawn_ stops fetch(), and
  // clearing group_ stops join(), until a loaded state arrives.
  if (!loaded) {
    drawn_ = false;
    group_.reset();
    menu_->hide();
    root_->setCurrentIndex(0);
    return;
  }
  drawn_ = true;
  root_->setCurrentWidget(page_);
  render(loaded->details);
  // The first time a group is there to show, its thread is asked for from its first page, so
  // that a thread still held from an earlier visit does not go on with its next page.
  if (!fetched_) {
    fetched_ = true;
    fetch(true);
  }
}

void GroupMainPageDesktop::render(const std::optional<Group>& group) {
  // The comparison needs the previous group, so it must come before group_ is replaced. It also
  // counts as a change when there was no group before or there is none now.
  const bool markerChanged = !group_ || !group || group_->achievedCommentsAt != group->achievedCommentsAt;
  group_ = group;
  // Without a group both flags are false, and the header falls back to the default picture, "--",
  // 0 members and "Join".
  const bool member = group && group->isMember;
  const bool closed = group && group->groupType == QStringLiteral("closed");
  picture_->setStoragePath(QStringLiteral("groups"),
                           group && !group->image.isEmpty() ? group->image : QStringLiteral("default_image.png"));
  static_cast<ElidedTitle*>(title_)->setFullText(group && !group->title.isEmpty() ? group->title
                                                                                  : QStringLiteral("--"));
  members_->setText(QString::number(group ? group->membersCount : 0) + QStringLiteral(" ") +
                    QStringLiteral("Member(s)"));
  membership_->setText(member ? QStringLiteral("Joined") : QStringLiteral("Join"));
  // "Joined" is a state, not an action.
  membership_->setOnPressed(member ? std::function<void()>{} : std::function<void()>{[this] { join(); }});
  membership_->setCursor(member ? Qt::ArrowCursor : Qt::PointingHandCursor);
  leave_->setVisible(member);
  // "Leave Group" may just have appeared or gone, so an open menu is measured and placed again.
  if (menu_->isVisible()) {
    menu_->adjustSize();
    place();
  }
  // The composer is for members, while the notice needs both a closed group and a viewer who is
  // not a member. A visitor to an open group thus gets the thread without a composer, and a member
  // of a closed group gets both.
  box_->setVisible(member);
  body_->setCurrentWidget(!member && closed ? notice_->parentWidget() : static_cast<QWidget*>(thread_));
  const bool withSwitch = group && group->achievedCommentsAt.has_value();
  switchBand_->setVisible(withSwitch);
  latest_->setChecked(!showOlder_);
  older_->setChecked(showOlder_);
  // The room above the first card depends on achievedCommentsAt, so the rows already built must be
  // made again when it changes.
  if (markerChanged) thread_->resetRows();
  place();
  // The colours of the membership button depend on group_, so the styling comes after the new
  // group is stored.
  restyle();
}

// Asks for posts of this group's thread, from the start when refetch is set and otherwise for what
// comes next. The choice between latest and older goes along as "new" or "old", together with the
// group's achievedCommentsAt.
void GroupMainPageDesktop::fetch(bool refetch) {
  // A route id that names no group thread asks for nothing.
  if (!threadId_ || !holders_.comments || !drawn_) return;
  FetchComments event;
  event.id = *threadId_;
  event.commentable = Commentable::group;
  event.refetch = refetch;
  event.sort = Sort::oldest;
  if (group_) event.achievedAt = group_->achievedCommentsAt;
  event.achievedType = showOlder_ ? QStringLiteral("old") : QStringLiteral("new");
  latest_->setChecked(!showOlder_);
  older_->setChecked(showOlder_);
  // The key is taken before the event is moved away, and stored before add(), so that a state sent
  // out during that call is already recognised as the answer to this request.
  requestKey_ = event.key();
  rateListener_->setKey(requestKey_);
  holders_.comments->add(std::move(event));
}

// Handles two kinds of state from the comments holder. Action states concern a single act such as
// posting and end in the first branch, while the others carry the thread itself and are matched
// against requestKey_.
void GroupMainPageDesktop::onCommentState() {
  if (!holders_.comments || !threadId_) return;
  const CommentState& state = holders_.comments->state();
  if (const CommentAction* action = asCommentAction(state)) {
    // Outcomes leave the list on screen; only this page's own post is followed up.
    if (!posting_ || !action->key.isOf(Commentable::group, *threadId_)) return;
    // Success empties the composer and reads the thread again from the start, so that the new post
    // can appear. After an error the text and pictures stay where they are. Both outcomes clear
    // posting_, without which send() would refuse every later post.
    if (std::holds_alternative<CommentActionSuccess>(state)) {
      posting_ = false;
      box_->clear();
      attachedImages_ = QStringList();
      fetch(true);
    } else if (const auto* failed = std::get_if<CommentActionError>(&state)) {
      posting_ = false;
      if (OverlayHost* host = OverlayHost::of(this)) host->showSnackBar(failed->message, MessageType::error);
    }
    return;
  }
  // Before the first request there is no key to compare with, and a thread the holder still has
  // from elsewhere must not be drawn.
  if (!requestKey_) return;
  if (const auto* loaded = std::get_if<CommentLoaded>(&state)) {
    // The latest request alone counts: an answer with another key is dropped and leaves the list
    // as it is.
    if (loaded->key == *requestKey_) showThread(loaded->data, loaded->nextPageError);
  } else if (const auto* loading = std::get_if<CommentLoading>(&state)) {
    if (loading->key == *requestKey_) thread_->showLoading();
  } else if (const auto* error = std::get_if<CommentError>(&state)) {
    if (error->key == *requestKey_) thread_->showFailure(error->message);
  }
}

void GroupMainPageDesktop::showThread(const comments::CommentData& data, const std::optional<QString>& nextPageError) {
  // The view and rows_ go together, because buildCard() looks up the view's row numbers in rows_.
  showThreadRows(thread_, rows_, data, nextPageError);
}

QWidget* GroupMainPageDesktop::buildCard(int index) {
  // An index past the rows now held gives no widget, instead of reading outside the list.
  if (index < 0 || index >= rows_.size()) return nullptr;
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("GroupPostRow"));
  auto* row = new QHBoxLayout(holder);
  // The first post keeps a little room under the switch's band.
  const bool underSwitch = index == 0 && group_ && group_->achievedCommentsAt.has_value();
  row->setContentsMargins(0, underSwitch ? kSwitchRoom : 0, 0, 0);
  row->addWidget(new CommentCard(rows_.at(index), holders_.comments, holder), 0, Qt::AlignHCenter);
  return holder;
}

// Both join buttons end up here. While a group action runs the call does nothing, so a second
// click sends no second request. It only sends the event: the button reads "Joined" once a loaded
// state with the new membership reaches render().
void GroupMainPageDesktop::join() {
  if (!holders_.groups || !group_ || std::holds_alternative<GroupActionLoading>(holders_.groups->state())) return;
  holders_.groups->add(GroupActionEvent{group_->slug, QStringLiteral("join_group")});
}

void GroupMainPageDesktop::send(const QString& text) {
  // A second tap while the post runs would post it twice; a route id that names no group posts
  // nothing.
  if (posting_ || !threadId_ || !holders_.comments) return;
  // The flag is set before add(), since onCommentState() ignores the outcome of a post unless it
  // is already set, even if that outcome arrives during the call.
  posting_ = true;
  SaveComment event;
  event.id = *threadId_;
  event.comment = text;
  event.commentable = Commentable::group;
  event.images = attachedImages_;
  holders_.comments->add(std::move(event));
}

void GroupMainPageDesktop::confirmLeave() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  // The service takes no leave request: the sheet asks, and closes either way without claiming
  // that the member has left.
  auto guarded = std::make_shared<QPointer<QWidget>>();
  // The modal takes these callbacks in its constructor, before its own address is known, so they
  // share a pointer that is filled in afterwards. As a QPointer it turns null when the sheet is
  // deleted some other way, and closing then does nothing.
  auto close = [host, guarded] {
    if (*guarded) host->close(*guarded);
  };
  auto* modal =
      new ConfirmModal(close, close, QStringLiteral("Are you sure you want to leave this group?"),
                       QStringLiteral("Yes, Leave group"), std::nullopt, leaveSvg(kitTheme(this).roles.alertRed));
  modal->setObjectName(QStringLiteral("GroupLeaveConfirm"));
  *guarded = modal;
  host->showBottomSheet(modal);
}

// Takes over a widget that the caller has just made without a parent. With no overlay host to show
// it, the widget is deleted here, or it would leak.
void GroupMainPageDesktop::openSheet(QWidget* content) {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) {
    delete content;
    return;
  }
  host->showSideSheet(content, kitTheme(this).surface());
}

// The menu's left edge is the page width less kMenuRight and the menu's own width. A page of 900
// and a menu of 160 give 740 less kMenuRight, so the right edge keeps its distance when
// resizeEvent() calls this again.
void GroupMainPageDesktop::place() {
  if (menu_->isVisible()) menu_->move(width() - kMenuRight - menu_->width(), kMenuTop);
  menu_->raise();
}

void GroupMainPageDesktop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void GroupMainPageDesktop::mousePressEvent(QMouseEvent* event) {
  // A tap on the page takes the keyboard away from the composer.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

// Runs when the look changes and at the end of each render(), so it must also work while group_ is
// empty. The membership button then gets the colours of a viewer who has not joined.
void GroupMainPageDesktop::restyle() {
  const ThemeData& theme = kitTheme(this);
  const BoxDecoration box = roundBorder(brightnessOf(this));
  notice_->setStyleSheet(QStringLiteral("QFrame#GroupPrivateNotice { %1 }").arg(box.styleSheet()));
  // The rule for GroupMenuLeave wins over the general button colour because it names the object.
  // Its red is passed through kitReadableOn() against the fill of the menu on which it stands.
  menu_->setStyleSheet(
      QStringLiteral("QFrame#GroupMainMenu { background: %1; border: 1px solid %2; border-radius: 10px; }"
                     "QPushButton { text-align: left; padding: 8px 18px; border: none; color: %3; background: "
                     "transparent; }"
                     "QPushButton:hover { background: %4; border-radius: 6px; }"
                     "QPushButton#GroupMenuLeave { color: %5; }")
          .arg(kitCss(theme.roles.raisedFill), kitCss(theme.roles.cardBorder), kitCss(theme.roles.strongText),
               kitCss(theme.roles.pressOverlay), kitCss(kitReadableOn(theme.roles.alertRed, theme.roles.raisedFill))));
  switch_->setStyleSheet(
      QStringLiteral("QFrame#GroupOlderSwitch { background: %1; border-radius: 18px; }"
                     "QPushButton { border: none; border-radius: 14px; padding: 6px 14px; color: %2; background: "
                     "transparent; }"
                     "QPushButton:checked { background: %3; }")
          .arg(kitCss(theme.roles.tabTrack), kitCss(theme.roles.strongText), kitCss(theme.surface())));
  menuButton_->setStyleSheet(
      QStringLiteral("QToolButton { color: %1; border: none; padding: 0 4px; }").arg(kitCss(theme.roles.strongText)));
  QPalette muted = members_->palette();
  muted.setColor(QPalette::WindowText, theme.roles.secondaryText);
  members_->setPalette(muted);
  // No field holds the line, so it is found by its object name, which must match the one given in
  // the constructor.
  if (auto* rule = page_->findChild<QFrame*>(QStringLiteral("GroupMainRule"))) {
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, theme.divider());
    rule->setPalette(palette);
  }
  // The membership button is small and outlined; "Joined" reads as a quiet state.
  const bool member = group_ && group_->isMember;
  membership_->setColor(member ? theme.roles.paleFill : theme.surface());
  membership_->setTextColor(member ? theme.roles.ink : theme.primary());
  membership_->setBorderColor(member ? theme.roles.buttonBorder : theme.primary());
}
