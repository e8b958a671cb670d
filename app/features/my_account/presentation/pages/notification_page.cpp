/*
 * Loads three kinds of notifications from the service and shows each as a tab drawn from stored
 * state. NotificationTabView owns the cycle: load starts a coroutine, fetchList hands back a
 * closure that stores the reply, and render chooses spinner, failure, empty view or rows from
 * loading_, error_ and itemCount. The derived tabs supply the fetch, the rows and the refusal
 * text; two of them also run an action that marks one row busy, calls the service and draws again.
 * NotificationPage creates a tab on its first visit and passes the counts of a shared holder to
 * the tab bar as badges.
 */
#include "features/my_account/presentation/pages/notification_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "core/apis/quick_api.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/widgets/ads_slider_slot.h"
#include "core/common/widgets/cards/blog_notification_card.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/empty_box.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/gates/feature_gate.h"
#include "core/common/widgets/home_piece_slots.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/look_up.h"
#include "core/error/server_exception.h"
#include "core/router/app_router.h"
#include "core/state/start_detached.h"
#include "core/utils/all_images.h"
#include "core/utils/mobile_app_featured.h"
#include "core/utils/text_styles.h"
#include "core/utils/text_utils.h"
#include "features/comment/presentation/pages/discussion_page.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/my_account/presentation/cubit/action_cubit.h"
#include "features/my_account/presentation/widgets/comment_notification_card.h"
#include "features/my_account/presentation/widgets/friend_request_list.h"

using comments_notifications::CommentData;

namespace {

// A row with side space.
QWidget* sideSpaced(QWidget* row, int side) {
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("notificationRow"));
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(side, 4, side, 4);
  // The layout makes the row a child of the holder, so deleting the holder deletes both.
  layout->addWidget(row);
  return holder;
}

// The sideways pixels between press and release from which eventFilter takes a drag for a swipe.
constexpr int kSwipeDistance = 80;

// The rows' side space: the slider and every tab's rows line up on it.
constexpr int kListSide = 24;
// Past this the slider's 100-pixel-high strip would crop its pictures to a sliver, so on a wide
// page it keeps to the list's start instead of its whole width.
constexpr int kMaxSliderWidth = 480;

// The slider's row: within the list's side space, and as wide as the list between them.
class SliderRow : public QWidget {
 public:
  // The two arguments can differ: content is what the layout places, possibly a gate around the
  // slider, while slider is the widget that receives the width.
  SliderRow(QWidget* content, QWidget* slider) : slider_(slider) {
    setObjectName(QStringLiteral("notificationSliderRow"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kListSide, 0, kListSide, 0);
    layout->addWidget(content, 0, Qt::AlignLeft);
    // The slider's width follows the row's, never the other way round.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    // Ignored takes the size hint out of the width calculation. The hint would include the
    // slider's present width and could hold the row wide when the page gets narrower.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // A row 400 wide gives 400 - 48 = 352; a row 1000 wide gives 952, cut to 480. A row of 48 or
    // less gives nothing positive, and the slider keeps the width it had.
    const int width = std::min(this->width() - 2 * kListSide, kMaxSliderWidth);
    // The property is written only when the number differs, so a change of height alone does not
    // touch the slider. The QPointer covers a slider that was destroyed before its row.
    if (slider_ && width > 0 && slider_->property("boxWidth").toInt() != width) slider_->setProperty("boxWidth", width);
  }

 private:
  QPointer<QWidget> slider_;
};

}  // namespace

NotificationDeps NotificationDeps::from(QWidget* context) {
  return {lookUp<NotificationsCubit>(context), lookUp<AppCustomizationCubit>(context), lookUp<ActionCubit>(context)};
}

// --- NotificationTabView ---

