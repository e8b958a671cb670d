#include "features/groups/presentation/pages/groups_desktop.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <variant>

#include "core/common/search_debouncer.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/filters/filter_group_modal.h"
#include "core/common/widgets/rounded_button.h"
#include "core/di/provider_scope.h"
#include "core/router/page_state.h"
#include "core/state/start_detached.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/pages/create_group.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"
#include "features/news/presentation/widgets/news_glyphs.h"

namespace {

// Loads the filter lists, then has the page show the applied choices in them.
QCoro::Task<> loadFilterLists(std::shared_ptr<FilterdataCubit> filter, std::function<void()> then) {
  co_await filter->getData();
  then();
}

}  // namespace

GroupsDesktop::GroupsDesktop(QWidget* parent, std::shared_ptr<GroupBloc> bloc, std::shared_ptr<FilterdataCubit> filter,
                             std::unique_ptr<DebounceTimer> timer)
    : QWidget(parent),
      bloc_(bloc ? std::move(bloc) : read<GroupBloc>(parent)),
      filter_(filter ? std::move(filter) : read<FilterdataCubit>(parent)) {
  setObjectName(QStringLiteral("GroupsDesktop"));
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 0);
  column->setSpacing(16);

  auto* top = new QHBoxLayout;
  top->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this));
  top->addStretch(1);
  create_ = new Button(
      QStringLiteral("Create Group"), [this] { openCreateGroup(); }, this);
  create_->setObjectName(QStringLiteral("GroupsCreateGroup"));
  create_->setButtonHeight(34);
  create_->setButtonWidth(115);
  QFont small = create_->label()->font();
  small.setPixelSize(13);
  create_->label()->setFont(small);
  top->addWidget(create_);
  column->addLayout(top);

  auto* searchRow = new QHBoxLayout;
  searchRow->setSpacing(12);
  search_ = new AppTextField(QStringLiteral("Search Group "), QStringLiteral("search"), false, std::nullopt, {},
                             std::nullopt, false, this);
  search_->setObjectName(QStringLiteral("GroupsSearch"));
  searchRow->addWidget(search_, 1);
  filterButton_ = new RoundedButton(
      QString(), [this] { showFilterModal(); }, this);
  filterButton_->setObjectName(QStringLiteral("GroupsFilter"));
  filterButton_->setToolTip(QStringLiteral("Filter"));
  filterButton_->setButtonWidth(44);
  filterButton_->setButtonHeight(44);
  filterButton_->setRadius(22);
  filterButton_->setColor(theme.roles.paleFill);
  filterButton_->setBorderColor(theme.roles.buttonBorder);
  filterButton_->setPrefix(new NewsGlyph(NewsGlyph::Kind::filter, 18, theme.roles.ink));
  searchRow->addWidget(filterButton_, 0, Qt::AlignTop);
  column->addLayout(searchRow);

  list_ = new StatusListView(this);
  list_->setObjectName(QStringLiteral("GroupsList"));
  // The list gives way to a low window rather than the page grow past it.
  list_->setMinimumHeight(1);
  list_->setLoadingSkeleton(LoadingSkeleton::Shape::listCard, kSkeletonRows);
  list_->setEmptyBox(
      QStringLiteral("Oops! No Groups Found"),
      QStringLiteral("We couldn\u2019t find any groups matching your search criteria. Try adjusting your "
                     "search terms or check back later."));
  list_->setRowSpacing(12);
  list_->setEstimatedRowHeight(76);
  list_->setRowBuilder([this](int row) -> QWidget* {
    if (row >= groups_.size()) return nullptr;
    return new GroupCard(GroupCardData::of(groups_.at(row)), bloc_);
  });
  connect(list_, &StatusListView::nextRequested, this, &GroupsDesktop::nextPage);
  connect(list_, &StatusListView::retryRequested, this, &GroupsDesktop::retry);
  column->addWidget(list_, 1);

  // The page opens on the query the holder keeps; only then does the field start searching.
  const Query held = heldQuery();
  search_->setText(held.keyword.value_or(QString()));
  school_ = held.school.value_or(0);
  sort_ = held.filter.value_or(GroupSort::newest);
  debouncer_ = timer ? new SearchDebouncer(std::move(timer), this) : new SearchDebouncer(this);
  debouncer_->watch(search_->lineEdit(), true);
  connect(debouncer_, &SearchDebouncer::fired, this, &GroupsDesktop::search);

  connect(bloc_.get(), &StateNotifier::changed, this, &GroupsDesktop::render);
  connect(filter_.get(), &StateNotifier::changed, this, &GroupsDesktop::takeOverChoices);
  // The holder keeps the query; the page keeps how far down its list the member was.
  PageState::of(this).keepList(QStringLiteral("list"), list_);
  render();
  fetch(held, false);
  QPointer<GroupsDesktop> self(this);
  startDetached(loadFilterLists(filter_,
                                [self] {
                                  if (self) self->showAppliedChoices();
                                }),
                this, QStringLiteral("loading the filter lists"));
}

