/*
 * Shows the member's followers and following in two tabs fed by one shared connection holder, with
 * the service's totals in the tab pills. The page starts the loads; the holder's change signal
 * then makes each tab turn the new state into rows through its own rowsOf and hand them to its
 * list. A list's request for more goes the other way, through loadMore to the holder. The totals
 * travel apart from the lists, in a coroutine whose answer lands in stat_. A successful action
 * loads lists and totals again.
 */
#include "features/my_account/presentation/pages/friends_page.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/apis/quick_api.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/error/server_exception.h"
#include "core/router/app_router.h"
#include "core/state/start_detached.h"
#include "core/utils/text_styles.h"
#include "features/my_account/presentation/cubit/action_cubit.h"
#include "features/my_account/presentation/cubit/connection_cubit.h"

namespace {

// Keeps only a weak pointer to the page while the request is in flight. A ServerException is
// logged and done is not called, so the totals last shown stay in place.
QCoro::Task<> loadStat(QPointer<QObject> page, std::function<void(FriendStat)> done) {
  try {
    // A named client: g++ 12 destroys twice a temporary built inside a co_await expression.
    QuickApi api;
    FriendStat stat = co_await api.getFriendStat();
    // A reply after the page closed has nowhere to go.
    if (page) done(stat);
  } catch (const ServerException& error) {
    qDebug().noquote() << "Friends: the totals were not read:" << error.message;
  }
}

}  // namespace

// --- FriendsTabView ---

FriendsTabView::FriendsTabView(std::shared_ptr<ConnectionCubit> connections, std::shared_ptr<ActionCubit> action,
                               QWidget* parent)
    : QWidget(parent),
      connections_(connections ? std::move(connections) : read<ConnectionCubit>(parent)),
      action_(action ? std::move(action) : read<ActionCubit>(parent)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 8, 24, 0);
  list_ = new StatusListView(this);
  list_->setObjectName(QStringLiteral("FriendsList"));
  list_->setMinimumHeight(1);
  list_->setLoadingSkeleton(LoadingSkeleton::Shape::listCard, 5);
  list_->setEstimatedRowHeight(56);
  list_->setRowBuilder([this](int index) -> QWidget* {
    // rows_ can shrink or be emptied between two calls of the list, so an index out of range gives
    // no widget rather than a bad read.
    if (index < 0 || index >= rows_.size()) return nullptr;
    return new UserList(rows_.at(index), action_);
  });
  connect(list_, &StatusListView::nextRequested, this, [this] { loadMore(); });
  column->addWidget(list_, 1);
  // The holder is shared and can outlive this view; with this as the context, Qt drops the
  // connection when the view is destroyed.
  connect(connections_.get(), &StateNotifier::changed, this, [this] { render(); });
}

// Calls the pure virtual rowsOf and hasNextPage, so it must not run in this class's constructor.
// Each derived constructor makes the first call instead, when its own overrides are in force.
void FriendsTabView::render() {
  const ConnectionInitial& state = connections_->current();
  if (state.isLoading) {
    // With rows_ emptied here, the first page that follows counts as appended, since an empty list
    // is the start of any list.
    rows_.clear();
    list_->showLoading();
    return;
  }
  // The new rows stay apart from rows_ until the two are compared. With [A, B] on show, [A, B, C]
  // keeps both built rows, while [A] or [A, D] resets the list. The size test has to come first:
  // std::equal with three iterators would read past the end of a shorter next.
  QList<UserListData> next = rowsOf(state);
  // Rows added at the end keep those built; any other change (a follow marked) builds them again.
  const bool appended = next.size() >= rows_.size() && std::equal(rows_.begin(), rows_.end(), next.begin());
  rows_ = std::move(next);
  if (!appended) list_->resetRows();
  list_->showRows(int(rows_.size()), hasNextPage(state) ? StatusListView::Foot::loading : StatusListView::Foot::end);
}

// --- Followers ---

Followers::Followers(std::shared_ptr<ConnectionCubit> connections, std::shared_ptr<ActionCubit> action, QWidget* parent)
    : FriendsTabView(std::move(connections), std::move(action), parent) {
  setObjectName(QStringLiteral("Followers"));
  render();
}

QList<UserListData> Followers::rowsOf(const ConnectionInitial& state) const {
  QList<UserListData> rows;
  for (const FFriend& row : state.follower.data) {
    // A follower is the sender of its row and a followed member the target, so the ids are matched
    // crosswise: a follower with senderUserId 7 is marked when some following row has targetUserId
    // 7. If a later page of following brings that row, the mark changes, the rows no longer
    // compare equal and render resets the list.
    const bool followedBack = std::any_of(state.following.data.begin(), state.following.data.end(),
                                          [&](const FFriend& f) { return f.targetUserId == row.senderUserId; });
    rows.push_back(
        {row.senderUser.displayName.value_or(QString()), row.senderUser.image, row.senderUserId, followedBack});
  }
  return rows;
}

// The link to a next page is what decides the foot in render: present gives the spinner, absent
// the end text.
bool Followers::hasNextPage(const ConnectionInitial& state) const { return state.follower.nextPageUrl.has_value(); }

