#pragma once

#include <QString>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/events/domain/repositories/event_repository.h"

// The day the service should remind the member of an event, as the reminder sheet wrote it.
struct SetReminderParams {
  QString date;
  QString slug;

  bool operator==(const SetReminderParams&) const = default;
};

class SetReminder : public UseCase<QString, SetReminderParams> {
 public:
  explicit SetReminder(std::shared_ptr<EventRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QString>> call(SetReminderParams params) override {
    return repository_->setReminder(std::move(params.date), std::move(params.slug));
  }

 private:
  std::shared_ptr<EventRepository> repository_;
};
