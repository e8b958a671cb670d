/*
 * Lays out the rows of a group's members for two callers: a sheet that pages through the whole
 * list, and a profile tab that stays with the first page. Both get their rows from
 * groupMemberList. The sheet starts from the pager's rows or the details' own page, then showMore
 * appends what the pager gains, with shown_ marking how many rows are already drawn. The tab
 * throws its content away and builds it anew on each change of the details holder.
 */
#include "features/groups/presentation/pages/group_members_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/info/section_header.h"
#include "features/groups/presentation/cubit/group_details_cubit.h"

QWidget* groupMemberList(const QList<GroupMember>& members, QWidget* parent) {
  auto* list = new QWidget(parent);
  list->setObjectName(QStringLiteral("GroupMemberList"));
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  if (members.isEmpty()) {
    auto* none = new QLabel(QStringLiteral("No group members"), list);
    // GroupMembersPage::noneLabel finds the label by this name, so the two must change together.
    none->setObjectName(QStringLiteral("GroupNoMembers"));
    none->setAlignment(Qt::AlignCenter);
    rows->addWidget(none);
    return list;
  }
  for (const GroupMember& member : members) rows->addWidget(new GroupMemberRow(member, list));
  return list;
}

GroupMembersPage::GroupMembersPage(QString slug, GroupHolders holders, QWidget* parent)
    : GroupDetailsSheet(QStringLiteral("GroupMembersPage"), QStringLiteral("Members"), std::move(slug),
                        std::move(holders), parent) {
  // The parameter hides the base's holders() and has already been moved from, so this-> is needed
  // to reach the holders the sheet keeps.
  if (GroupMemberPages* pages = this->holders().details ? this->holders().details->memberPages() : nullptr)
    connect(pages, &PagedListNotifier::changed, this, &GroupMembersPage::showMore);
  start();
}

QList<GroupMemberRow*> GroupMembersPage::rows() const {
  return list_ ? list_->findChildren<GroupMemberRow*>() : QList<GroupMemberRow*>{};
}

QLabel* GroupMembersPage::noneLabel() const {
  return list_ ? list_->findChild<QLabel*>(QStringLiteral("GroupNoMembers")) : nullptr;
}

QWidget* GroupMembersPage::buildLoaded(const GroupDetailsLoaded& loaded) {
  // Every member, a page at a time: no "View all" here.
  GroupMemberPages* pages = holders().details->memberPages();
  // The pager's rows are used only if it has started on this slug and has some; otherwise the
  // details' page is drawn. With 45 rows in the pager and 20 in the details, a rebuild draws 45
  // instead of falling back to 20.
  const bool same = pages->isStarted() && pages->query() == loaded.group.slug && !pages->rows().isEmpty();
  slug_ = loaded.group.slug;
  const QList<GroupMember>& members = same ? pages->rows() : loaded.members.data;
  shown_ = static_cast<int>(members.size());
  list_ = groupMemberList(members, nullptr);
  fillLater();
  return list_;
}

void GroupMembersPage::showMore() {
  GroupMemberPages* pages = holders().details->memberPages();
  if (!list_ || pages->query() != slug_ || pages->rows().size() <= shown_) return;
  auto* rows = static_cast<QVBoxLayout*>(list_->layout());
  if (QLabel* none = noneLabel()) {
    // The first page was empty after all.
    rows->removeWidget(none);
    none->deleteLater();
  }
  // Drawn rows are left alone, which relies on the pager adding at the end. With shown_ at 20 and
  // 45 rows held, indexes 20 to 44 get a widget.
  for (qsizetype i = shown_; i < pages->rows().size(); ++i)
    rows->addWidget(new GroupMemberRow(pages->rows().at(i), list_));
  shown_ = static_cast<int>(pages->rows().size());
  fillLater();
}

void GroupMembersPage::more() {
  GroupMemberPages* pages = holders().details ? holders().details->memberPages() : nullptr;
  if (!list_ || !pages || pages->query() != slug_) return;
  // Only a failure on a later page is retried; with no failure, or one on the first page, next()
  // is called.
  if (pages->failure() && !pages->failedOnFirstPage())
    pages->retry();
  else
    pages->next();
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
    // Deletion waits for the event loop, so the old content is hidden now or it would show beside
    // the new.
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
    // The whole list, on its own route.
    viewAll_ = new GroupViewAll(
        [this, slug = loaded->group.slug] {
          // The slug is captured by value, because the loaded state may be replaced before the
          // tap.
          group_pages::openRoute(this, QStringLiteral("group-members"), {{QStringLiteral("slug"), slug}});
        },
        content_);
    rows->addWidget(viewAll_);
  }
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, content_);
}
