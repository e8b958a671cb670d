#include "features/groups/presentation/pages/group_members_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/info/section_header.h"
#include "core/state/start_detached.h"
#include "features/groups/presentation/cubit/group_details_cubit.h"

QWidget* groupMemberList(const QList<GroupMember>& members, QWidget* parent) {
  auto* list = new QWidget(parent);
  list->setObjectName(QStringLiteral("GroupMemberList"));
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  if (members.isEmpty()) {
    auto* none = new QLabel(QStringLiteral("No group members"), list);
    none->setObjectName(QStringLiteral("GroupNoMembers"));
    none->setAlignment(Qt::AlignCenter);
    rows->addWidget(none);
    return list;
  }
  for (const GroupMember& member : members) rows->addWidget(new GroupMemberRow(member, list));
  return list;
}

GroupMembersPage::GroupMembersPage(QString slug, GroupHolders holders, QWidget* parent)
    : QWidget(parent), slug_(std::move(slug)), holders_(std::move(holders)) {
  setObjectName(QStringLiteral("GroupMembersPage"));
  group_pages::followSurface(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(16);
  column->addWidget(group_pages::sheetTopRow(QStringLiteral("Members"), this));
  stack_ = new QStackedWidget(this);
  nothing_ = new QWidget(stack_);
  stack_->addWidget(nothing_);
  loading_ = new Loader(stack_);
  stack_->addWidget(loading_);
  auto* scroll = new QScrollArea(stack_);
  scroll->setObjectName(QStringLiteral("GroupMembersScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  listHost_ = scroll;
  stack_->addWidget(listHost_);
  column->addWidget(stack_, 1);
  if (holders_.details) {
    connect(holders_.details.get(), &StateNotifier::changed, this, &GroupMembersPage::render);
    startDetached(holders_.details->getGroup(GroupParam{slug_}), this, QStringLiteral("group members"));
  }
  render();
}

QList<GroupMemberRow*> GroupMembersPage::rows() const {
  return list_ ? list_->findChildren<GroupMemberRow*>() : QList<GroupMemberRow*>{};
}

bool GroupMembersPage::isLoading() const { return stack_->currentWidget() == loading_; }

QLabel* GroupMembersPage::noneLabel() const {
  return list_ ? list_->findChild<QLabel*>(QStringLiteral("GroupNoMembers")) : nullptr;
}

void GroupMembersPage::render() {
  const GroupDetailsState* state = holders_.details ? &holders_.details->state() : nullptr;
  list_ = nullptr;
  auto* scroll = static_cast<QScrollArea*>(listHost_);
  if (const auto* loaded = state ? std::get_if<GroupDetailsLoaded>(state) : nullptr) {
    auto* holder = new QWidget;
    auto* rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    // The side sheet lists the first page only, and never "View all".
    list_ = groupMemberList(loaded->members.data, holder);
    rows->addWidget(list_);
    rows->addStretch(1);
    scroll->setWidget(holder);
    stack_->setCurrentWidget(listHost_);
  } else if (state && std::holds_alternative<GroupDetailsLoading>(*state)) {
    stack_->setCurrentWidget(loading_);
  } else {
    stack_->setCurrentWidget(nothing_);
  }
}

MemberGroupTab::MemberGroupTab(GroupHolders holders, QWidget* parent) : QWidget(parent), holders_(std::move(holders)) {
  setObjectName(QStringLiteral("MemberGroupTab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 24);
  column->addStretch(1);
  if (holders_.details) connect(holders_.details.get(), &StateNotifier::changed, this, &MemberGroupTab::render);
  render();
}

QList<GroupMemberRow*> MemberGroupTab::rows() const {
  return content_ ? content_->findChildren<GroupMemberRow*>() : QList<GroupMemberRow*>{};
}

void MemberGroupTab::render() {
  if (content_) {
    content_->hide();
    content_->deleteLater();
    content_ = nullptr;
    admin_ = nullptr;
    viewAll_ = nullptr;
  }
  const auto* loaded = holders_.details ? std::get_if<GroupDetailsLoaded>(&holders_.details->state()) : nullptr;
  if (!loaded) return;
  content_ = new QWidget(this);
  auto* rows = new QVBoxLayout(content_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(12);
  rows->addWidget(new SectionHeader(QStringLiteral("Group Admin"), nullptr, content_));
  admin_ = new GroupAdminBlock(loaded->group.user, content_);
  rows->addWidget(admin_);
  rows->addSpacing(12);
  rows->addWidget(new SectionHeader(QStringLiteral("Members"), nullptr, content_));
  rows->addWidget(groupMemberList(loaded->members.data, content_));
  const GroupMemberData& page = loaded->members;
  if (!page.data.isEmpty() && page.nextPageUrl) {
    // It leads nowhere yet: the service's further pages are not shown.
    viewAll_ = new SectionHeader(QStringLiteral("View all"), nullptr, content_);
    viewAll_->setObjectName(QStringLiteral("GroupViewAll"));
    rows->addWidget(viewAll_);
  }
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, content_);
}
