/*
 * Lists the events in rows below a header that shrinks as the list scrolls. Requests go out as
 * GetEvents posted to the shared bloc, and its states come back through onState() to render(),
 * which copies the events into events_, the source the row builder reads. counter_ holds the page
 * to ask next; askPage() and retry() must both keep it in step. Scrolling to the end asks for
 * further pages, and fillWhenShort() does so for a list that cannot scroll.
 */
#include "features/events/presentation/pages/event_page_desktop.h"

#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/simple_flexible.h"
#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "features/events/presentation/bloc/event_bloc.h"
#include "features/events/presentation/widgets/event_cards.h"
#include "features/events/presentation/widgets/event_widgets.h"

EventPageDesktop::EventPageDesktop(QWidget* parent, std::shared_ptr<EventBloc> bloc)
    : QWidget(parent), bloc_(bloc ? std::move(bloc) : read<EventBloc>(parent)) {
  setObjectName(QStringLiteral("eventPage"));
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  header_ = new CollapsingHeader(kHeaderMin, kHeaderMax, this);
  header_->setObjectName(QStringLiteral("eventHeader"));
  header_->setBackground(theme.surface());
  title_ = new SimpleFlexible(QStringLiteral("Events"));
  title_->setObjectName(QStringLiteral("eventHeaderTitle"));
  // The large title at the bottom of the open bar, clear of the small one's row.
  title_->setContentsMargins(0, kHeaderMin, 0, 0);
  header_->setFlexible(title_);
  header_->setCurrentExtent(kHeaderMax);
  header_->setFixedHeight(kHeaderMax);
  column->addWidget(header_);

  list_ = new StatusListView(this);
  list_->setObjectName(QStringLiteral("eventList"));
  list_->setContentsMargins(24, 8, 24, 0);
  list_->setMinimumHeight(1);
  list_->setEstimatedRowHeight(136);
  list_->setRowSpacing(12);
  list_->setLoadingSpinner();
  list_->setRowBuilder([this](int index) -> QWidget* {
    // An index outside events_ yields no widget instead of reading past the list.
    if (index < 0 || index >= events_.size()) return nullptr;
    const Event& event = events_.at(index);
    auto* card = new EventCardDesktop(event.title, event.eventDate, eventImage(event), event.slug, event);
    card->setRouter(router_);
    return card;
  });
  column->addWidget(list_, 1);

  connect(list_->list()->verticalScrollBar(), &QScrollBar::valueChanged, this, &EventPageDesktop::followScroll);
  connect(list_, &StatusListView::nextRequested, this, &EventPageDesktop::askPage);
  connect(list_, &StatusListView::retryRequested, this, &EventPageDesktop::retry);
  connect(bloc_.get(), &StateNotifier::changed, this, &EventPageDesktop::onState);

  // Shows what the shared bloc already holds before a request is posted.
  render();
  askPage();
}

// Asks for page counter_ and moves on: at 3 the offset is 2 * kLimit and counter_ becomes 4. It
// advances even if the bloc drops the request.
void EventPageDesktop::askPage() {
  // The holder drops a later page when no more are expected, or while one is on its way.
  bloc_->add(GetEvents{kLimit, (counter_ - 1) * kLimit});
  ++counter_;
}

// Sets counter_ from the paged list instead of trusting its current value. If nextPage() gives 3
// after a failure, the offset is 2 * kLimit and counter_ becomes 4; the bloc, while it has a list,
// answers that offset by repeating the failed page. With no failure recorded it starts over at
// page 1, offset 0.
void EventPageDesktop::retry() {
  const auto& pages = bloc_->pages();
  const int failedPage = pages.failure() ? pages.nextPage() : 1;
  bloc_->add(GetEvents{kLimit, (failedPage - 1) * kLimit});
  counter_ = failedPage + 1;
}

void EventPageDesktop::followScroll(int offset) {
  const int extent = CollapsingHeader::extentAt(offset, kHeaderMin, kHeaderMax);
  header_->setCurrentExtent(extent);
  // The column layout gives the list the height the header releases, so the fixed height has to
  // follow the extent.
  header_->setFixedHeight(extent);
}

void EventPageDesktop::onState() {
  const EventState& state = bloc_->state();
  if (const auto* refused = std::get_if<SetReminderErrors>(&state)) {
    showSnackBar(this, refused->message);
    return;
  }
  if (std::holds_alternative<SetReminderSuccess>(state)) {
    showSnackBar(this, QStringLiteral("Reminder set"));
    return;
  }
  // Only SetReminderLoading still gets here, and it must not disturb the rows.
  if (isReminderState(state)) return;
  render();
}

void EventPageDesktop::render() {
  const EventState& state = bloc_->state();
  if (std::holds_alternative<EventLoading>(state)) {
    list_->showLoading();
  } else if (const auto* errors = std::get_if<EventErrors>(&state)) {
    list_->showFailure(errors->message);
  } else if (const auto* loaded = std::get_if<EventLoaded>(&state)) {
    // A list that only grew keeps the rows built so far; any other list builds them afresh.
    const bool grew = loaded->events.size() >= events_.size() &&
                      std::equal(events_.cbegin(), events_.cend(), loaded->events.cbegin(),
                                 [](const Event& a, const Event& b) { return a.id == b.id; });
    // Set before showRows(), because the row builder looks its events up here by index.
    events_ = loaded->events;
    // Ids 1, 2 followed by 1, 2, 3 count as grown, and so does any list after an empty one; 1, 3,
    // 2 or a shorter list does not. The size test has to come first, since std::equal is given no
    // end for the new list and would read past it.
    if (!grew) list_->resetRows();
    StatusListView::Foot foot = StatusListView::Foot::end;
    // Tested before hasMore, since a failed later page can leave both set and the foot must then
    // offer the retry.
    if (loaded->pageError)
      foot = StatusListView::Foot::failed;
    else if (loaded->hasMore || loaded->loadingMore)
      foot = StatusListView::Foot::loading;
    list_->showRows(static_cast<int>(events_.size()), foot, loaded->pageError.value_or(QString()));
    // Deferred to the next turn of the event loop, so the new rows can be laid out before the
    // scroll range is read. A failed page is left to the retry.
    if (loaded->hasMore && !loaded->pageError) QTimer::singleShot(0, this, &EventPageDesktop::fillWhenShort);
  } else if (!isReminderState(state)) {
    // Only EventInitial reaches this line; a reminder state leaves the list as it stands.
    list_->showBlank();
  }
}

void EventPageDesktop::fillWhenShort() {
  // A list too short to scroll never reaches its end by scrolling: on screen, its spinner row
  // asks the next page once for each length of the list.
  if (!isVisible() || filledAt_ == events_.size()) return;
  // Read again because the state may have changed between the timer's start and this call.
  const auto* loaded = std::get_if<EventLoaded>(&bloc_->state());
  if (!loaded || !loaded->hasMore || bloc_->pages().isLoading()) return;
  if (list_->list()->verticalScrollBar()->maximum() > 0) return;
  // Recorded before asking: if 5 events are still 5 after the reply, the test at the top returns
  // and the page does not ask without end.
  filledAt_ = static_cast<int>(events_.size());
  askPage();
}
