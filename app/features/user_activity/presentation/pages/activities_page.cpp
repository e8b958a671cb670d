/*
 * Lays out a floating bar, a pinned row of tabs and a host that holds one list at a time. The rows
 * of ActivityListTab supply the labels, the counters and the valid indexes, so the tab bar and the
 * lists share one numbering. A tab change leads to showTab(), which replaces the list, and a
 * change in the activity holder leads to renderCounts(). The page sends no request for the
 * counters itself; it shows those the holder has for its member.
 */
#include "features/user_activity/presentation/pages/activities_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/cubits/app_data_cubit.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/pinned_tab_strip.h"
#include "features/user_activity/presentation/bloc/user_activity_bloc.h"
#include "features/user_activity/presentation/widgets/activity_list_tab.h"

namespace {

// The lists never grow wider than this, so a maximised window keeps them readable.
constexpr int kMaxContentWidth = 820;
constexpr int kBarHeight = 60;

}  // namespace

// Empty text counts as 0. With five rows "2" gives 2, while "x", "-1" and "5" all give 0.
int ActivitiesPage::tabIndexOf(const QString& tab) {
  bool whole = false;
  const int index = (tab.isEmpty() ? QStringLiteral("0") : tab).toInt(&whole);
  if (!whole || index < 0 || index >= ActivityListTab::rows().size()) return 0;
  return index;
}

ActivitiesPage::ActivitiesPage(QString tab, QString id, QString type, std::shared_ptr<UserActivityBloc> activity,
                               std::shared_ptr<AppDataCubit> appData, QWidget* parent)
    : QWidget(parent), memberId_(id.toLongLong()), activity_(std::move(activity)), appData_(std::move(appData)) {
  Q_UNUSED(type);
  setObjectName(QStringLiteral("ActivitiesPage"));
  setAutoFillBackground(true);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);

  // The floating bar: the back button, sliding away as the list scrolls down.
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("activitiesBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(16, 12, 16, 12);
  barRow->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, bar));
  barRow->addStretch(1);
  auto* header = new CollapsingHeader(kBarHeight, kBarHeight);
  header->setObjectName(QStringLiteral("activitiesHeader"));
  header->setFlexible(bar);
  view_ = new CollapsingHeaderPage(header, CollapsingHeaderPage::Behaviour::floating, this);
  view_->setObjectName(QStringLiteral("activitiesScroll"));

  tabs_ = new PillTabBar(PillTabBar::Shape::pill);
  tabs_->setObjectName(QStringLiteral("activitiesTabs"));
  for (const ActivityListTab::Row& row : ActivityListTab::rows()) tabs_->addTab(QString::fromLatin1(row.label));
  view_->setPinnedStrip(new PinnedTabStrip(tabs_, 8, 16, 8));

  // This wrapper may fill the whole width of the scrolling page, while tabHost_ inside it stops at
  // kMaxContentWidth.
  auto* centre = new QWidget;
  auto* centreRow = new QHBoxLayout(centre);
  centreRow->setContentsMargins(0, 0, 0, 0);
  tabHost_ = new QWidget(centre);
  tabHost_->setObjectName(QStringLiteral("activitiesTabHost"));
  tabHost_->setMaximumWidth(kMaxContentWidth);
  tabColumn_ = new QVBoxLayout(tabHost_);
  tabColumn_->setContentsMargins(0, 0, 0, 0);
  tabColumn_->setSpacing(0);
  centreRow->addWidget(tabHost_, 1);
  view_->setContent(centre);
  outer->addWidget(view_);

  kitFollowLook(this, [this, header] {
    QPalette look = palette();
    // Window is the role that the automatic background fill paints with; the header has its colour
    // set separately.
    look.setColor(QPalette::Window, kitTheme(this).surface());
    setPalette(look);
    header->setBackground(kitTheme(this).surface());
  });

  // The content starts on the chosen tab at once.
  const int first = tabIndexOf(tab);
  // Selected before the signal is connected, so the first list is created once by the call below
  // and not a second time by the tab bar.
  tabs_->setCurrentIndex(first);
  showTab(first);
  connect(tabs_, &PillTabBar::currentChanged, this, &ActivitiesPage::showTab);
  if (activity_) connect(activity_.get(), &StateNotifier::changed, this, &ActivitiesPage::renderCounts);
  // The counters may have arrived before this page existed, in which case no change would announce
  // them.
  renderCounts();
}

void ActivitiesPage::showTab(int index) {
  // Each tab is created when it shows and dropped when another does; creating it asks again.
  if (tab_) {
    tabColumn_->removeWidget(tab_);
    // Hidden at once, since the deletion waits for the event loop and two lists must not show
    // together.
    tab_->hide();
    tab_->deleteLater();
  }
  // The index is cast straight to a kind, so the rows must stand in the order of the enum values.
  // The clamp keeps a stray index in range: with five rows -1 becomes 0 and 9 becomes 4.
  const auto kind = static_cast<ActivityListTab::Kind>(std::clamp(index, 0, int(ActivityListTab::rows().size()) - 1));
  tab_ = new ActivityListTab(kind, memberId_, activity_, appData_, tabHost_);
  tabColumn_->addWidget(tab_);
  // A new list starts at its top, not at the depth the previous one was scrolled to.
  view_->setOffset(0);
}

void ActivitiesPage::renderCounts() {
  // The counters the profile loaded for this member; another member's never stand in.
  const ActivityStat stat = activity_ ? activity_->current().statFor(memberId_) : ActivityStat{};
  // Each row's count is a pointer to a member of ActivityStat, which picks that tab's counter out
  // of the struct.
  for (int i = 0; i < ActivityListTab::rows().size(); ++i)
    tabs_->setTabCount(i, static_cast<int>(stat.*(ActivityListTab::rows().at(i).count)));
}
