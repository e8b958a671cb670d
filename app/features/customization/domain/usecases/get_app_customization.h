#pragma once

#include <memory>
#include <optional>

#include "core/usecase/usecase.h"
#include "features/customization/domain/repositories/app_customization_repository.h"

// The stored customisation (none before the first store); refreshes it in the background.
class GetAppCustomization : public UseCase<std::optional<AppCustomization>, NoParam> {
 public:
  explicit GetAppCustomization(std::shared_ptr<AppCustomizationRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<Result<std::optional<AppCustomization>>> call(NoParam) override {
    return repository_->getCustomization();
  }

 private:
  std::shared_ptr<AppCustomizationRepository> repository_;
};