NotificationTabView::NotificationTabView(const NotificationDeps& deps, QWidget* parent) : QWidget(parent), deps_(deps) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  list_ = new StatusListView(this);
  list_->setObjectName(QStringLiteral("NotificationList"));
  // An explicit minimum overrides the list's own minimum size hint, so the column can squeeze the
  // list when the page is low.
  list_->setMinimumHeight(1);
  list_->setLoadingSpinner();
  auto* empty = new EmptyBox(QStringLiteral("No notifications"));
  empty->setObjectName(QStringLiteral("NotificationEmpty"));
  empty->setProperty("picture", QStringLiteral("assets/images/empty-sub.svg"));
  empty->setPicture(AllImages::instance().emptySub, {86, 76});
  list_->setEmptyView(empty);
  list_->setEstimatedRowHeight(120);
  // The slider heads the rows: it grows when its adverts arrive, which a lazily built row would not follow.
  QWidget* slider = AdsSliderSlot::build(nullptr);
  // With a customization holder the gate wraps the slider, without one the slider goes in bare.
  // The second argument is the slider in both cases, because boxWidth has to be set on it and not
  // on the gate.
  list_->setHeading(new SliderRow(
      deps_.customization ? new FeatureGate(MobileAppFeatured::promosBanner, slider, nullptr, deps_.customization)
                          : slider,
      slider));
  // Indexes count the rows alone, without the heading. The range check keeps an index from a
  // longer, earlier list away from buildRow, whose at() calls need a valid position.
  list_->setRowBuilder([this](int index) -> QWidget* {
    if (index < 0 || index >= itemCount()) return nullptr;
    return buildRow(index);
  });
  PullToRefresh* pull = list_->enablePullToRefresh(std::chrono::milliseconds(300));
  connect(pull, &PullToRefresh::refreshRequested, this, &NotificationTabView::load);
  // A refused load emits loaded as well, so the pull indicator is also told to finish after a
  // failure.
  connect(this, &NotificationTabView::loaded, pull, &PullToRefresh::finishRefresh);
  connect(list_, &StatusListView::retryRequested, this, &NotificationTabView::load);
  column->addWidget(list_, 1);
  // A switch of the promotion banner adds or removes the slider's entry.
  if (deps_.customization)
    connect(deps_.customization.get(), &StateNotifier::changed, this, [this] {
      list_->resetRows();
      render();
    });
}

bool NotificationTabView::promosOn() const {
  // A missing holder counts as promotions on, which agrees with the constructor showing the slider
  // without a gate in that case.
  return !deps_.customization ||
         !isFeatureDisabled(disabledFeatures(deps_.customization->state()), MobileAppFeatured::promosBanner);
}

bool NotificationTabView::showsSlider() const { return promosOn(); }

int NotificationTabView::entryCount() const {
  if (list_->phase() != StatusListView::Phase::content) return 0;
  // With 12 rows on show the result is 13 while promotions are on and 12 while they are off. An
  // empty reply counts 0, not 1, since render then shows the empty view and the slider is not an
  // entry of it.
  return itemCount() + (showsSlider() ? 1 : 0);
}

void NotificationTabView::load() { startDetached(getNotifications(), this, QStringLiteral("loading notifications")); }

QCoro::Task<> NotificationTabView::getNotifications() {
  // The tab can be deleted while the coroutine waits for the service. The pointer is therefore
  // tested after the wait and before any member is touched, in the success path and in the
  // handler.
  QPointer<NotificationTabView> self(this);
  // When the list is to stay, loading_ is left false, so a render that happens during the wait
  // still draws the rows.
  if (!keepsListWhileLoading()) {
    loading_ = true;
    render();
  }
  try {
    // The closure holds a bare pointer to the tab. Fetching and storing are separate steps so that
    // the check of self can stand between them; running the closure without that check could write
    // into a deleted tab.
    std::function<void()> store = co_await fetchList();
    if (!self) co_return;
    store();
    // An old error is cleared only after a success. During a retry it does no harm, because render
    // looks at loading_ first.
    error_.clear();
  } catch (const ServerException& error) {
    // The list loaded before stays stored, hidden behind the error view.
    if (!self) co_return;
    error_ = error.message;
  }
  loading_ = false;
  // render passes only a count to showRows, and a new reply may have the same count with other
  // contents. The built rows are dropped first so that they are made again from the new data.
  list_->resetRows();
  render();
  emit loaded();
}

void NotificationTabView::render() {
  // The order of the tests matters. A first load that fails leaves itemCount at 0, so testing for
  // emptiness before the error would report "No notifications" instead of the failure.
  if (loading_) {
    list_->showLoading();
  } else if (!error_.isEmpty()) {
    // The offline page for a lost connection, else the tab's own text.
    list_->showFailure(isNetworkError(error_) ? error_ : refusalText());
  } else if (itemCount() == 0) {
    list_->showEmpty();
  } else {
    list_->showRows(itemCount(), StatusListView::Foot::none);
  }
}

// --- NotificationTab ---

NotificationTab::NotificationTab(const NotificationDeps& deps, QWidget* parent) : NotificationTabView(deps, parent) {
  setObjectName(QStringLiteral("NotificationTab"));
  // The load starts here and not in the base constructor because it calls fetchList, itemCount and
  // other virtual functions. While the base constructor runs, the derived versions are not yet in
  // place.
  load();
}

