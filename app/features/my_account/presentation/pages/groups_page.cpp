/*
 * Lists the member's groups page by page and lets one be deleted. The account holder drives the
 * view: its change signal runs render, which picks the list, the empty view or the offline view
 * and copies the groups into groups_, from which the row builder makes the cards. Loads go the
 * other way, through refetch and nextPage, and their results come back as new holder state. A
 * delete goes straight to the service instead, and its answer returns through deleted, which reads
 * the list again on success.
 */
#include "features/my_account/presentation/pages/groups_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/apis/quick_api.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/empty_box.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/error/server_exception.h"
#include "core/router/app_router.h"
#include "core/state/start_detached.h"
#include "core/utils/all_images.h"
#include "core/utils/date_utils.h"
#include "core/utils/text_styles.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/pages/create_group.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"
#include "features/my_account/presentation/widgets/group_list.h"

namespace {

// Deletes on the service and reports to the page, if it is still open.
QCoro::Task<> deleteOnService(qint64 id, QPointer<GroupsPage> page,
                              std::function<void(bool ok, const QString& message)> done) {
  // Starts as a failure with no text: only the service's answer can turn ok true, and a
  // ServerException supplies the message.
  bool ok = false;
  QString message;
  try {
    // A named client: g++ 12 destroys twice a temporary built inside a co_await expression.
    QuickApi api;
    ok = co_await api.deleteGroup(id);
  } catch (const ServerException& error) {
    message = error.message;
  }
  // Called outside the try block, so that nothing thrown by the page's own handling is taken for a
  // service error. Failure is reported as well, because the page has a deleting mark to take down.
  if (page) done(ok, message);
}

}  // namespace

GroupsPage::GroupsPage(QWidget* parent, std::shared_ptr<MemberAccountCubit> account, std::shared_ptr<GroupBloc> bloc)
    : QWidget(parent),
      account_(account ? std::move(account) : read<MemberAccountCubit>(parent)),
      bloc_(bloc ? std::move(bloc) : read<GroupBloc>(parent)) {
  setObjectName(QStringLiteral("GroupsPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 0);
  column->setSpacing(0);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(24, 0, 24, 0);
  top->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this));
  top->addStretch(1);
  create_ = new Button(
      QStringLiteral("Create Group"), [this] { groups::CreateGroup::open(this); }, this);
  create_->setObjectName(QStringLiteral("GroupsPageCreate"));
  create_->setButtonWidth(115);
  create_->setButtonHeight(34);
  create_->setRadius(200);
  QFont small = create_->label()->font();
  small.setPixelSize(13);
  create_->label()->setFont(small);
  top->addWidget(create_);
  column->addLayout(top);
  column->addSpacing(24);

  auto* heading = new QLabel(QStringLiteral("All your Groups"), this);
  heading->setObjectName(QStringLiteral("GroupsPageHeading"));
  heading->setFont(textBoldLg(this).font);
  heading->setContentsMargins(24, 0, 24, 0);
  column->addWidget(heading);
  column->addSpacing(24);

  list_ = new StatusListView(this);
  list_->setObjectName(QStringLiteral("GroupsPageList"));
  list_->setMinimumHeight(1);
  list_->setLoadingSpinner();
  auto* empty = new EmptyBox(QStringLiteral("You\u2019re missing out!"), QStringLiteral("Create your own group"));
  empty->setObjectName(QStringLiteral("GroupsPageEmpty"));
  empty->setProperty("picture", QStringLiteral("assets/images/empty-sub.svg"));
  empty->setPicture(AllImages::instance().emptySub, {86, 76});
  list_->setEmptyView(empty);
  list_->setRowSpacing(4);
  list_->setEstimatedRowHeight(104);
  list_->setRowBuilder([this](int index) -> QWidget* {
    if (index < 0 || index >= groups_.size()) return nullptr;
    // The card's handlers work from this copy, since render can replace groups_ while the card
    // still stands.
    const Group group = groups_.at(index);
    QPointer<GroupsPage> self(this);
    auto* card = new GroupList(
        group.title, group.membersCount, group.reviewStatus, group.image, formatDate(group.createdAt),
        [self, id = group.id] {
          if (self) self->deleteGroup(id);
        },
        deleting_ && deletingId_ == group.id);
    connect(card, &GroupList::tapped, this, [this, group] { openGroup(group); });
    // The cards keep the page's side space inside the scrolling list.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("GroupListHolder"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(24, 0, 24, 0);
    row->addWidget(card);
    return holder;
  });
  connect(list_, &StatusListView::nextRequested, this, &GroupsPage::nextPage);
  connect(list_, &StatusListView::retryRequested, this, &GroupsPage::refetch);
  area_ = new QStackedWidget(this);
  area_->addWidget(list_);
  // The offline view's button and the list's retry signal both lead to refetch.
  offline_ = new NoInternetPage([this] { refetch(); }, area_);
  offline_->setObjectName(QStringLiteral("GroupsPageOffline"));
  area_->addWidget(offline_);
  column->addWidget(area_, 1);

  kitFollowLook(this, [this, heading] {
    heading->setStyleSheet(QStringLiteral("color:%1;font-weight:600;").arg(kitCss(kitTheme(this).roles.titleInk)));
  });
  // Connected before the first load so that no change is missed. render then shows what the holder
  // already has, and refetch asks for fresh groups.
  connect(account_.get(), &StateNotifier::changed, this, &GroupsPage::render);
  render();
  refetch();
}

