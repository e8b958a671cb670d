/*
 * Passes a customisation to the repository to be stored, wrapped in a parameter struct to fit the
 * common use case interface.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/customization/domain/repositories/app_customization_repository.h"

// The customisation to store.
struct SetAppCustomizationParams {
  AppCustomization customization;
};

// Stores a customisation and gives it back.
class SetAppCustomization : public UseCase<AppCustomization, SetAppCustomizationParams> {
 public:
  explicit SetAppCustomization(std::shared_ptr<AppCustomizationRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<Result<AppCustomization>> call(SetAppCustomizationParams params) override {
    // Returns the repository's task without awaiting it, so its result or failure reaches the
    // caller unchanged.
    return repository_->setCustomization(std::move(params.customization));
  }

 private:
  std::shared_ptr<AppCustomizationRepository> repository_;
};
