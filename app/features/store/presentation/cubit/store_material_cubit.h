#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>

#include "core/common/paging/paged_list.h"
#include "core/state/cubit.h"
#include "features/store/domain/usecases/get_materials.h"
#include "features/store/domain/usecases/get_utme_materials.h"

struct StoreMaterialInitial {
  bool operator==(const StoreMaterialInitial&) const = default;
};
struct StoreMaterialLoading {
  bool operator==(const StoreMaterialLoading&) const = default;
};
// The project materials so far and the filter lists of their first page. `loadingMore` while
// the next page is on its way; `pageError` when it failed, the rows staying for a retry.
struct StoreMaterialLoaded {
  QList<Material> materials;
  bool hasMore = false;
  QList<Dropdown> courses;
  QList<Dropdown> categories;
  QList<Dropdown> faculties;
  bool loadingMore = false;
  std::optional<QString> pageError;

  StoreMaterialLoaded copyWith(bool more, QList<Material> rows) const {
    StoreMaterialLoaded next = *this;
    next.hasMore = more;
    next.materials = std::move(rows);
    return next;
  }
  bool operator==(const StoreMaterialLoaded&) const = default;
};
struct StoreMaterialFailure {
  QString message;
  bool operator==(const StoreMaterialFailure&) const = default;
};
struct StorePastMaterialLoading {
  bool operator==(const StorePastMaterialLoading&) const = default;
};
// The booklets so far and the schools of their first page.
struct StorePastMaterialLoaded {
  QList<Material> materials;
  QList<Institution> institutions;
  bool hasMore = false;
  bool loadingMore = false;
  std::optional<QString> pageError;

  StorePastMaterialLoaded copyWith(bool more, QList<Material> rows) const {
    StorePastMaterialLoaded next = *this;
    next.hasMore = more;
    next.materials = std::move(rows);
    return next;
  }
  bool operator==(const StorePastMaterialLoaded&) const = default;
};
struct StorePastMaterialFailure {
  QString message;
  bool operator==(const StorePastMaterialFailure&) const = default;
};
// The material the details sheet shows; the list stays with the holder meanwhile.
struct StoreDetailMaterialLoaded {
  Material material;
  bool operator==(const StoreDetailMaterialLoaded&) const = default;
};

using StoreMaterialState = std::variant<StoreMaterialInitial, StoreMaterialLoading, StoreMaterialLoaded,
                                        StoreMaterialFailure, StorePastMaterialLoading, StorePastMaterialLoaded,
                                        StorePastMaterialFailure, StoreDetailMaterialLoaded>;

// Which of the two catalogues a list shows.
enum class MaterialCatalogue { materials, booklets };

// What one list is asked with. Two queries with the same catalogue, keyword and filters continue
// one list; `serial` tells the refreshes apart.
struct MaterialQuery {
  MaterialCatalogue catalogue = MaterialCatalogue::materials;
  QString keyword;
  QString categoryId = QStringLiteral("0");
  QString course = QStringLiteral("0");
  QString school = QStringLiteral("0");
  // The page the list started at, whose filter lists it keeps.
  int firstPage = 1;
  quint64 serial = 0;

  bool sameList(const MaterialQuery& other) const;
};

// The filter lists a page carried; only a first page's are kept.
struct MaterialPageMeta {
  bool firstPage = false;
  QList<Dropdown> courses;
  QList<Dropdown> categories;
  QList<Dropdown> faculties;
  QList<Institution> institutions;
};

// The app-wide study-material lists (project materials or booklets, one at a time) and the
// material of the details sheet. Pages go through one paged list: a reply is dropped when a
// refresh, a first page or the other catalogue was asked after it; a material already listed is
// not listed twice; a failed later page keeps the rows.
class StoreMaterialCubit : public Cubit<StoreMaterialState> {
 public:
  using Pages = PagedList<Material, MaterialQuery, MaterialPageMeta>;

  StoreMaterialCubit(std::shared_ptr<GetMaterials> getMaterials, std::shared_ptr<GetUtmeMaterials> getUtmeMaterials);

  // A first page (page 1 or `refresh`) starts the list afresh; a later page of the same list
  // continues it (asks a failed page again; nothing after the last).
  void getMaterials(GetMaterialsParam param, bool refresh);
  void getUTMEMaterials(GetUtmeMaterialsParam param, bool refresh);
  // Shows the material in the details sheet; the list stays, so its next page continues it.
  void setMaterial(Material material);
  // Asks the failed page again.
  void retryPage();

  const Pages& pages() const { return *pages_; }
  Pages* pagesForBinding() { return pages_; }

 private:
  void request(MaterialQuery query, int page, bool refresh);
  void publishList();

  std::shared_ptr<GetMaterials> getMaterials_;
  std::shared_ptr<GetUtmeMaterials> getUtmeMaterials_;
  Pages* pages_;
  MaterialPageMeta filters_;
  quint64 serial_ = 0;
};
