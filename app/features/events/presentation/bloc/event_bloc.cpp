#include "features/events/presentation/bloc/event_bloc.h"

#include <utility>

bool isReminderState(const EventState& state) {
  return std::holds_alternative<SetReminderLoading>(state) || std::holds_alternative<SetReminderSuccess>(state) ||
         std::holds_alternative<SetReminderErrors>(state);
}

EventLoaded EventLoaded::copyWith(std::optional<Event> selected) const {
  EventLoaded copy = *this;
  copy.event = std::move(selected);
  return copy;
}

EventBloc::EventBloc(std::shared_ptr<GetEvent> getEvent, std::shared_ptr<SetReminder> setReminder)
    : Bloc(EventInitial{}, EventHandling::Concurrent, PublishRule::Every),
      getEvent_(std::move(getEvent)),
      setReminder_(std::move(setReminder)) {
  auto fetch = [getEvent = getEvent_](EventQuery query, int page) -> QCoro::Task<Result<Page<Event>>> {
    EventParams params{query.limit, (page - 1) * query.limit};
    Result<QList<Event>> reply = co_await getEvent->call(std::move(params));
    if (!reply) co_return std::unexpected(reply.error());
    Page<Event> rows;
    // A first page leaves room for one more whenever it holds any event; a later one only when full.
    const bool more = page == query.firstPage ? !reply->isEmpty() : reply->size() >= kFullPage;
    rows.rows = std::move(*reply);
    if (more) rows.nextPageUrl = QStringLiteral("more");
    co_return rows;
  };
  pages_ = new PagedList<Event, EventQuery>(std::move(fetch), more_rules::nextPageUrl<Event>(), this);
  connect(pages_, &PagedListNotifier::changed, this, &EventBloc::publishList);

  on<GetEvents>([this](GetEvents event, Emitter) -> QCoro::Task<> {
    onGetEvents(event);
    co_return;
  });
  on<SetEvent>([this](SetEvent event, Emitter) -> QCoro::Task<> {
    onSetEvent(event);
    co_return;
  });
  on<SetReminderSubmitted>([this](SetReminderSubmitted event, Emitter publish) -> QCoro::Task<> {
    auto usecase = setReminder_;
    publish(SetReminderLoading{});
    SetReminderParams params{event.date, event.slug};
    Result<QString> result = co_await usecase->call(std::move(params));
    // Every request ends in exactly one outcome: the sheets of other features wait for it.
    if (result)
      publish(SetReminderSuccess{});
    else
      publish(SetReminderErrors{result.error().message});
  });
}

std::optional<EventLoaded> EventBloc::currentList() const {
  if (const auto* loaded = std::get_if<EventLoaded>(&state())) return *loaded;
  if (isReminderState(state())) return kept_;
  return std::nullopt;
}

void EventBloc::onGetEvents(const GetEvents& event) {
  const int limit = event.limit > 0 ? event.limit : kFullPage;
  const std::optional<EventLoaded> list = currentList();
  if (event.offset > 0 && list) {
    // A later page continues the list on display: a failed page is asked again, otherwise one
    // next page at a time and none after the last.
    if (pages_->failure() && !pages_->failedOnFirstPage()) {
      pages_->retry();
      return;
    }
    if (!list->hasMore) return;
    pages_->next();
    return;
  }
  EventQuery query{limit, event.offset / limit + 1};
  if (!list) {
    kept_.reset();
    publish(EventLoading{});
  }
  const int firstPage = query.firstPage;
  pages_->refresh(std::move(query), firstPage);
}

void EventBloc::onSetEvent(const SetEvent& event) {
  if (std::optional<EventLoaded> list = currentList()) {
    publishLoaded(list->copyWith(event.event));
    return;
  }
  EventLoaded alone;
  alone.event = event.event;
  publishLoaded(std::move(alone));
}

void EventBloc::publishLoaded(EventLoaded loaded) {
  kept_ = loaded;
  publish(std::move(loaded));
}

void EventBloc::publishList() {
  if (pages_->isLoading()) {
    // A request on its way changes nothing on display, except the foot of a failed page that is
    // asked again, which turns back into the spinner.
    if (!pages_->rows().isEmpty() && kept_ && kept_->pageError) {
      EventLoaded retrying{pages_->rows(), pages_->hasMore(), std::nullopt, true, std::nullopt};
      publishLoaded(std::move(retrying));
    }
    return;
  }
  if (const auto& failure = pages_->failure()) {
    if (pages_->failedOnFirstPage() || pages_->rows().isEmpty()) {
      kept_.reset();
      publish(EventErrors{failure->message});
      return;
    }
    publishLoaded(EventLoaded{pages_->rows(), pages_->hasMore(), std::nullopt, false, failure->message});
    return;
  }
  // A cleared list (nothing asked) has nothing to publish.
  if (!pages_->isStarted()) return;
  publishLoaded(EventLoaded{pages_->rows(), pages_->hasMore(), std::nullopt, false, std::nullopt});
}
