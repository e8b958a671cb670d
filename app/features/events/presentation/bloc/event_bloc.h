#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "core/common/paging/paged_list.h"
#include "core/state/bloc.h"
#include "features/events/domain/usecases/get_event.h"
#include "features/events/domain/usecases/set_reminder.h"

// Asks one page of events: offset 0 starts the list afresh, a later offset continues it.
struct GetEvents {
  int limit = 22;
  int offset = 0;

  bool operator==(const GetEvents&) const = default;
};

// Selects the event that the event page shows.
struct SetEvent {
  Event event;

  bool operator==(const SetEvent&) const = default;
};

// Asks the service to remind the member of the event `slug` on `date`.
struct SetReminderSubmitted {
  QString date;
  QString slug;

  bool operator==(const SetReminderSubmitted&) const = default;
};

using EventEvent = std::variant<GetEvents, SetEvent, SetReminderSubmitted>;

struct EventInitial {
  bool operator==(const EventInitial&) const = default;
};
struct EventLoading {
  bool operator==(const EventLoading&) const = default;
};
// The events so far and the one last opened. `loadingMore` while a failed later page is asked
// again; `pageError` when a later page failed, the events staying so that the foot can retry it.
struct EventLoaded {
  QList<Event> events;
  bool hasMore = false;
  std::optional<Event> event;
  bool loadingMore = false;
  std::optional<QString> pageError;

  // The same list with another event selected.
  EventLoaded copyWith(std::optional<Event> selected) const;

  bool operator==(const EventLoaded&) const = default;
};
struct EventErrors {
  QString message;

  bool operator==(const EventErrors&) const = default;
};
// The reminder states: the list views only listen to them and keep what they show.
struct SetReminderLoading {
  bool operator==(const SetReminderLoading&) const = default;
};
struct SetReminderSuccess {
  bool operator==(const SetReminderSuccess&) const = default;
};
struct SetReminderErrors {
  QString message;

  bool operator==(const SetReminderErrors&) const = default;
};

// Published by identity: every state reaches the views; operator== is for readers and tests.
using EventState = std::variant<EventInitial, EventLoading, EventLoaded, EventErrors, SetReminderLoading,
                                SetReminderSuccess, SetReminderErrors>;

bool isReminderState(const EventState& state);

// What one list of events is asked with.
struct EventQuery {
  int limit = 22;
  // The page the list started at: a non-empty first reply always leaves room for one more.
  int firstPage = 1;
};

// The app-wide events: the list shared by the event page and the home strip, the event last
// opened, and the member's reminder requests. A reply of a replaced list is dropped; a failed
// later page keeps the list; the list lives on through the reminder states.
class EventBloc : public Bloc<EventEvent, EventState> {
 public:
  // A later page with fewer events than this is the last; it does not follow the request's limit.
  static constexpr int kFullPage = 22;

  EventBloc(std::shared_ptr<GetEvent> getEvent, std::shared_ptr<SetReminder> setReminder);

  // The list as a paged list: what the list views read for their foot and retry.
  const PagedList<Event, EventQuery>& pages() const { return *pages_; }
  // The list on display: the current EventLoaded, or the one kept through a reminder state.
  std::optional<EventLoaded> currentList() const;

 private:
  void onGetEvents(const GetEvents& event);
  void onSetEvent(const SetEvent& event);
  void publishList();
  void publishLoaded(EventLoaded loaded);

  std::shared_ptr<GetEvent> getEvent_;
  std::shared_ptr<SetReminder> setReminder_;
  PagedList<Event, EventQuery>* pages_;
  // The last list published, kept while a reminder state stands in its place.
  std::optional<EventLoaded> kept_;
};