QCoro::Task<std::function<void()>> NotificationTab::fetchList() {
  // A named client: g++ 12 destroys twice a temporary built inside a co_await expression.
  QuickApi api;
  QList<BlogNotificationModal> list = co_await api.getNotifications();
  // The closure is mutable so that it can move its captured list into the tab instead of copying
  // it. It is good for one run, as the captured list is given away.
  co_return [this, list = std::move(list)]() mutable { notifications_ = std::move(list); };
}

QWidget* NotificationTab::buildRow(int item) {
  const BlogNotification notification = notifications_.at(item);
  auto* card = new BlogNotificationCard(notification);
  // The id is captured by value, so a tap does not depend on notifications_, which a reload may
  // have replaced since the card was built.
  connect(card, &NotificationCardFrame::tapped, this, [this, id = notification.blogId] {
    AppRouter::of(this).pushNamed(QStringLiteral("news-details"), {{QStringLiteral("id"), QString::number(id)}});
  });
  return sideSpaced(card, kListSide);
}

// --- CommentNotificationTab ---

CommentNotificationTab::CommentNotificationTab(const NotificationDeps& deps, QWidget* parent)
    : NotificationTabView(deps, parent) {
  setObjectName(QStringLiteral("CommentNotificationTab"));
  load();
}

QCoro::Task<std::function<void()>> CommentNotificationTab::fetchList() {
  QuickApi api;
  comments_notifications::CommentResponse page = co_await api.getCommentsNotifications();
  co_return [this, page = std::move(page)]() mutable { page_ = std::move(page); };
}

QWidget* CommentNotificationTab::buildRow(int item) {
  // page_ needs no test here: itemCount is 0 without a page, so the row builder turns every index
  // away before this point.
  const CommentData data = page_->data.at(item);
  QPointer<CommentNotificationTab> self(this);
  // The card receives the busy flag and the id as they are now, which is why remove drops the rows
  // whenever it changes them. The delete callback checks self because it may be called after the
  // tab is gone.
  auto* card = new CommentNotificationCard(
      data, deleting_, deletingId_,
      [self, id = data.id] {
        if (self) self->handleDelete(id);
      },
      data.comment.parentId != 0);
  connect(card, &NotificationCardFrame::tapped, this, [this, data] { showCommentModal(data); });
  return sideSpaced(card, kListSide);
}

void CommentNotificationTab::showCommentModal(const CommentData& data) {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  DiscussionArgs args;
  // Two ids travel to the discussion: id is the item that was commented on, fromId the one comment
  // behind this notification.
  args.id = QString::number(data.comment.commentableId);
  args.type = data.comment.commentableType;
  args.achievedAt = data.comment.commentable.achievedCommentsAt;
  args.fromId = QString::number(data.comment.id);
  host->showSideSheet(DiscussionPage::create(std::move(args), this), kitTheme(this).surface());
}

void CommentNotificationTab::handleDelete(qint64 id) {
  startDetached(remove(id), this, QStringLiteral("deleting a notification"));
}

QCoro::Task<> CommentNotificationTab::remove(qint64 id) {
  QPointer<CommentNotificationTab> self(this);
  // The busy state is set and drawn before the request starts, so the card being deleted is
  // rebuilt with it while the service works.
  deleting_ = true;
  deletingId_ = id;
  listView()->resetRows();
  render();
  bool deleted = false;
  try {
    QuickApi api;
    co_await api.removeNotification(id);
    if (!self) co_return;
    deleted = true;
    deleting_ = false;
    deletingId_ = 0;
    if (OverlayHost* host = OverlayHost::of(this)) host->showSnackBar(kDeleted);
    if (page_) {
      // The page is rebuilt locally instead of being fetched again. With entries 4, 7 and 9 and a
      // total of 30, deleting 7 leaves 4 and 9 in their order and a total of 29.
      comments_notifications::CommentResponse next;
      next.currentPage = page_->currentPage;
      for (const CommentData& entry : page_->data)
        if (entry.id != id) next.data.push_back(entry);
      next.total = page_->total - 1;
      page_ = std::move(next);
    }
  } catch (const ServerException&) {
    if (!self) co_return;
    // After a refusal page_ is untouched and error_ is not set, so the list stays on show with the
    // entry still in it.
    deleting_ = false;
  }
  listView()->resetRows();
  render();
  // The badges follow the deletion.
  if (deleted && deps_.notifications)
    startDetached(deps_.notifications->getNotificationCount(), deps_.notifications.get(),
                  QStringLiteral("reading the notification counts"));
  // Emitted last and for both outcomes, when the flags, the page and the view have settled.
  emit deleteEnded(id, deleted);
}

// --- FriendsNotificationTab ---

FriendsNotificationTab::FriendsNotificationTab(const NotificationDeps& deps, QWidget* parent)
    : NotificationTabView(deps, parent) {
  setObjectName(QStringLiteral("FriendsNotificationTab"));
  load();
}

