/*
 * Shows a short list of featured groups under a heading, driven by the state of the featured
 * holder. Opening the page, a pull and a retry all send the same fetch event. The answer comes
 * back as a state change, and render() turns that state into a skeleton, cards, a failure or a
 * blank list. The group holder is not read here: it is only handed on to the cards.
 */
#include "features/groups/presentation/pages/group_tab_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <variant>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "features/groups/presentation/bloc/featured_group_bloc.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/widgets/group_card.h"

// A holder that is not passed in is looked up from `parent`, so a caller that leaves one out must
// give a parent inside a tree that provides it.
GroupTabPage::GroupTabPage(QWidget* parent, std::shared_ptr<FeaturedGroupBloc> featured,
                           std::shared_ptr<GroupBloc> groups)
    : QWidget(parent),
      featured_(featured ? std::move(featured) : read<FeaturedGroupBloc>(parent)),
      bloc_(groups ? std::move(groups) : read<GroupBloc>(parent)) {
  setObjectName(QStringLiteral("GroupTabPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 0);
  column->setSpacing(12);

  auto* heading = new QHBoxLayout;
  heading->setContentsMargins(12, 0, 12, 0);
  auto* title = new QLabel(QStringLiteral("Find Groups"), this);
  title->setObjectName(QStringLiteral("GroupTabTitle"));
  QFont titleFont = title->font();
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  heading->addWidget(title);
  heading->addStretch(1);
  seeAll_ = new QPushButton(QStringLiteral("See All"), this);
  seeAll_->setObjectName(QStringLiteral("GroupTabSeeAll"));
  seeAll_->setFlat(true);
  seeAll_->setCursor(Qt::PointingHandCursor);
  // The chevron after the label.
  seeAll_->setLayoutDirection(Qt::RightToLeft);
  // The brand red of the light look turns white in the dark one, where red would not read.
  kitFollowLook(seeAll_, [this] {
    const QColor ink = kitTheme(seeAll_).roles.emphasisText;
    seeAll_->setIcon(QIcon(kitGlyphPixmap(KitGlyph::chevron, 14, ink)));
    seeAll_->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 4px 8px; }")
            .arg(kitCss(ink)));
  });
  connect(seeAll_, &QPushButton::clicked, this, [this] { navigationOf(this).pushNamed(QStringLiteral("groups")); });
  heading->addWidget(seeAll_);
  column->addLayout(heading);

  list_ = new StatusListView(this);
  list_->setObjectName(QStringLiteral("GroupTabList"));
  list_->setMinimumHeight(1);
  list_->setLoadingSkeleton(LoadingSkeleton::Shape::listCard, kSkeletonRows);
  // A failed load says why and offers another try, rather than passing for an empty tab.
  list_->setFailureRetry(true);
  list_->setRowSpacing(12);
  list_->setEstimatedRowHeight(76);
  // The builder reads groups_ when a row is asked for, not when it is set, so groups_ must hold
  // the new groups before showRows() announces their count. With 3 groups, rows 0 to 2 get a card
  // and row 3 gets null.
  list_->setRowBuilder([this](int row) -> QWidget* {
    if (row >= groups_.size()) return nullptr;
    // The wrapper insets the card by 12 at each side, in line with the heading, while the list
    // itself keeps the full width.
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(new GroupCard(GroupCardData::of(groups_.at(row)), bloc_, holder));
    return holder;
  });
  PullToRefresh* pull = list_->enablePullToRefresh(std::chrono::milliseconds(300));
  connect(pull, &PullToRefresh::refreshRequested, this, &GroupTabPage::fetch);
  connect(list_, &StatusListView::retryRequested, this, &GroupTabPage::fetch);
  column->addWidget(list_, 1);

  // Connected before the fetch so that no state it causes is missed. The render() in between shows
  // what the holder already has, and needs list_ to be built.
  connect(featured_.get(), &StateNotifier::changed, this, &GroupTabPage::render);
  render();
  fetch();
}

void GroupTabPage::fetch() { featured_->add(FetchFeaturedGroupEvent{}); }

void GroupTabPage::render() {
  const FeaturedGroupState& state = featured_->state();
  // Returns before finishRefresh(), so a pull in progress ends only with an outcome. groups_ keeps
  // the previous groups meanwhile.
  if (std::holds_alternative<FeaturedGroupsLoading>(state)) {
    list_->showLoading();
    return;
  }
  if (list_->pullToRefresh()) list_->pullToRefresh()->finishRefresh();
  // A loaded but empty list fails this test and falls through to the blank list at the end.
  if (const auto* loaded = std::get_if<FeaturedGroupsLoaded>(&state); loaded && !loaded->groups.isEmpty()) {
    groups_ = loaded->groups;
    // The new groups may differ from the old at the same positions, so the rows start over rather
    // than keep cards of earlier groups.
    list_->resetRows();
    list_->showRows(int(groups_.size()), StatusListView::Foot::none);
    return;
  }
  // Cleared for a failure as well as for an empty result, so groups() does not report cards that
  // are no longer shown.
  groups_.clear();
  if (const auto* failed = std::get_if<FeaturedGroupsError>(&state)) {
    // The offline page for a lost connection, else the service's message; both with "Try Again".
    list_->showFailure(failed->message);
    return;
  }
  // Nothing yet or nothing found: the heading alone.
  list_->showBlank();
}