void Followers::loadMore() {
  // Nothing is returned to the tab here; new rows arrive through the holder's change signal and
  // render.
  startDetached(connections_->loadMoreFollowers(), this, QStringLiteral("loading more followers"));
}

// --- Following ---

Following::Following(std::shared_ptr<ConnectionCubit> connections, std::shared_ptr<ActionCubit> action, QWidget* parent)
    : FriendsTabView(std::move(connections), std::move(action), parent) {
  setObjectName(QStringLiteral("Following"));
  render();
}

QList<UserListData> Following::rowsOf(const ConnectionInitial& state) const {
  QList<UserListData> rows;
  // Being in this list already means being followed, so the mark is fixed to true without a
  // search. A missing display name becomes an empty string.
  for (const FFriend& row : state.following.data)
    rows.push_back({row.targetUser.displayName.value_or(QString()), row.targetUser.image, row.targetUserId, true});
  return rows;
}

bool Following::hasNextPage(const ConnectionInitial& state) const { return state.following.nextPageUrl.has_value(); }

void Following::loadMore() {
  startDetached(connections_->loadMoreFollowing(), this, QStringLiteral("loading more members followed"));
}

// --- FriendsPage ---

FriendsPage::FriendsPage(QWidget* parent)
    : QWidget(parent), connections_(read<ConnectionCubit>(parent)), action_(read<ActionCubit>(parent)) {
  setObjectName(QStringLiteral("FriendsPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 0);
  column->setSpacing(0);

  auto* title = new QLabel(QStringLiteral("Friends"), this);
  title->setObjectName(QStringLiteral("FriendsTitle"));
  title->setFont(textDisplaySm(this).font);
  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(24, 0, 24, 0);
  titleRow->addWidget(title);
  titleRow->addStretch(1);
  column->addLayout(titleRow);
  column->addSpacing(12 + 12);

  tabs_ = new PillTabBar(PillTabBar::Shape::pill, this);
  tabs_->setObjectName(QStringLiteral("FriendsTabs"));
  tabs_->addTab(QStringLiteral("Followers"));
  tabs_->addTab(QStringLiteral("Following"));
  auto* tabRow = new QHBoxLayout;
  tabRow->setContentsMargins(24, 0, 24, 0);
  tabRow->addWidget(tabs_);
  tabRow->addStretch(1);
  column->addLayout(tabRow);
  column->addSpacing(8);

  views_ = new QStackedWidget(this);
  // Both tabs get the page's own holders, so one load started by the page serves both. The order
  // of adding matters: Followers is index 0 and Following index 1 in the tab bar, in this stack
  // and in showStat, and the tab index is passed to the stack unchanged.
  followers_ = new Followers(connections_, action_, views_);
  following_ = new Following(connections_, action_, views_);
  views_->addWidget(followers_);
  views_->addWidget(following_);
  column->addWidget(views_, 1);
  connect(tabs_, &PillTabBar::currentChanged, views_, &QStackedWidget::setCurrentIndex);

  kitFollowLook(this, [this, title] {
    title->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(kitTheme(this).roles.titleInk)));
  });
  // Fills the pills before any reply, from stat_ as it was constructed.
  showStat();

  if (action_) connect(action_.get(), &StateNotifier::changed, this, [this] { onAction(); });
  // The loads come last: the tabs connected to the holder in their constructors, so they hear even
  // a change made at once.
  getConnections();
  getStat();
}

void FriendsPage::getConnections() {
  if (connections_) startDetached(connections_->getConnections(), this, QStringLiteral("loading the friends lists"));
}

void FriendsPage::getStat() {
  // The callback can run long after this call returns, so it carries a QPointer and tests it
  // rather than relying on this.
  QPointer<FriendsPage> self(this);
  startDetached(loadStat(QPointer<QObject>(self.data()),
                         [self](FriendStat stat) {
                           if (!self) return;
                           self->stat_ = stat;
                           self->showStat();
                         }),
                this, QStringLiteral("reading the friends totals"));
}

void FriendsPage::showStat() {
  // The pills don't count loaded rows: with a followerCount of 120 and 20 rows loaded, the first
  // pill gets 120.
  tabs_->setTabCount(0, int(stat_.followerCount));
  tabs_->setTabCount(1, int(stat_.followingCount));
}

void FriendsPage::onAction() {
  // get_if gives null while the state holds any other alternative, so those changes are ignored.
  // The pointer leads into the holder's own state, which is why the message is read before the
  // reloads start.
  const auto* success = std::get_if<ActionSuccess>(&action_->state());
  if (!success) return;
  // A page outside an overlay host skips the message but still reloads.
  if (OverlayHost* host = OverlayHost::of(this)) host->showSnackBar(success->message);
  getStat();
  getConnections();
}

// The route's host becomes the page's parent, and the constructor looks up both holders from that
// parent.
void registerFriendsPage(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("FriendsPage"),
                        [](const RouteMatch& match) -> QWidget* { return new FriendsPage(match.host); });
}