QCoro::Task<std::function<void()>> FriendsNotificationTab::fetchList() {
  // A reload after an answer keeps the list on show (keepsListWhileLoading).
  QuickApi api;
  QList<FriendRequest> list = co_await api.getFriendRequestsNotifications();
  co_return [this, list = std::move(list)]() mutable { requests_ = std::move(list); };
}

QWidget* FriendsNotificationTab::buildRow(int item) {
  User sender = requests_.at(item).sender;
  // Read before sender is moved into the row below, since its contents cannot be relied on after
  // the move. A missing user id becomes 0.
  const qint64 id = sender.userId.value_or(0);
  QPointer<FriendsNotificationTab> self(this);
  // Only the row being answered is built as busy: with answering_ at 42, the row of sender 42 gets
  // true and the others false.
  auto* row = new FriendRequestList(
      std::move(sender), acting_ && answering_ == id,
      [self, id](QString word) {
        if (self) self->handleAction(std::move(word), id);
      },
      deps_.action);
  // The row keeps 12 pixels about its content, so its avatar and buttons meet the list's side space.
  return sideSpaced(row, kListSide - 12);
}

void FriendsNotificationTab::handleAction(QString answer, qint64 id) {
  // The explicit this is needed because the parameter named answer hides the member function of
  // the same name.
  startDetached(this->answer(std::move(answer), id), this, QStringLiteral("answering a friend request"));
}

QCoro::Task<> FriendsNotificationTab::answer(QString word, qint64 id) {
  QPointer<FriendsNotificationTab> self(this);
  // Besides marking the row, acting_ makes keepsListWhileLoading return true, which the reload
  // further down depends on.
  acting_ = true;
  answering_ = id;
  listView()->resetRows();
  render();
  bool done = false;
  try {
    QuickApi api;
    co_await api.acceptRejectFriendsRequest(std::move(word), id);
    if (!self) co_return;
    done = true;
    // The reload runs without the spinner: the acting flag is still set when it starts.
    load();
  } catch (const ServerException& error) {
    if (!self) co_return;
    // Unlike a refused deletion, a refused answer replaces the list: render finds error_ set and
    // shows the failure view until a later load succeeds.
    error_ = error.message;
  }
  // Clearing the flag after load is early enough, because a QCoro task runs at once up to its
  // first wait and getNotifications has read the flag by then. The answered request stays in
  // requests_ until the reload stores a new list.
  acting_ = false;
  answering_.reset();
  listView()->resetRows();
  render();
  emit actionEnded(id, done);
}

// --- NotificationPage ---

NotificationPage::NotificationPage(const NotificationDeps& deps, QWidget* parent) : QWidget(parent), deps_(deps) {
  setObjectName(QStringLiteral("NotificationPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(24, 0, 24, 0);
  header->setSpacing(12);
  auto* close = new Close(
      [this] {
        // In the side sheet the sheet goes; on the route the page is popped.
        OverlayHost* host = OverlayHost::of(this);
        if (host && host->close(this)) return;
        AppRouter& router = AppRouter::of(this);
        if (router.canPop()) router.pop();
      },
      this);
  close->setObjectName(QStringLiteral("notificationClose"));
  header->addWidget(close);
  auto* title = new QLabel(QStringLiteral("Notifications"), this);
  title->setObjectName(QStringLiteral("notificationTitle"));
  QFont titleFont = textBoldLg(this).font;
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  header->addWidget(title, 1);
  column->addLayout(header);

  auto* band = new QWidget(this);
  band->setObjectName(QStringLiteral("notificationTabBand"));
  band->setFixedHeight(60);
  auto* bandRow = new QHBoxLayout(band);
  bandRow->setContentsMargins(12, 6, 12, 6);
  tabs_ = new PillTabBar(PillTabBar::Shape::pill, band);
  tabs_->setObjectName(QStringLiteral("notificationTabs"));
  tabs_->setExpanding(true);
  tabs_->setAlertBadges(true);
  tabs_->addTab(QStringLiteral("News "));
  tabs_->addTab(QStringLiteral("Comments "));
  tabs_->addTab(QStringLiteral("Friends "));
  bandRow->addWidget(tabs_);
  column->addWidget(band);

  views_ = new QStackedWidget(this);
  views_->setObjectName(QStringLiteral("notificationViews"));
  // Blank pages hold the three positions from the start, so showTab can swap a real tab into its
  // own index whatever order the tabs are visited in.
  for (int i = 0; i < 3; ++i) views_->addWidget(new QWidget(views_));
  // The filter sees events that reach the stack itself. Qt passes wheel and mouse events on to the
  // parent when a child ignores them, so a swipe over a row arrives here only if the row did not
  // accept it.
  views_->installEventFilter(this);
  column->addWidget(views_, 1);
  connect(tabs_, &PillTabBar::currentChanged, this, &NotificationPage::showTab);

  kitFollowLook(this, [this, title] {
    title->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(kitTheme(this).roles.titleInk)));
  });
  if (deps_.notifications)
    connect(deps_.notifications.get(), &StateNotifier::changed, this, &NotificationPage::showBadges);
  // The signal reports later changes only, so counts that the holder already has are drawn by this
  // direct call.
  showBadges();
  showTab(0);
}

