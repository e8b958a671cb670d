/*
 * Draws a group's profile: a header card above a pinned bar of About, Members and Gallery tabs.
 * The details holder feeds the card and the About tab, which redraw on its changed signal, while
 * the groups holder carries out the join. fetch asks for the group, and renderDetails picks one of
 * five header views by the state that comes back. join sends the action and onGroupState follows
 * it; a successful join of this group leads to another fetch, so membership is read from fresh
 * details and not worked out from the action. Either holder may be null, and its signal is then
 * not connected.
 */
#include "features/groups/presentation/pages/group_profile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/custom_checkbox.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loading_skeleton.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/pinned_tab_strip.h"
#include "core/common/widgets/furniture/scroll_away_box.h"
#include "core/common/widgets/info/info_list.h"
#include "core/common/widgets/info/section_header.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/snack_bar.h"
#include "core/state/start_detached.h"
#include "core/utils/date_utils.h"
#include "core/utils/text_styles.h"
#include "core/utils/text_utils.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/cubit/group_details_cubit.h"
#include "features/groups/presentation/pages/group_gallery_page.h"
#include "features/groups/presentation/pages/group_members_page.h"

namespace {

// The bytes are built on the first call and kept for the rest of the run, so the returned
// reference stays valid. The other icons below work the same way.
const QByteArray& schoolIcon() {
  static const QByteArray svg =
      group_pages::rowIcon("<path d='M2 9l10-5 10 5-10 5z'/><path d='M6 11v5c3 2 9 2 12 0v-5'/><path d='M22 9v6'/>");
  return svg;
}
const QByteArray& calendarIcon() {
  static const QByteArray svg = group_pages::rowIcon(
      "<rect x='3' y='5' width='18' height='16' rx='2'/><path d='M3 10h18'/><path d='M8 3v4'/><path d='M16 3v4'/>");
  return svg;
}
const QByteArray& peopleIcon() {
  static const QByteArray svg = group_pages::rowIcon(
      "<circle cx='9' cy='8' r='3.5'/><path d='M2.5 20c.8-3.5 3.4-5.5 6.5-5.5s5.7 2 6.5 5.5'/>"
      "<path d='M16 4.5a3.5 3.5 0 0 1 0 7'/><path d='M18 14.8c2 .7 3.2 2.5 3.5 5.2'/>");
  return svg;
}
const QByteArray& lockIcon() {
  static const QByteArray svg =
      group_pages::rowIcon("<rect x='5' y='11' width='14' height='10' rx='2'/><path d='M8 11V7a4 4 0 0 1 8 0v4'/>");
  return svg;
}

}  // namespace

