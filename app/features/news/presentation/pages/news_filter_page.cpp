/*
 * Shows a news list under chips that name the chosen category and institution. Those choices live
 * in the shared FilterdataCubit: when it publishes, onFilterState redraws the chips and sends the
 * new ids through applyIds to the list binding, which asks for the first page. Removing a chip
 * only changes the cubit, and the list follows by that same route, while Apply in the filter sheet
 * calls applyIds directly. The ids given to the constructor also go straight to the list and are
 * not written to the cubit.
 */
#include "features/news/presentation/pages/news_filter_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <chrono>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/flow_layout.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/filters/filter_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/rounded_button.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"
#include "features/news/presentation/pages/news_page.h"
#include "features/news/presentation/widgets/news_filter_ids.h"
#include "features/news/presentation/widgets/news_list.h"

namespace news_filter_page {

// The chip's text: asks for its whole width, and takes less, elided, when the row is narrower.
class ChipText : public ClampedLabel {
 public:
  ChipText(const QString& text, QWidget* parent) : ClampedLabel(text, 1, parent) {}
  // Measures the full text, not the elided one; otherwise a chip that had once been narrowed would
  // not ask for its whole width again.
  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(fullText()) + 2, metrics.lineSpacing()};
  }
};

}  // namespace news_filter_page

using NewsChipText = news_filter_page::ChipText;

NewsFilterChip::NewsFilterChip(const QString& label, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), label_(label), onRemove_(std::move(onRemove)) {
  setObjectName(QStringLiteral("newsFilterChip"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 4, 6, 4);
  row->setSpacing(6);
  // A name longer than the row is elided rather than clipped; the tooltip keeps it whole.
  auto* text = new NewsChipText(label, this);
  text->setStyleSheet(QStringLiteral("background:transparent;"));
  row->addWidget(text);
  auto* close = new RoundIconButton(KitGlyph::cross, 22, this);
  close->setObjectName(QStringLiteral("chipRemove"));
  close->setToolTip(QStringLiteral("Remove ") + label);
  connect(close, &QPushButton::clicked, this, &NewsFilterChip::remove);
  row->addWidget(close);
}

void NewsFilterChip::remove() {
  // The callback may be empty, and calling an empty std::function would throw.
  if (onRemove_) onRemove_();
}

void NewsFilterChip::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.setBrush(theme.roles.chipFill);
  // A pen one pixel wide is centred on its path, so the half-pixel inset keeps the whole outline
  // inside the widget. A chip 30 high gets a box of 29 and a radius of 14.5, which makes the ends
  // half circles.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

// A holder that is passed in is used as it is; a missing one is looked up from the parent, which
// must then have it in reach.
NewsFilterPage::NewsFilterPage(QString institution, QString category, QWidget* parent, std::shared_ptr<NewsBloc> bloc,
                               std::shared_ptr<FilterdataCubit> filter)
    : QWidget(parent),
      bloc_(bloc ? std::move(bloc) : read<NewsBloc>(parent)),
      filter_(filter ? std::move(filter) : read<FilterdataCubit>(parent)) {
  setObjectName(QStringLiteral("newsFilterPage"));
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 0, 24, 0);
  column->setSpacing(10);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("newsFilterBar"));
  bar->setFixedHeight(80);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(0, 0, 0, 0);
  barRow->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, bar));
  barRow->addStretch(1);
  filterButton_ = newsFilterButton(bar);
  filterButton_->setOnPressed([this] { showFilterModal(); });
  barRow->addWidget(filterButton_);
  column->addWidget(bar);

  auto* title = new QLabel(QStringLiteral("News"), this);
  title->setObjectName(QStringLiteral("newsTitle"));
  title->setFont(theme.displayLarge().font);
  column->addWidget(title);

  chips_ = new QWidget(this);
  chips_->setObjectName(QStringLiteral("newsFilterChips"));
  // The chips wrap onto a second row rather than clip a long school name.
  chipsRow_ = new FlowLayout(chips_, 10, 10);
  column->addWidget(chips_);

  list_ = new StatusListView(this);
  list_->setObjectName(QStringLiteral("newsFilterList"));
  column->addWidget(list_, 1);
  // Created after the list view it drives and before applyIds, which uses it at the end of this
  // constructor.
  binding_ = new NewsListBinding(list_, bloc_, false);
  PullToRefresh* pull = list_->enablePullToRefresh(std::chrono::milliseconds(600));
  connect(pull, &PullToRefresh::refreshRequested, this, [this, pull] {
    // The pull asks the page that comes next, as scrolling to the end does.
    binding_->getNext();
    // Ends the pull as soon as the request is made, without waiting for the reply.
    pull->finishRefresh();
  });

  filterSubscription_ = connect(filter_.get(), &StateNotifier::changed, this, &NewsFilterPage::onFilterState);
  // The chips and the list are first drawn from what the two holders already contain; only then
  // does applyIds ask for posts.
  renderChips();
  binding_->render();
  applyIds(institution, category);
}

