/*
 * Carries the filters of one booklet request to the repository, with a school as the single filter
 * beside the keyword.
 */
#pragma once

#include <QString>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/store/domain/repositories/store_material_repository.h"

// A page of post-UTME past-question booklets; the school holds a decimal id, "0" for none.
struct GetUtmeMaterialsParam {
  int page = 1;
  QString keyword;
  QString school = QStringLiteral("0");

  // The page takes part in the comparison, so page 1 and page 2 of one search are different
  // requests.
  bool operator==(const GetUtmeMaterialsParam&) const = default;
};

class GetUtmeMaterials : public UseCase<MaterialData, GetUtmeMaterialsParam> {
 public:
  explicit GetUtmeMaterials(std::shared_ptr<StoreMaterialRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<MaterialData>> call(GetUtmeMaterialsParam params) override {
    // The repository is used without a null test, so the constructor must be given one.
    return repository_->getPostUTME(params.page, std::move(params.keyword), std::move(params.school));
  }

 private:
  std::shared_ptr<StoreMaterialRepository> repository_;
};