AboutGroupTab::AboutGroupTab(GroupHolders holders, QWidget* parent) : QWidget(parent), holders_(std::move(holders)) {
  setObjectName(QStringLiteral("AboutGroupTab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 24);
  // The stretch stays last: render inserts the content at index 0, above it, so a short tab keeps
  // to the top.
  column->addStretch(1);
  if (holders_.details) connect(holders_.details.get(), &StateNotifier::changed, this, &AboutGroupTab::render);
  // The signal tells only of later changes, so details that are already loaded have to be drawn
  // here.
  render();
}

QList<InfoList*> AboutGroupTab::rows() const {
  return content_ ? content_->findChildren<InfoList*>() : QList<InfoList*>{};
}

void AboutGroupTab::render() {
  if (content_) {
    // The old content lives on until the event loop deletes it. Hiding it keeps it off the screen
    // meanwhile, and clearing the pointers keeps rows() and the admin block from reaching widgets
    // about to go.
    content_->hide();
    content_->deleteLater();
    content_ = nullptr;
    admin_ = nullptr;
  }
  const auto* loaded = holders_.details ? std::get_if<GroupDetailsLoaded>(&holders_.details->state()) : nullptr;
  if (!loaded) return;
  const Group& group = loaded->group;
  content_ = new QWidget(this);
  auto* rows = new QVBoxLayout(content_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(12);
  rows->addWidget(new SectionHeader(QStringLiteral("Group Admin"), nullptr, content_));
  admin_ = new GroupAdminBlock(group.user, content_);
  rows->addWidget(admin_);
  rows->addSpacing(12);
  rows->addWidget(new SectionHeader(QStringLiteral("Group Information"), nullptr, content_));
  // A group without an institution, or with one whose title is empty, shows "--", so the row is
  // there either way.
  const QString institution =
      group.institution && !group.institution->title.isEmpty() ? group.institution->title : QStringLiteral("--");
  rows->addWidget(new InfoList(schoolIcon(), institution, QStringLiteral("Institution"), content_));
  rows->addWidget(new InfoList(calendarIcon(), formatDate(group.createdAt), QStringLiteral("Created on"), content_));
  rows->addWidget(new InfoList(peopleIcon(), QString::number(group.membersCount), QStringLiteral("Members"), content_));
  rows->addWidget(new InfoList(lockIcon(), group.groupType, QStringLiteral("Group type"), content_));
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, content_);
}

GroupProfile::GroupProfile(QString id, QString slug, GroupHolders holders, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), slug_(std::move(slug)), holders_(std::move(holders)) {
  setObjectName(QStringLiteral("GroupProfile"));
  setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 16, 20, 0);
  outer->setSpacing(8);
  auto* back = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);
  back->setObjectName(QStringLiteral("GroupProfileBack"));
  outer->addWidget(back, 0, Qt::AlignLeft);

  // The header card by the details' state.
  // One of the header's views shows at a time; the hidden ones take no room, so the header is as
  // high as the one on show.
  headerBox_ = new QWidget;
  auto* headerColumn = new QVBoxLayout(headerBox_);
  headerColumn->setContentsMargins(0, 0, 0, 0);
  // An empty widget stands for having nothing to show, so that this case is switched like the
  // other views.
  nothing_ = new QWidget(headerBox_);
  headerColumn->addWidget(nothing_);
  skeleton_ = new LoadingSkeletonProfileBox(headerBox_);
  skeleton_->setObjectName(QStringLiteral("GroupProfileSkeleton"));
  headerColumn->addWidget(skeleton_);
  card_ = new QWidget(headerBox_);
  card_->setObjectName(QStringLiteral("GroupProfileCard"));
  auto* card = new QVBoxLayout(card_);
  card->setContentsMargins(0, 8, 0, 8);
  card->setSpacing(6);
  picture_ = group_pages::roundPicture(64, card_);
  picture_->setObjectName(QStringLiteral("GroupProfilePicture"));
  card->addWidget(picture_, 0, Qt::AlignLeft);
  title_ = new QLabel(card_);
  title_->setObjectName(QStringLiteral("GroupProfileTitle"));
  // The title and the description are the group's own text; as plain text, markup in them is shown
  // as typed and not rendered.
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  card->addWidget(title_);
  count_ = new QLabel(card_);
  count_->setObjectName(QStringLiteral("GroupProfileCount"));
  card->addWidget(count_);
  description_ = new QLabel(card_);
  description_->setObjectName(QStringLiteral("GroupProfileDescription"));
  description_->setTextFormat(Qt::PlainText);
  description_->setWordWrap(true);
  card->addWidget(description_);
  joinBlock_ = new QWidget(card_);
  joinBlock_->setObjectName(QStringLiteral("GroupProfileJoinBlock"));
  auto* joinColumn = new QVBoxLayout(joinBlock_);
  joinColumn->setContentsMargins(0, 8, 0, 0);
  joinColumn->setSpacing(8);
  join_ = new Button(
      QStringLiteral("Join Group"), [this] { join(); }, joinBlock_);
  join_->setObjectName(QStringLiteral("GroupProfileJoin"));
  joinColumn->addWidget(join_);
  auto* shareRow = new QWidget(joinBlock_);
  shareRow->setObjectName(QStringLiteral("GroupProfileShareRow"));
  auto* share = new QHBoxLayout(shareRow);
  share->setContentsMargins(0, 0, 0, 0);
  share->setSpacing(8);
  // Ticked at first; the join request carries the choice.
  share_ = new CustomCheckbox(true, [this](bool value) { share_->setValue(value); });
  // The box is created without a parent and must sit directly in this row: renderJoin hides the
  // row, label included, through share_->parentWidget().
  share_->setParent(shareRow);
  share_->setObjectName(QStringLiteral("GroupProfileShare"));
  share->addWidget(share_);
  auto* shareLabel = new QLabel(kShareLabel, shareRow);
  shareLabel->setObjectName(QStringLiteral("GroupProfileShareLabel"));
  share->addWidget(shareLabel, 1);
  joinColumn->addWidget(shareRow);
  // A member sees only the room the block would take.
  for (QWidget* part : {static_cast<QWidget*>(join_), shareRow}) {
    // sizePolicy() returns a copy, so the changed policy has to be set back. Keeping the size of
    // hidden parts means the card does not change height when the button or the share row goes
    // away.
    QSizePolicy policy = part->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    part->setSizePolicy(policy);
  }
  card->addWidget(joinBlock_);
  headerColumn->addWidget(card_);
  // The notice is handed fetch, so asking again takes the same path as the first load.
  offline_ = new NoInternetPage([this] { fetch(); }, headerBox_);
  headerColumn->addWidget(offline_);
  failure_ = new QLabel(headerBox_);
  failure_->setObjectName(QStringLiteral("GroupProfileFailure"));
  failure_->setTextFormat(Qt::PlainText);
  failure_->setAlignment(Qt::AlignCenter);
  failure_->setWordWrap(true);
  headerColumn->addWidget(failure_);
  // Until this call none of the five views is hidden, so it must come after they all exist and
  // before the header is put on the page.
  showHeader(nothing_);
  auto* header = new CollapsingHeader(0, 0);
  header->setObjectName(QStringLiteral("GroupProfileHeader"));
  header->setFlexible(new ScrollAwayBox(headerBox_, header));
  column_ = new CollapsingHeaderPage(header, CollapsingHeaderPage::Behaviour::pinned);
  column_->setObjectName(QStringLiteral("GroupProfileColumn"));
  // Resizes of the page go to eventFilter, which sets the least height of the tabs.
  column_->installEventFilter(this);
  tabs_ = new PillTabBar(PillTabBar::Shape::pill);
  tabs_->setObjectName(QStringLiteral("GroupProfileTabs"));
  tabs_->addTab(QStringLiteral("About"));
  tabs_->addTab(QStringLiteral("Members"));
  tabs_->addTab(QStringLiteral("Gallery"));
  tabs_->setExpanding(true);
  column_->setPinnedStrip(new PinnedTabStrip(tabs_, 12, 0, 8));
  tabViews_ = new QStackedWidget;
  tabViews_->setObjectName(QStringLiteral("GroupProfileTabViews"));
  // The tab bar's index goes straight to this stack, so the views must be added in the order of
  // the tabs: 0 About, 1 Members, 2 Gallery.
  tabViews_->addWidget(new AboutGroupTab(holders_, tabViews_));
  tabViews_->addWidget(new MemberGroupTab(holders_, tabViews_));
  tabViews_->addWidget(new GalleryGroupTab(holders_, tabViews_));
  // Only a tap on the tabs changes the view.
  connect(tabs_, &PillTabBar::currentChanged, tabViews_, &QStackedWidget::setCurrentIndex);
  column_->setContent(tabViews_);
  outer->addWidget(column_, 1);

  // restyle touches the labels, the header and the pinned strip, so it is hooked up only once they
  // are built.
  kitFollowLook(this, [this] { restyle(); });
  if (holders_.details) connect(holders_.details.get(), &StateNotifier::changed, this, &GroupProfile::renderDetails);
  if (holders_.groups) connect(holders_.groups.get(), &StateNotifier::changed, this, &GroupProfile::onGroupState);
  // Draws what the holder has now, before the fetch brings anything new.
  renderDetails();
  fetch();
}