void NotificationPage::showTab(int index) {
  // The swipe code relies on this check: it passes current plus or minus one untested, so a swipe
  // back from the first tab arrives as -1 and is ignored.
  if (index < 0 || index > 2) return;
  QWidget* slot = views_->widget(index);
  // Each tab is built, and loads, when first shown; it keeps its state while the page is open.
  if (index == 0 && !news_) news_ = new NotificationTab(deps_, views_);
  if (index == 1 && !comments_) comments_ = new CommentNotificationTab(deps_, views_);
  if (index == 2 && !friends_) friends_ = new FriendsNotificationTab(deps_, views_);
  QWidget* tab = index == 0   ? static_cast<QWidget*>(news_)
                 : index == 1 ? static_cast<QWidget*>(comments_)
                              : static_cast<QWidget*>(friends_);
  if (slot != tab) {
    // removeWidget takes the blank page out without deleting it, hence the deleteLater. The later
    // pages move down by one until the insertion at the same index puts them back in place.
    views_->removeWidget(slot);
    slot->deleteLater();
    views_->insertWidget(index, tab);
  }
  views_->setCurrentIndex(index);
  // A swipe changes the page without going through the tab bar, so the bar is brought into line
  // here. The comparison avoids setting it again when the call came from the bar itself.
  if (tabs_->currentIndex() != index) tabs_->setCurrentIndex(index);
}

void NotificationPage::showBadges() {
  // Both start empty and stay so for a zero count, a missing holder or counts not yet read. The
  // tab bar is then given no number rather than 0.
  std::optional<int> comments, friends;
  if (deps_.notifications) {
    if (const auto& count = deps_.notifications->current().count) {
      if (count->commentCount != 0) comments = int(count->commentCount);
      if (count->friendCount != 0) friends = int(count->friendCount);
    }
  }
  // Positions 1 and 2 are the comments and friends tabs, in the order the constructor added them.
  // The news tab gets no count.
  tabs_->setTabCount(1, comments);
  tabs_->setTabCount(2, friends);
}

bool NotificationPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == views_) {
    const int current = views_->currentIndex();
    if (event->type() == QEvent::Wheel) {
      // A sideways swipe on a touch pad turns the tabs.
      const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
      // angleDelta is in eighths of a degree, so 120 is 15 degrees, one notch of a common wheel.
      // Each event is judged alone: (-120, 30) goes to the next tab, while (-60, 0) sent twice
      // does nothing.
      if (std::abs(delta.x()) > std::abs(delta.y()) && std::abs(delta.x()) >= 120) {
        showTab(current + (delta.x() < 0 ? 1 : -1));
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonPress) {
      // The press is only remembered and still goes on to the base class, as it may turn out not
      // to be a swipe.
      swipeFrom_ = static_cast<QMouseEvent*>(event)->position();
    } else if (event->type() == QEvent::MouseButtonRelease && swipeFrom_) {
      const QPointF moved = static_cast<QMouseEvent*>(event)->position() - *swipeFrom_;
      // The start point is dropped whether or not the drag qualifies, so each release is measured
      // against its own press.
      swipeFrom_.reset();
      // The movement must be clearly sideways. 90 pixels left and 30 down passes, since 90 is more
      // than 60, and opens the next tab; 90 left and 50 down fails against 100.
      if (std::abs(moved.x()) >= kSwipeDistance && std::abs(moved.x()) > 2 * std::abs(moved.y())) {
        showTab(current + (moved.x() < 0 ? 1 : -1));
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void registerNotificationPage(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("NotificationPage"), [](const RouteMatch& match) -> QWidget* {
    return new NotificationPage(NotificationDeps::from(match.host), match.host);
  });
  // The router's page gets its host as parent, but this one is made without a parent. Here context
  // serves only to find the holders.
  HomePieceSlots::setNotificationPage(
      [](QWidget* context) -> QWidget* { return new NotificationPage(NotificationDeps::from(context)); });
}