bool GroupsPage::showsOffline() const { return area_->currentWidget() == offline_; }

void GroupsPage::refetch() {
  // The true argument is what sets this call apart from the one in nextPage, which continues the
  // list.
  startDetached(account_->getGroups(true), this, QStringLiteral("loading the member's groups"));
}

void GroupsPage::nextPage() {
  // Two paths lead here, the list's signal and askWhenEndShown, so the check for the end stands in
  // one place for both.
  if (account_->current().hasReachedMax) return;
  startDetached(account_->getGroups(), this, QStringLiteral("loading more of the member's groups"));
}

// Status is tested before the groups: an empty list means "no groups" only once a load has
// succeeded, and would otherwise show the empty view during loading or after a failure.
void GroupsPage::render() {
  const MemberAccountInitial& state = account_->current();
  // The list is the default view; only the failure branch below switches to the offline one, so
  // any later state brings the list back.
  area_->setCurrentWidget(list_);
  if (state.status == Status::initial) {
    groups_.clear();
    list_->showLoading();
    return;
  }
  if (state.status == Status::failure) {
    groups_.clear();
    // Whatever the failure was, the page offers only "Try Again".
    list_->showBlank();
    area_->setCurrentWidget(offline_);
    return;
  }
  if (state.groups.isEmpty()) {
    groups_.clear();
    list_->showEmpty();
    return;
  }
  // Groups added at the end leave the built cards alone: [A, B] followed by [A, B, C] needs no
  // reset, but a changed A or a missing B does. The size test protects std::equal from reading
  // past a shorter new list.
  const bool appended =
      state.groups.size() >= groups_.size() && std::equal(groups_.begin(), groups_.end(), state.groups.begin());
  groups_ = state.groups;
  if (!appended) list_->resetRows();
  list_->showRows(int(groups_.size()),
                  state.hasReachedMax ? StatusListView::Foot::none : StatusListView::Foot::loading);
  // A short list may never be scrolled, so its end is checked directly. Five cards at the
  // estimated 104 pixels, 4 apart, take 536, and an area 800 high already shows the foot. The zero
  // timer lets pending work finish before visibility is read, and it is dropped if the page is
  // destroyed first. Each new page renders and checks again until the foot is out of view or the
  // end is reached.
  if (!state.hasReachedMax) QTimer::singleShot(0, this, &GroupsPage::askWhenEndShown);
}

void GroupsPage::askWhenEndShown() {
  // The state may have changed between the timer's start and this call, so phase and end are
  // tested anew.
  if (list_->phase() != StatusListView::Phase::content || account_->current().hasReachedMax) return;
  QWidget* foot = list_->footRow();
  // isVisible stays true for a row scrolled out of sight; an empty visibleRegion is what shows
  // that it is clipped away.
  if (foot && foot->isVisible() && !foot->visibleRegion().isEmpty()) nextPage();
}

void GroupsPage::openGroup(const Group& group) {
  // The group holder is told before the route is pushed, and a page without that holder still
  // navigates by slug and id.
  if (bloc_) bloc_->add(SetGroupsTemp2Details{group});
  AppRouter::of(this).pushNamed(QStringLiteral("groups-main"), {{QStringLiteral("slug"), group.slug},
                                                                {QStringLiteral("id"), QString::number(group.id)}});
}

void GroupsPage::deleteGroup(qint64 id) {
  // The mark is set before resetRows, because the row builder reads it when the cards are built
  // again.
  deleting_ = true;
  deletingId_ = id;
  list_->resetRows();
  QPointer<GroupsPage> self(this);
  startDetached(deleteOnService(id, self,
                                [self, id](bool ok, const QString& message) {
                                  if (self) self->deleted(id, ok, message);
                                }),
                this, QStringLiteral("deleting a group"));
}

void GroupsPage::deleted(qint64, bool ok, const QString& message) {
  // Cleared on either outcome, before the reset, so that the rebuilt cards no longer appear as
  // deleting.
  deleting_ = false;
  list_->resetRows();
  OverlayHost* host = OverlayHost::of(this);
  if (ok) {
    // The deleted group stays in groups_ until this load brings a new list. The load doesn't
    // depend on a host; only the messages do.
    refetch();
    if (host) host->showSnackBar(kDeletedMessage);
  } else if (host) {
    host->showSnackBar(message);
  }
}

// The page is built with the route's host as parent and without holders, so it takes both from the
// tree above it.
void registerGroupsPage(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("GroupsPage"),
                        [](const RouteMatch& match) -> QWidget* { return new GroupsPage(match.host); });
}
