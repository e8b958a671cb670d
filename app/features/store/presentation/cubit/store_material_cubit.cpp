#include "features/store/presentation/cubit/store_material_cubit.h"

#include <QPointer>
#include <QSet>
#include <utility>

bool MaterialQuery::sameList(const MaterialQuery& other) const {
  return catalogue == other.catalogue && keyword == other.keyword && categoryId == other.categoryId &&
         course == other.course && school == other.school;
}

StoreMaterialCubit::StoreMaterialCubit(std::shared_ptr<GetMaterials> getMaterials,
                                       std::shared_ptr<GetUtmeMaterials> getUtmeMaterials)
    : Cubit(StoreMaterialInitial{}),
      getMaterials_(std::move(getMaterials)),
      getUtmeMaterials_(std::move(getUtmeMaterials)) {
  QPointer<StoreMaterialCubit> self(this);
  auto fetch = [self, getMaterials = getMaterials_, getUtmeMaterials = getUtmeMaterials_](
                   MaterialQuery query, int page) -> QCoro::Task<Result<Page<Material, MaterialPageMeta>>> {
    Result<MaterialData> reply = std::unexpected(Failure{});
    if (query.catalogue == MaterialCatalogue::materials) {
      GetMaterialsParam param{page, query.keyword, query.categoryId, query.course, query.school};
      reply = co_await getMaterials->call(std::move(param));
    } else {
      GetUtmeMaterialsParam param{page, query.keyword, query.school};
      reply = co_await getUtmeMaterials->call(std::move(param));
    }
    if (!reply) co_return std::unexpected(reply.error());
    Page<Material, MaterialPageMeta> rows;
    // Only a material not listed yet joins the list; the list on hand is this query's while no
    // later refresh replaced it (one page is asked at a time).
    QSet<qint64> listed;
    if (self && query.serial == self->serial_)
      for (const Material& material : self->pages_->rows()) listed.insert(material.id);
    for (Material& material : reply->data) {
      if (listed.contains(material.id)) continue;
      listed.insert(material.id);
      rows.rows.push_back(std::move(material));
    }
    // Any next-page address, even an empty text, means another page exists.
    if (reply->nextPageUrl)
      rows.nextPageUrl = reply->nextPageUrl->isEmpty() ? QStringLiteral("next") : *reply->nextPageUrl;
    rows.meta.firstPage = page == query.firstPage;
    rows.meta.courses = reply->courses.value_or(QList<Dropdown>());
    rows.meta.categories = reply->categories.value_or(QList<Dropdown>());
    rows.meta.faculties = reply->faculties.value_or(QList<Dropdown>());
    rows.meta.institutions = reply->institutions.value_or(QList<Institution>());
    co_return rows;
  };
  pages_ = new Pages(std::move(fetch), more_rules::nextPageUrl<Material, MaterialPageMeta>(), this);
  connect(pages_, &PagedListNotifier::changed, this, &StoreMaterialCubit::publishList);
}

void StoreMaterialCubit::getMaterials(GetMaterialsParam param, bool refresh) {
  MaterialQuery query{MaterialCatalogue::materials, param.keyword, param.categoryId, param.course, param.school};
  request(std::move(query), param.page, refresh);
}

void StoreMaterialCubit::getUTMEMaterials(GetUtmeMaterialsParam param, bool refresh) {
  MaterialQuery query{MaterialCatalogue::booklets, param.keyword};
  query.school = param.school;
  request(std::move(query), param.page, refresh);
}

void StoreMaterialCubit::request(MaterialQuery query, int page, bool refresh) {
  const bool continues = !refresh && page > 1 && pages_->isStarted() && pages_->query().sameList(query);
  if (continues) {
    // One page at a time, none after the last; a failed page is asked again.
    if (pages_->failure())
      pages_->retry();
    else
      pages_->next();
    return;
  }
  const bool materials = query.catalogue == MaterialCatalogue::materials;
  // A refresh, a first page or a list of other filters replaces the list; the list on display
  // stays until the first page arrives only when it is this catalogue's and no refresh was asked.
  const bool shown = materials ? std::holds_alternative<StoreMaterialLoaded>(state())
                               : std::holds_alternative<StorePastMaterialLoaded>(state());
  if (refresh || !shown) {
    if (materials)
      publish(StoreMaterialLoading{});
    else
      publish(StorePastMaterialLoading{});
  }
  query.serial = ++serial_;
  filters_ = MaterialPageMeta{};
  const int first = refresh || page < 1 || !pages_->query().sameList(query) ? 1 : page;
  query.firstPage = first;
  pages_->refresh(std::move(query), first);
}

void StoreMaterialCubit::setMaterial(Material material) { publish(StoreDetailMaterialLoaded{std::move(material)}); }

void StoreMaterialCubit::retryPage() { pages_->retry(); }

void StoreMaterialCubit::publishList() {
  if (!pages_->isStarted()) return;
  const bool materials = pages_->query().catalogue == MaterialCatalogue::materials;
  if (pages_->rows().isEmpty()) {
    // A first page on its way: what is on display stays until its reply.
    if (pages_->isLoading()) return;
    if (pages_->failure()) {
      if (materials)
        publish(StoreMaterialFailure{pages_->failure()->message});
      else
        publish(StorePastMaterialFailure{pages_->failure()->message});
      return;
    }
  }
  if (!pages_->isLoading() && !pages_->failure() && pages_->meta().firstPage) filters_ = pages_->meta();
  std::optional<QString> pageError;
  if (pages_->failure()) pageError = pages_->failure()->message;
  if (materials) {
    publish(StoreMaterialLoaded{pages_->rows(), pages_->hasMore(), filters_.courses, filters_.categories,
                                filters_.faculties, pages_->isLoading(), pageError});
  } else {
    publish(StorePastMaterialLoaded{pages_->rows(), filters_.institutions, pages_->hasMore(), pages_->isLoading(),
                                    pageError});
  }
}
