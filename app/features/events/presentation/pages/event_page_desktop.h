#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/router/navigation.h"
#include "features/events/domain/entities/event.h"

class CollapsingHeader;
class EventBloc;
class SimpleFlexible;
class StatusListView;

// The events section: a pinned header (130 open, 56 closed) whose large "Events" fades into a
// small centred one as it closes, and the app-wide event list 22 at a time, the next page asked
// each time the list is scrolled to its end. It redraws on every list state of EventBloc and
// only shows the outcome of a reminder in a snack bar.
class EventPageDesktop : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeaderMin = 56;
  static constexpr int kHeaderMax = 130;
  static constexpr int kLimit = 22;

  // `bloc` null: the one the view tree provides.
  explicit EventPageDesktop(QWidget* parent = nullptr, std::shared_ptr<EventBloc> bloc = nullptr);

  void setRouter(Navigation* router) { router_ = router; }
  CollapsingHeader* header() const { return header_; }
  SimpleFlexible* title() const { return title_; }
  StatusListView* listView() const { return list_; }
  // The events on display.
  const QList<Event>& events() const { return events_; }
  // The page the next request asks (1 before the first).
  int pageCounter() const { return counter_; }

  // Asks the page the counter names, then moves the counter on.
  void askPage();
  // Asks again the page whose request failed.
  void retry();

 private:
  void onState();
  void render();
  void followScroll(int offset);
  void fillWhenShort();

  std::shared_ptr<EventBloc> bloc_;
  QPointer<Navigation> router_;
  CollapsingHeader* header_;
  SimpleFlexible* title_;
  StatusListView* list_;
  QList<Event> events_;
  int counter_ = 1;
  int filledAt_ = -1;
};