void GroupProfile::fetch() {
  if (!holders_.details) return;
  // Nothing is awaited here: the outcome arrives as a new state of the details holder, whose
  // changed signal runs renderDetails.
  startDetached(holders_.details->getGroup(GroupParam{slug_}), this, QStringLiteral("group details"));
}

// The view must be one of the five listed here; with any other, all of them would be hidden. The
// choice is also kept in shownHeader_, because isVisible() is false for a child while the page
// itself is not on screen, and showing() has to answer then too.
void GroupProfile::showHeader(QWidget* view) {
  for (QWidget* each : {nothing_, static_cast<QWidget*>(skeleton_), card_, static_cast<QWidget*>(offline_),
                        static_cast<QWidget*>(failure_)})
    each->setVisible(each == view);
  shownHeader_ = view;
}

GroupProfile::Showing GroupProfile::showing() const {
  QWidget* current = shownHeader_;
  if (current == skeleton_) return Showing::loading;
  if (current == card_) return Showing::card;
  if (current == offline_) return Showing::offline;
  if (current == failure_) return Showing::failure;
  return Showing::nothing;
}

void GroupProfile::renderDetails() {
  const GroupDetailsState* state = holders_.details ? &holders_.details->state() : nullptr;
  if (!state) {
    showHeader(nothing_);
  } else if (const auto* loaded = std::get_if<GroupDetailsLoaded>(state)) {
    const Group& group = loaded->group;
    picture_->setStoragePath(QStringLiteral("groups"), group.image);
    title_->setText(cutShortText(group.title));
    count_->setText(QString::number(group.membersCount) + QStringLiteral(" Members"));
    setLongPlainText(description_, group.description);
    showHeader(card_);
  } else if (std::holds_alternative<GroupDetailsLoading>(*state)) {
    showHeader(skeleton_);
  } else if (const auto* failed = std::get_if<GroupDetailsError>(state)) {
    // The error state is told apart by its message alone: a network error gets the offline notice
    // with its way to fetch again, anything else is shown in the service's words.
    if (isNetworkError(failed->message)) {
      showHeader(offline_);
    } else {
      failure_->setText(failed->message);
      showHeader(failure_);
    }
  } else {
    showHeader(nothing_);
  }
  // Runs for every state, not just a loaded one, so the button already fits the details whenever
  // the card comes into view.
  renderJoin();
}

