/*
 * Carries the filters of one project-materials request to the repository. A caller fills
 * GetMaterialsParam, and call() spreads its fields over the positional arguments.
 */
#pragma once

#include <QString>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/store/domain/repositories/store_material_repository.h"

// A page of project materials; the filters hold decimal ids, "0" for none.
struct GetMaterialsParam {
  // Pages count from 1; a new search should start there again, as the number belongs to one set of
  // filters.
  int page = 1;
  QString keyword;
  QString categoryId = QStringLiteral("0");
  QString course = QStringLiteral("0");
  QString school = QStringLiteral("0");

  // Compares all five fields, so two requests are equal only with the same page and the same
  // filters.
  bool operator==(const GetMaterialsParam&) const = default;
};

class GetMaterials : public UseCase<MaterialData, GetMaterialsParam> {
 public:
  explicit GetMaterials(std::shared_ptr<StoreMaterialRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<MaterialData>> call(GetMaterialsParam params) override {
    // `params` is this call's own copy, so its texts can be moved out.
    return repository_->getMaterials(std::move(params.categoryId), std::move(params.course), std::move(params.school),
                                     params.page, std::move(params.keyword));
  }

 private:
  std::shared_ptr<StoreMaterialRepository> repository_;
};
