/*
 * Carries a page request, as a row limit and an offset, unchanged to the event repository.
 */
#pragma once

#include <QList>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/events/domain/repositories/event_repository.h"

// One page of events.
struct EventParams {
  int limit = 22;
  // Counted in rows, not pages: the bloc turns page 3 at limit 22 into offset 44.
  int offset = 0;

  bool operator==(const EventParams&) const = default;
};

class GetEvent : public UseCase<QList<Event>, EventParams> {
 public:
  explicit GetEvent(std::shared_ptr<EventRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<Event>>> call(EventParams params) override {
    return repository_->getEvents(params.limit, params.offset);
  }

 private:
  std::shared_ptr<EventRepository> repository_;
};
