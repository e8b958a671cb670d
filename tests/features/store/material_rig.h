/*
 * Extends the shared store fixture so that tests can open the two list pages, fire their timers by
 * hand and look at what the service received. A page asks the service locator for its
 * StoreMaterialCubit, and the factory registered here hands out the rig's own cubit through a
 * static slot, so the state a test reads is the state the page shows. The usual path is to open a
 * page, drive it or its timer, and then wait until both the request count and the cubit's state
 * say that the list is ready.
 */
#pragma once

// The store's rig with the study-material holder over the demo store, the two list pages on the
// test's clock.

#include <memory>
#include <vector>

#include "features/store/data/datasources/store_materials_remote_data_source.h"
#include "features/store/data/repositories/store_material_repository_impl.h"
#include "features/store/presentation/cubit/store_material_cubit.h"
#include "features/store/presentation/pages/materials_page.h"
#include "store_rig.h"
#include "support/hand_timer.h"

// The static inside an inline function is one object for the whole program, so a factory
// registered from one test file sees the cubit that a rig in another file put here.
inline std::shared_ptr<StoreMaterialCubit>& currentMaterials() {
  static std::shared_ptr<StoreMaterialCubit> current;
  return current;
}

struct MaterialRig : StoreRig {
  std::shared_ptr<StoreMaterialRepository> repository =
      std::make_shared<StoreMaterialRepositoryImpl>(std::make_shared<StoreMaterialsRemoteDataSourceImpl>());
  std::shared_ptr<StoreMaterialCubit> materials = std::make_shared<StoreMaterialCubit>(
      std::make_shared<GetMaterials>(repository), std::make_shared<GetUtmeMaterials>(repository));
  HandTimer* timer = nullptr;

  MaterialRig() {
    currentMaterials() = materials;
    // The factory may be called after this rig has gone, so it captures nothing and reads the slot
    // at each call.
    if (!serviceLocator().isRegistered<StoreMaterialCubit>())
      serviceLocator().registerFactory<StoreMaterialCubit>([] {
        // Other store tests open the list pages too: they get a holder of their own.
        if (currentMaterials()) return currentMaterials();
        auto source =
            std::make_shared<StoreMaterialRepositoryImpl>(std::make_shared<StoreMaterialsRemoteDataSourceImpl>());
        return std::make_shared<StoreMaterialCubit>(std::make_shared<GetMaterials>(source),
                                                    std::make_shared<GetUtmeMaterials>(source));
      });
    // The pages run on the test's clock.
    router->setPageBuilder(QStringLiteral("MaterialsPage"), [this](const RouteMatch& match) -> QWidget* {
      auto hand = std::make_unique<HandTimer>();
      // The pointer is taken before the move hands the timer over to the page. It must not be used
      // once that owner has destroyed the timer.
      timer = hand.get();
      return new MaterialsPage(match.host, std::move(hand));
    });
    // Both builders write the same field, so timer belongs to whichever page was built last.
    router->setPageBuilder(QStringLiteral("StorePastQuestionPage"), [this](const RouteMatch& match) -> QWidget* {
      auto hand = std::make_unique<HandTimer>();
      timer = hand.get();
      return new StorePastQuestionPage(match.host, std::move(hand));
    });
  }
  ~MaterialRig() { currentMaterials() = nullptr; }

  std::vector<RecordedRequest> materialRequests() const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service.requests())
      if (request.path == StoreRoutes::kMaterialsPath) found.push_back(request);
    return found;
  }
  std::vector<RecordedRequest> bookletRequests() const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service.requests())
      if (request.path == StoreRoutes::kBookletsPath) found.push_back(request);
    return found;
  }
  // A list that is fetching a further page is also in a Loaded state, so loadingMore has to be off
  // as well.
  bool materialsLoaded() const {
    const auto* loaded = std::get_if<StoreMaterialLoaded>(&materials->state());
    return loaded && !loaded->loadingMore;
  }
  bool bookletsLoaded() const {
    const auto* loaded = std::get_if<StorePastMaterialLoaded>(&materials->state());
    return loaded && !loaded->loadingMore;
  }
  MaterialsPage* openMaterials() {
    auto* page = push<MaterialsPage>(QStringLiteral("/store/project-materials"));
    EXPECT_NE(page, nullptr);
    EXPECT_TRUE(eventually([this] { return materialsLoaded(); }));
    return page;
  }
  StorePastQuestionPage* openBooklets() {
    auto* page = push<StorePastQuestionPage>(QStringLiteral("/store/past-questions"));
    EXPECT_NE(page, nullptr);
    EXPECT_TRUE(eventually([this] { return bookletsLoaded(); }));
    return page;
  }
  // Waits until the service has received `count` requests of the path and the list has settled.
  bool settled(std::size_t count, bool booklets = false) {
    // The count is a minimum and runs from the rig's start: after a first page, settled(2) waits
    // for one more request. The state is tested too because a request is counted before its answer
    // has arrived.
    return eventually([&] {
      return (booklets ? bookletRequests() : materialRequests()).size() >= count &&
             (booklets ? bookletsLoaded() : materialsLoaded());
    });
  }
};