FilterGroupModal* GroupsDesktop::filterSheet() const { return sheet_; }

GroupsDesktop::Query GroupsDesktop::heldQuery() const {
  const auto& held = bloc_->pages().query();
  return {held.keyword, held.school, held.filter};
}

void GroupsDesktop::fetch(Query query, bool refresh) {
  bloc_->add(FetchGroups{std::move(query.keyword), query.school, refresh, query.filter});
}

void GroupsDesktop::search(const QString& text) {
  // Other groups, from their first page at the top: a page built again leaves its way back.
  list_->endReturn();
  Query query = heldQuery();
  query.keyword = text;
  fetch(std::move(query), true);
}

void GroupsDesktop::applyFilter() {
  // The text on show goes with the filter, so a search still waiting has nothing left to add.
  debouncer_->cancel();
  list_->endReturn();
  fetch({search_->text(), school_, sort_}, true);
  if (sheet_) emit sheet_->closeRequested();
}

void GroupsDesktop::nextPage() {
  // The end of a list that has no more sends nothing. The list on show decides, so an action's
  // state in the holder (a create that ended) does not stop the scrolling on.
  if (groups_.isEmpty() || !hasMore_ || pageError_) return;
  fetch(heldQuery(), false);
}

void GroupsDesktop::retry() {
  // A failed next page is asked again; a failed list starts over with its query.
  fetch(heldQuery(), !pageError_);
}

void GroupsDesktop::render() {
  const GroupState& state = bloc_->state();
  if (std::holds_alternative<GroupInitial>(state)) {
    groups_.clear();
    pageError_ = false;
    list_->showBlank();
  } else if (std::holds_alternative<GroupLoading>(state)) {
    list_->showLoading();
  } else if (const auto* loaded = std::get_if<GroupLoaded>(&state)) {
    // Rows already built stay when the list only grew.
    const bool grew =
        loaded->groups.size() >= groups_.size() && std::equal(groups_.begin(), groups_.end(), loaded->groups.begin());
    groups_ = loaded->groups;
    hasMore_ = loaded->hasMore;
    pageError_ = loaded->pageError.has_value();
    if (groups_.isEmpty()) {
      list_->showEmpty();
      return;
    }
    if (!grew) list_->resetRows();
    if (loaded->pageError)
      list_->showRows(int(groups_.size()), StatusListView::Foot::failed, *loaded->pageError);
    else
      list_->showRows(int(groups_.size()), loaded->hasMore ? StatusListView::Foot::loading : StatusListView::Foot::end);
  } else if (const auto* failed = std::get_if<GroupError>(&state)) {
    groups_.clear();
    pageError_ = false;
    list_->showFailure(QStringLiteral("Error ") + failed->message);
  }
  // A create's or a join's states leave the list as it is.
}

void GroupsDesktop::showAppliedChoices() {
  const auto* loaded = std::get_if<FormdataInitial>(&filter_->state());
  if (!loaded) return;
  const Query held = heldQuery();
  if (held.school && *held.school != 0) {
    for (const Institution& institution : loaded->institutions)
      if (institution.id == *held.school) filter_->setIntitution(institution);
  }
  if (held.filter) filter_->setGSort(*held.filter);
}

void GroupsDesktop::showFilterModal() {
  if (sheet_) return;
  sheet_ = FilterGroupModal::open(this);
  if (!sheet_) return;
  takeOverChoices();
  connect(sheet_, &FilterGroupModal::applyRequested, this, &GroupsDesktop::applyFilter);
}

void GroupsDesktop::takeOverChoices() {
  // The sheet is built afresh on every state of the filter lists; each time the page takes its
  // choices. Only "Apply Filter" sends them.
  if (!sheet_) return;
  const auto* loaded = std::get_if<FormdataInitial>(&filter_->state());
  if (!loaded) return;
  school_ = loaded->institution ? loaded->institution->id : 0;
  sort_ = loaded->gSort;
}

void GroupsDesktop::openCreateGroup() { groups::CreateGroup::open(this); }

void GroupsDesktop::mousePressEvent(QMouseEvent* event) {
  // A tap outside a field puts the keyboard away.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  QWidget::mousePressEvent(event);
}