// The page keeps no router of its own; the binding is the one that uses it.
void NewsFilterPage::setRouter(Navigation* router) { binding_->setRouter(router); }

void NewsFilterPage::applyIds(const QString& institution, const QString& category) {
  const qint64 categoryId = newsIdFromText(category);
  const qint64 schoolId = newsIdFromText(institution);
  // Kept as the parsed number written back to text, so these fields match the ids sent to the
  // binding.
  category_ = QString::number(categoryId);
  institution_ = QString::number(schoolId);
  // The filter must be set before getFirst, or the first page would be asked with the previous
  // ids. An id of 0 counts as no filter, as NewsQuery::sameList treats it.
  binding_->setFilter(categoryId, schoolId);
  binding_->getFirst();
}

void NewsFilterPage::onFilterState() {
  renderChips();
  // A failed load carries no choices, so the list stays as it is while the chips have already been
  // redrawn.
  if (!std::holds_alternative<FormdataInitial>(filter_->state())) return;
  const NewsFilterIds ids = newsFilterIds(filter_->state());
  applyIds(ids.institution, ids.category);
}

void NewsFilterPage::renderChips() {
  // takeAt gives up ownership of the layout item, so the item is deleted here, and the widget it
  // held has to be dealt with separately.
  while (QLayoutItem* item = chipsRow_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Hidden at once but deleted later: removing a chip changes the cubit, whose signal leads
      // back here while that chip's click handler is still running.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const auto* state = std::get_if<FormdataInitial>(&filter_->state());
  // Without loaded choices, which includes the state after a failed load, a loader takes the place
  // of the chips.
  if (!state) {
    chipsRow_->addWidget(new Loader(chips_));
    return;
  }
  // The chips hold the cubit weakly, so a chip waiting for deletion does not keep it alive; a
  // click after the cubit is gone does nothing.
  std::weak_ptr<FilterdataCubit> cubit = filter_;
  // A choice without a title gets no chip. After resetFilter the titles are "All Categories" and
  // "All Institutions", so both chips appear.
  if (state->category && !state->category->title.isEmpty()) {
    chipsRow_->addWidget(new NewsFilterChip(
        state->category->title,
        [cubit] {
          if (auto holder = cubit.lock()) holder->removeCategoryFilter(QStringLiteral("category"));
        },
        chips_));
  }
  if (state->institution && !state->institution->title.isEmpty()) {
    chipsRow_->addWidget(new NewsFilterChip(
        state->institution->title,
        [cubit] {
          if (auto holder = cubit.lock()) holder->removeCategoryFilter(QStringLiteral("institution"));
        },
        chips_));
  }
}

void NewsFilterPage::showFilterModal() {
  // Lets a second tap on the filter button pass while a sheet is already held.
  if (sheet_) return;
  sheet_ = FilterModal::open(this);
  // Opening can yield no sheet, and connecting to a null sender would fail.
  if (!sheet_) return;
  connect(sheet_, &FilterModal::applyRequested, this, [this] {
    // The ids are read when Apply is pressed, not when the sheet opens, so they include the
    // choices made in it.
    const NewsFilterIds ids = newsFilterIds(filter_->state());
    applyIds(ids.institution, ids.category);
    if (OverlayHost* host = OverlayHost::of(this)) host->close(sheet_);
  });
}