void GroupProfile::renderJoin() {
  const auto* loaded = holders_.details ? std::get_if<GroupDetailsLoaded>(&holders_.details->state()) : nullptr;
  const bool member = loaded && loaded->group.isMember;
  // A closed group's admin may only have the request yet: the button says it went, and a second
  // request is not offered.
  const bool applied = loaded && !member && loaded->hasApplied;
  // A member sees neither button nor share row. Someone who has applied sees a disabled "Request
  // Sent" without the row, and anyone else sees "Join Group" with it. Before the details are
  // loaded the last case applies, but the card is hidden then.
  join_->setVisible(!member);
  join_->setText(applied ? QStringLiteral("Request Sent") : QStringLiteral("Join Group"));
  join_->setIsDisabled(applied);
  share_->parentWidget()->setVisible(!member && !applied);
  // Any group action under way counts as loading, which is the same test by which join() turns
  // down a second request.
  if (holders_.groups) join_->setIsLoading(std::holds_alternative<GroupActionLoading>(holders_.groups->state()));
}

void GroupProfile::onGroupState() {
  // Comes before the target is checked, since the loading look has to follow the holder's state
  // even when the action was not a join of this group.
  renderJoin();
  // No null check is needed, as this slot is connected only when the groups holder exists.
  const GroupState& state = holders_.groups->state();
  const std::optional<GroupActionTarget> target = groupActionTarget(state);
  // The holder also reports actions on other groups and actions other than joining; those must not
  // raise a message or a fetch here.
  if (!target || !target->isJoinOf(slug_)) return;
  if (const auto* success = std::get_if<GroupActionSuccess>(&state)) {
    // The service's word says whether the member is in or only asked to be.
    showSnackBar(this, success->message.isEmpty() ? QStringLiteral("Success") : success->message);
    // The group is read again, so that the button and the count follow what the service made of
    // the join.
    fetch();
  }
}

void GroupProfile::join() {
  // One action at a time: a tap while the holder is still busy is dropped, not queued.
  if (!holders_.groups || std::holds_alternative<GroupActionLoading>(holders_.groups->state())) return;
  const auto* loaded = holders_.details ? std::get_if<GroupDetailsLoaded>(&holders_.details->state()) : nullptr;
  // The slug to join comes from the loaded details, so there is nothing to send without them. The
  // check of hasApplied backs up the disabled button.
  if (!loaded || loaded->hasApplied) return;
  // The checkbox is read at the moment of sending, so a box left as it started sends true.
  holders_.groups->add(GroupActionEvent{loaded->group.slug, QStringLiteral("join_group"), share_->value()});
}

bool GroupProfile::eventFilter(QObject* watched, QEvent* event) {
  if (watched == column_ && event->type() == QEvent::Resize) {
    // Each tab is as high as the window, so the header can scroll away over a short one.
    const int high = window() ? window()->height() : column_->height();
    // In a window 900 pixels high, a tab that needs only 300 still gets 900. It is only a minimum,
    // so a longer tab can grow past it.
    tabViews_->setMinimumHeight(high);
  }
  // The resize is only observed; passing it to the base class lets the page handle it as usual.
  return QWidget::eventFilter(watched, event);
}

void GroupProfile::restyle() {
  const ThemeData& theme = kitTheme(this);
  QPalette palette = this->palette();
  // The constructor turned on autoFillBackground, so this palette colour is what paints the page
  // behind its children.
  palette.setColor(QPalette::Window, theme.surface());
  setPalette(palette);
  const auto apply = [](QLabel* label, const TextStyle& style) {
    label->setFont(style.font);
    // The colour is set by style sheet and the font by setFont, so each call replaces the label's
    // whole style sheet. The transparent background lets the page's surface show through.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(kitCss(style.color)));
  };
  TextStyle title = textBoldLg(this);
  title.color = theme.roles.strongText;
  apply(title_, title);
  TextStyle grey = textSm(this);
  grey.color = theme.roles.mutedText;
  apply(count_, grey);
  apply(description_, grey);
  TextStyle failure = textBoldMd(this, 500);
  failure.color = theme.roles.strongText;
  apply(failure_, failure);
  // The header and the strip hold backgrounds of their own, so they are given the page's surface
  // colour too, or they would keep the former one after a change of theme.
  if (column_->header()) column_->header()->setBackground(theme.surface());
  // The cast gives null when there is no strip or it is of another type, and the colour is then
  // skipped.
  if (auto* strip = qobject_cast<PinnedTabStrip*>(column_->pinnedStrip())) strip->setBackground(theme.surface());
}
