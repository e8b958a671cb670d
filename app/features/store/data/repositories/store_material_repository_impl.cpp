/*
 * Hands both catalogue calls to the remote source and lets passThroughTask turn its outcome into a
 * Result. Nothing is stored, so there is no offline answer here, unlike the shop catalogue.
 */
#include "features/store/data/repositories/store_material_repository_impl.h"

#include <utility>

#include "core/network/repository_forms.h"

QCoro::Task<Result<MaterialData>> StoreMaterialRepositoryImpl::getMaterials(QString categoryId, QString course,
                                                                            QString school, int page, QString keyword) {
  return passThroughTask(
      remote_->getMaterials(std::move(categoryId), std::move(course), std::move(school), page, std::move(keyword)));
}

// The arguments keep the order page, keyword, school; the two texts have one type, so a swap would
// still compile.
QCoro::Task<Result<MaterialData>> StoreMaterialRepositoryImpl::getPostUTME(int page, QString keyword, QString school) {
  return passThroughTask(remote_->getPostUTME(page, std::move(keyword), std::move(school)));
}
